"""What many connections together make the server hold in their transport: answers that they leave unread, and frames
that they send slowly. Both are bounded for the server as a whole, while a client that reads, or that sends one large
frame, is served as before; and while a frame waits for room, those that hold it must keep coming, or they end."""
import concurrent.futures
import contextlib
import sys
import threading
import time
import unittest

from support import SANITIZED, SANITIZER_ALLOCATOR_ENV, wire
from support.burst import resident_bytes
from support.programs import TIMEOUT
from support.server import Installation

MB = 1_000_000
# A sanitizer's allocator and shadow memory take several times what the server holds.
ALLOWANCE = 4 if SANITIZED else 1
SERVED_WITHIN = 20 if SANITIZED else 5  # seconds, for a new client
MAX_FRAME = 40_000_000  # bytes, the largest frame that the server takes, as docs/protocol.md gives it
# While a frame waits for room, one that holds room must come at 16 KiB a second over each window of 10 s; the server
# ends it within two windows, as docs/protocol.md gives it.
ARRIVAL_WINDOW = 10  # seconds
HOLDING_FRAME = 34 * MB  # two of which do not fit in the room of all frames, 64 MiB, as one alone may
SERVER_TIMEOUT = 10 * TIMEOUT
LARGE_ANSWER = "ipcFunctionTable"  # whose answer has about a kilobyte, for a request of 25 bytes
READS = 500  # that a client which reads makes meanwhile, one after another
# A sanitized server answers a tenth as fast: it is sent a quarter of the requests, where it looks for faults.
REQUESTS_SHARE = 4 if SANITIZED else 1


def report(text):
    print(f"\n{text}", file=sys.stderr)


class ManyConnectionsTestCase(unittest.TestCase):
    @contextlib.contextmanager
    def serving(self):
        """A server of its own, for a row, with the connections made meanwhile; gives what it holds at first."""
        with Installation() as installation:
            installation.configure()
            installation.env.update(SANITIZER_ALLOCATOR_ENV)
            with installation.serve(timeout=SERVER_TIMEOUT) as server, contextlib.ExitStack() as connections:
                self.installation, self.server, self._connections = installation, server, connections
                yield resident_bytes(server)

    def connect(self, timeout=TIMEOUT):
        return self._connections.enter_context(self.installation.connect(timeout=timeout))

    def time_to_be_served(self):
        start = time.monotonic()
        try:
            with self.installation.connect(timeout=SERVED_WITHIN) as client:
                client.call("ipcVersion")
        except TimeoutError:
            self.fail(f"a new client not served within {SERVED_WITHIN} s")
        return time.monotonic() - start

    def time_each_call(self, client, function, calls):
        """How long each call took, where each must be answered within the client's timeout."""
        times = []
        for _ in range(calls):
            start = time.monotonic()
            try:
                client.call(function)
            except TimeoutError:
                self.fail(f"call {len(times) + 1} of {calls} not answered in time, after {sum(times):.2f} s")
            times.append(time.monotonic() - start)
        return times


