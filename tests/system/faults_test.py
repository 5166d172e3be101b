"""The server on a machine that lets it down."""
import resource
import selectors
import socket
import ssl
import threading
import time
import unittest
from pathlib import Path

from support import wire
from support.programs import descriptors, eventually, read_until, running_host, share_of_a_core
from support.server import Installation, ServerTestCase

HOSTNAME, HOSTS = Path("/etc/hostname"), Path("/etc/hosts")


class DescriptorShortageTests:
    """For either transport."""

    # Longer than the network stacks wait before they look at the interfaces again.
    AT_THE_LIMIT = 6  # seconds

    def test_at_the_limit_sessions_go_on_and_newcomers_are_turned_away_at_once_until_there_is_room(self):
        HOSTNAME.write_text("box\n")
        self.client.call("ipcVersion")
        limit = max(descriptors(self.server)) + 10
        resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE, (limit, limit))
        crowd = []
        while len(crowd) < 20 and (session := self.try_session()):
            crowd.append(session)
        eventually(lambda: self.assertEqual(len(descriptors(self.server)), limit))

        self.assertLess(share_of_a_core(self.server, 0.5), 0.5, "it spins at the limit")
        self.assertEqual(self.client.call_store("vxaAdminSetHostname", {"newHostname": "gate"}), {"success": "false"})
        self.assertEqual(self.client.call_store("vxaAdminSetAdminState", {"enabled": True}), {"success": "false"})
        deadline = time.monotonic() + self.AT_THE_LIMIT
        while time.monotonic() < deadline:
            self.assertIsNone(self.try_session(), "a newcomer was served at the limit")
            time.sleep(0.1)

        for session in crowd:
            session.close()
        # The listener gives up its spare descriptor for a moment each time that it meets the limit, so one fewer
        # than the limit does not yet mean that there is room.
        eventually(lambda: self.assertLessEqual(len(descriptors(self.server)), limit - len(crowd)))
        client = self.enterContext(self.installation.connect())
        self.assertEqual(client.call_store("vxaAdminHostname"), {"currentHostname": "box"})

    def try_session(self):
        """A new client that the server serves, or None if it turned it away at once."""
        try:
            client = self.enterContext(self.installation.connect(timeout=5))
            client.call("ipcVersion")
            return client
        except ConnectionRefusedError:
            raise AssertionError("the listener has gone") from None
        except (ConnectionError, ssl.SSLError):
            return None


class TcpDescriptorShortageTest(DescriptorShortageTests, ServerTestCase):
    pass


class TlsDescriptorShortageTest(DescriptorShortageTests, ServerTestCase):
    def prepare(self, installation):
        installation.initialize()


class IdleFlood:
    """Connections that say nothing, each opened again as soon as the server drops it, until the block ends."""

    def __init__(self, address, count):
        self._address = address
        self._selector = selectors.DefaultSelector()
        self._stop = threading.Event()
        self._reopen_at = []  # for those refused, so that a closed port does not make it spin
        for _ in range(count):
            self._open()
        self._thread = threading.Thread(target=self._run)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *_):
        self._stop.set()
        self._thread.join()
        for key in list(self._selector.get_map().values()):
            key.fileobj.close()

    def _open(self):
        connection = socket.socket()
        connection.setblocking(False)
        connection.connect_ex(self._address)
        self._selector.register(connection, selectors.EVENT_WRITE, "connecting")

    def _run(self):
        while not self._stop.is_set():
            while self._reopen_at and self._reopen_at[0] <= time.monotonic():
                self._reopen_at.pop(0)
                self._open()
            for key, _ in self._selector.select(0.01):
                self._follow(key.fileobj, key.data)

    def _follow(self, connection, state):
        if state == "connecting" and not connection.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR):
            self._selector.modify(connection, selectors.EVENT_READ, "idle")
            return
        refused = state == "connecting"
        if not refused:
            try:
                if connection.recv(4096):
                    return
            except OSError:
                pass
        self._selector.unregister(connection)
        connection.close()
        if refused:
            self._reopen_at.append(time.monotonic() + 0.1)
        else:
            self._open()


class IdleFloodTest(ServerTestCase):
    """At the shipped descriptor limit, the same takes a few thousand new connections a second."""

    LIMIT, FLOOD = 256, 276
    TRIES = [2, 7, 12, 17, 22]  # seconds into the flood: across the handshake time-out and the stacks' looks around

    def prepare(self, installation):
        installation.initialize()

    def test_the_administrator_gets_in_during_a_flood_of_idle_connections_and_at_once_after_it(self):
        resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE, (self.LIMIT, self.LIMIT))
        with IdleFlood(self.client.socket.getpeername(), self.FLOOD):
            start = time.monotonic()
            for at in self.TRIES:
                time.sleep(max(0.0, start + at - time.monotonic()))
                self.assertTrue(self.is_served_within(5), f"not served {at} s into the flood")
        self.assertTrue(self.is_served_within(0), "not served at once after the flood")

    def is_served_within(self, seconds):
        """Tries again on every failure, but once at least."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                with self.installation.connect(timeout=max(5.0, deadline - time.monotonic())) as client:
                    client.call("ipcVersion")
                    return True
            except (OSError, ssl.SSLError):
                if time.monotonic() >= deadline:
                    return False
                time.sleep(0.05)


class KillTest(unittest.TestCase):
    NAMES = ["box", "a-much-longer-name"]

    @staticmethod
    def hosts(name):
        """Long enough that writing it takes a while."""
        return f"10.0.0.5\t{name}.lab\t{name}\n" + f"#{'-' * 999}\n" * 50

    @staticmethod
    def renaming(name):
        return wire.frame(wire.request(0, "vxaAdminSetHostname", wire.store({"newHostname": name})))

    def assert_files_are_whole(self):
        self.assertIn(HOSTNAME.read_text(), [name + "\n" for name in self.NAMES])
        self.assertTrue(HOSTS.read_text() in map(self.hosts, self.NAMES), "/etc/hosts is torn")

    def test_a_kill_during_host_name_changes_tears_no_file(self):
        installation = self.enterContext(Installation())
        installation.configure()
        for attempt in range(4):
            HOSTNAME.write_text("box\n")
            HOSTS.write_text(self.hosts("box"))
            with running_host("serve", env=installation.env) as server:
                read_until(server.stdout, "server: up")
                with installation.connect() as client:
                    client.send(b"".join(map(self.renaming, reversed(self.NAMES))) * 500)
                    # This also shows that the lock of the server killed before is free.
                    self.assertEqual(wire.decode_store(client.receive().payload)["rebootRequired"], "true")
                    # Whatever a reader sees meanwhile is what a kill at that moment would have left.
                    for _ in range(50 * attempt):
                        self.assert_files_are_whole()
                    server.kill()
            self.assert_files_are_whole()


if __name__ == "__main__":
    unittest.main()
