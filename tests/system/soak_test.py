"""Many clients at once, which leave in every way that a client can."""
import concurrent.futures
import itertools
import socket
import ssl
import struct
import threading
import unittest

from support import store_text, wire
from support.programs import TIMEOUT, descriptors, eventually
from support.puppet import PuppetTestCase
from support.wire import NOTIFY, RESPONSE, buffer, frame, identifier, integer, request, store, string

CLIENTS = 200
# Beside real-time work on every core this process gets a twentieth of a core, a slice each second, which the handshakes
# of its clients share. The server gives a client 5 s to answer each of its flights, as one on another machine would;
# were all to shake hands at once here, some could not, so only so many do at once. They still all stay connected.
HANDSHAKES_AT_ONCE = 4
DISCONNECTED = (ConnectionError, ssl.SSLError)


def exchange(client, calls):
    """Sends all calls at once, and gives the types of their answers. Each must get exactly one."""
    answers = {client.start(*call): None for call in calls}
    while None in answers.values():
        message = client.receive()
        if message.type != NOTIFY:
            assert answers[message.key] is None, f"{message} is a second answer"
            answers[message.key] = message.type
    return list(answers.values())


def leave_politely(client):
    client.socket.shutdown(socket.SHUT_WR)


def leave_mid_frame(client):
    client.send(frame(request(0, "ipcVersion", bytes(50_000)))[:30_000])


def leave_by_reset_with_answers_due(client):
    client.send(frame(request(0, "ipcFunctionTable")) * 10)
    client.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))


def leave_by_breaking_the_protocol(client):
    client.send(b"\xff")


DEPARTURES = [leave_politely, leave_mid_frame, leave_by_reset_with_answers_due, leave_by_breaking_the_protocol]


class SoakTests:
    """For either transport."""

    def setUp(self):
        # Ahead of the server, whose end is what frees the threads after a failure.
        self.pool = self.enterContext(concurrent.futures.ThreadPoolExecutor(CLIENTS))
        super().setUp()
        self.controllable = self.pull("Create", features="IPC_CONTROLLABLE_FEATURE_STATE")["identifier"]
        self.object_name = next(iter(store_text.load(self.installation.configuration_file)["objects"]))
        self.stopping = False
        self.handshakes = threading.BoundedSemaphore(HANDSHAKES_AT_ONCE)

    def visit(self, then):
        control, module_channel, object_channel = (identifier(wire.new_identifier()) for _ in range(3))
        package = {"fileName": wire.new_identifier() + ".rpm", "fileSize": 99, "signature": "c2ln", "initiator": "test"}
        upload = store({"command": "packageInstall", "parameters": package})
        calls = [
            ("csipcModuleStatusStartObserve", module_channel + string("puppet")),
            ("csipcObjectStatusStartObserve", object_channel + string(self.object_name)),
            ("ipcControlStart", integer(0) + control + identifier(self.controllable)),
            ("ipcControlSetNotify", control + string("IPC_CONTROL_NOTIFY_FLAG_STATE")),
            ("vxaAdminRexecServerStart", string("job") + upload),
            ("vxaAdminRexecServerWrite", string("job") + buffer(b"only the start")),
        ]
        with self.handshakes:
            client = self.installation.connect()
        with client:
            answers = exchange(client, calls)
            if not self.stopping:  # modules that have halted refuse
                self.assertEqual(answers, [RESPONSE] * len(calls))
            then(client)

    def notify(self):
        mood = wire.new_identifier()
        self.pull("Report", mood=mood)
        self.pull("SetState", mood=mood)

    def live_objects(self):
        return {sort: int(count) for sort, count in self.pull("CountObjects").items()}

    def assert_clients_leave_nothing_behind(self):
        self.client.call("ipcVersion")
        objects, files = self.live_objects(), descriptors(self.server)

        departures = itertools.islice(itertools.cycle(DEPARTURES), self.VISITS)
        visits = [self.pool.submit(self.visit, depart) for depart in departures]
        while concurrent.futures.wait(visits, timeout=0.05).not_done:
            self.notify()
        for visit in visits:
            visit.result()

        def nothing_is_left():
            self.assertEqual({sort: count for sort, count in self.live_objects().items() if count > objects[sort]}, {})
            self.assertLessEqual(descriptors(self.server), files)
            self.assertEqual(list(self.installation.directory.glob("temp/vxadmin/*")), [])

        eventually(nothing_is_left, timeout=10)

    def assert_the_server_stops_under_load(self):
        all_connected = threading.Barrier(CLIENTS + 1, timeout=TIMEOUT)

        def keep_calling(client):
            all_connected.wait()
            while True:
                exchange(client, [("ipcTime", b""), ("noSuchFunction", b"")])

        def keep_visiting(_):
            all_connected.wait()
            for depart in itertools.cycle(DEPARTURES):
                self.visit(depart)

        habits = itertools.islice(itertools.cycle([keep_calling] * 3 + [keep_visiting]), CLIENTS)
        clients = [self.pool.submit(self.visit, habit) for habit in habits]
        all_connected.wait()
        self.notify()
        self.stopping = True
        self.server.terminate()
        self.assertEqual(self.server.wait(TIMEOUT), 0)
        for client in clients:
            self.assertRaises(DISCONNECTED, client.result)

    def test_soak(self):
        self.assert_clients_leave_nothing_behind()
        self.assert_the_server_stops_under_load()


class TcpSoakTest(SoakTests, PuppetTestCase):
    VISITS = 4 * CLIENTS


class TlsSoakTest(SoakTests, PuppetTestCase):
    VISITS = CLIENTS  # handshakes are slow

    def prepare(self, installation):
        installation.initialize()


if __name__ == "__main__":
    unittest.main()