class UnreadAnswersTest(ManyConnectionsTestCase):
    def test_connections_that_never_read_hold_a_bounded_footprint_in_all_and_a_reader_is_served(self):
        cases = [  # connections that never read, requests of each, what the server may grow by
            (200, 8_000, 256 * MB),  # 8 MB of answers each, of which the system's buffers take about 4 MB
            (20, 16_000, 128 * MB),  # each past its own bound of 16 MiB
        ]
        for connections, requests, bound in cases:
            requests //= REQUESTS_SHARE
            # The senders outlive the server, whose end lets go of any that it stopped reading.
            with self.subTest(connections=connections, requests=requests), \
                    concurrent.futures.ThreadPoolExecutor(connections) as senders, self.serving() as before:
                # A sanitized server takes minutes to answer them all, while each waits its turn.
                silent = [self.connect(timeout=SERVER_TIMEOUT) for _ in range(connections)]
                # A connection that the server stops reading takes only part of them until its client reads.
                sending = [senders.submit(client.start_all, LARGE_ANSWER, [b""] * requests) for client in silent]

                # While the server works through all that they asked, a new client and one that reads are served
                # in turn: none of their calls waits for the others' work to end.
                served = [self.time_to_be_served()]
                reader = self.connect(timeout=SERVER_TIMEOUT)
                calls = self.time_each_call(reader, LARGE_ANSWER, READS)
                served.append(self.time_to_be_served())
                grown = resident_bytes(self.server) - before

                # Each silent client can still take all that it asked for, whole and in order.
                for client, sent in zip(silent, sending):
                    answers = [client.receive() for _ in range(requests)]
                    self.assertEqual([(answer.type, answer.key) for answer in answers],
                                     [(wire.RESPONSE, number) for number in range(requests)])
                    sent.result()
                peak = resident_bytes(self.server, "VmHWM") - before
                report(f"{connections} connections left {requests} answers each unread: +{grown / MB:.0f} MB, "
                       f"peak +{peak / MB:.0f} MB; a reader took {READS} answers in {sum(calls):.2f} s, the slowest "
                       f"in {max(calls):.3f} s; a new client served in {served[0]:.3f} s, and after the reader in "
                       f"{served[1]:.3f} s")
                self.assertLess(peak, bound * ALLOWANCE)


class LargeFramesTest(ManyConnectionsTestCase):
    """Clients that each send a large frame at once, which the server holds as it comes."""

    @staticmethod
    def large_frame(size=MAX_FRAME):
        """A request of ipcVersion, numbered 0, in a frame of about that size. Its answer may be an error for the
        payload, which ipcVersion does not take."""
        return wire.frame(wire.request(0, "ipcVersion", bytes(size - 100)))

    @staticmethod
    def send_each(connections, data):
        """Sends the data on each connection at once, and gives the outcome of each: None, or what it raised."""
        def send(connection):
            try:
                connection.send(data)
            except OSError as error:
                return error
            return None

        with concurrent.futures.ThreadPoolExecutor(len(connections)) as pool:
            return list(pool.map(send, connections))

    def test_many_large_frames_hold_a_bounded_footprint_in_all_and_each_comes_whole(self):
        senders = 20  # whose frames the server held together before: a peak of +800 MB
        with self.serving() as before:
            self.assert_large_frames_are_bounded(senders, before)

    def assert_large_frames_are_bounded(self, senders, before):
        connections = [self.connect() for _ in range(senders)]
        frame = self.large_frame()
        start = time.monotonic()
        with concurrent.futures.ThreadPoolExecutor(1) as background:
            sending = background.submit(self.send_each, connections, frame)
            served = self.time_to_be_served()
            self.assertEqual(sending.result(timeout=senders * ARRIVAL_WINDOW), [None] * senders)
        for connection in connections:
            self.assertEqual(connection.receive().key, 0)
        peak = resident_bytes(self.server, "VmHWM") - before
        report(f"{senders} frames of {MAX_FRAME // MB} MB at once: answered in {time.monotonic() - start:.2f} s, "
               f"peak +{peak / MB:.0f} MB, a new client served in {served:.3f} s meanwhile")
        self.assertLess(peak, 128 * MB * ALLOWANCE)

    def test_frames_that_hold_room_must_keep_coming_while_another_waits_and_a_waiting_one_is_never_ended(self):
        paced = 15  # seconds in which a slow link brings a frame's end: more than the server once let another wait
        alone = 2.5 * ARRIVAL_WINDOW  # seconds in which a frame that nobody waits for comes a byte at a time
        cases = [  # label, how each client sends its frame, the clients whose connections end
            ("three administrators, 30 MB each over slow links", [("paced", 30 * MB, paced)] * 3, []),
            ("a frame at once beside one on a slow link", [("paced", HOLDING_FRAME, paced), ("whole",)], []),
            ("a frame that comes a byte at a time beside one that waits", [("trickles",), ("whole",)], [0]),
            ("a frame that stops beside one that waits", [("stops",), ("whole",)], [0]),
            ("a frame that comes a byte at a time alone, then whole", [("trickles", HOLDING_FRAME, alone)], []),
        ]
        for label, senders, ended in cases:
            with self.subTest(label), self.serving():
                outcomes = self.send_frames(senders)
                report(f"{label}: " + ", ".join(f"{outcome} after {seconds:.1f} s" for outcome, seconds in outcomes))
                self.assertEqual([outcome for outcome, _ in outcomes],
                                 ["ended" if index in ended else "answered" for index in range(len(senders))])
                for index in ended:  # two windows after the other began to wait, beside the time to send
                    self.assertLess(outcomes[index][1], 4 * ARRIVAL_WINDOW)

    def send_frames(self, senders):
        """Each sender on a connection of its own, after a call; a sender of a whole frame only once the first one
        holds room. Gives for each whether its connection ended, its frame was answered, or it was held past its
        timeout, and when."""
        connections = [self.connect(timeout=6 * ARRIVAL_WINDOW) for _ in senders]
        for connection in connections:
            connection.call("ipcVersion")
        holding = threading.Event()
        start = time.monotonic()

        def send(connection, sender):
            try:
                if sender[0] == "whole":
                    holding.wait(ARRIVAL_WINDOW)
                self.send_frame(connection, *sender, holding=holding)
                self.assertEqual(connection.receive().key, 1)
                connection.call("ipcVersion")  # the connection serves on
                return "answered", time.monotonic() - start
            except TimeoutError:
                return "held", time.monotonic() - start
            except OSError:
                return "ended", time.monotonic() - start

        with concurrent.futures.ThreadPoolExecutor(len(senders)) as pool:
            return list(pool.map(send, connections, senders))

    def send_frame(self, connection, kind, size=HOLDING_FRAME, seconds=None, holding=None):
        """A frame of ipcVersion numbered 1, whole or else in one of the slow ways of the cases. A slow frame sends
        three quarters at once, which the server has read in part once the send returns: it cannot all wait in the
        sockets' buffers, which grow only as the server reads. So the frame holds room, and it sets `holding`."""
        frame = wire.frame(wire.request(1, "ipcVersion", bytes(size - 100)))
        if kind == "whole":
            return connection.send(frame)
        head = len(frame) * 3 // 4
        connection.send(frame[:head])
        holding.set()
        if kind == "paced":
            # The test's clock, not the machine's speed, sets how slowly the rest comes.
            rest, pieces = frame[head:], 64
            step, paced_from = -(-len(rest) // pieces), time.monotonic()
            for piece in range(pieces):
                time.sleep(max(0.0, paced_from + piece * seconds / pieces - time.monotonic()))
                connection.send(rest[piece * step:(piece + 1) * step])
        elif kind == "trickles":
            until = time.monotonic() + (seconds or 4 * ARRIVAL_WINDOW)
            for byte in range(head, len(frame)):
                if time.monotonic() >= until:
                    return connection.send(frame[byte:])
                connection.send(frame[byte:byte + 1])
                time.sleep(0.5)
        else:  # stops, until the server ends the connection, or for good
            self.assertTrue(connection.is_closed_by_server())
            raise ConnectionError("the server has closed the connection")

    def test_what_must_not_change(self):
        cases = [  # frame size, clients that send one at once
            (MAX_FRAME, 1),  # the largest, on a quiet server
            (1 * MB, 20),  # many of a megabyte, which fit together
        ]
        for size, clients in cases:
            with self.subTest(size=size, clients=clients), self.serving():
                frame = self.large_frame(size=size)
                connections = [self.connect() for _ in range(clients)]
                start = time.monotonic()
                for connection in connections:
                    connection.send(frame)
                for connection in connections:
                    self.assertEqual(connection.receive().key, 0)
                report(f"{clients} frames of {size // MB} MB answered in {time.monotonic() - start:.2f} s")


if __name__ == "__main__":
    unittest.main()
