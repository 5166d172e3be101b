"""What many connections together make the server hold in their transport: answers that they leave unread, and frames
that they send slowly. Both are bounded for the server as a whole, while a client that reads, or that sends one large
frame, is served as before."""
import concurrent.futures
import contextlib
import sys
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
ROOM_WAIT = 10  # seconds that a frame may wait for room, as docs/protocol.md gives it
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
        with self.installation.connect(timeout=SERVED_WITHIN) as client:
            client.call("ipcVersion")
        return time.monotonic() - start


class UnreadAnswersTest(ManyConnectionsTestCase):
    def test_connections_that_never_read_hold_a_bounded_footprint_in_all_and_a_reader_is_served(self):
        cases = [  # connections that never read, requests of each, what the server may grow by
            (200, 8_000, 256 * MB),  # 8 MB of answers each, of which the system's buffers take about 4 MB
            (20, 16_000, 128 * MB),  # each past its own bound of 16 MiB
        ]
        for connections, requests, bound in cases:
            requests //= REQUESTS_SHARE
            with self.subTest(connections=connections, requests=requests), self.serving() as before, \
                    concurrent.futures.ThreadPoolExecutor(connections) as senders:
                # A sanitized server takes minutes to answer them all, while each waits its turn.
                silent = [self.connect(timeout=SERVER_TIMEOUT) for _ in range(connections)]
                # A connection that the server stops reading takes only part of them until its client reads.
                sending = [senders.submit(client.start_all, LARGE_ANSWER, [b""] * requests) for client in silent]

                # A client that reads is served meanwhile, as much as it asks for.
                reader = self.connect(timeout=SERVER_TIMEOUT)
                start = time.monotonic()
                for _ in range(READS):
                    reader.call(LARGE_ANSWER)
                read_in = time.monotonic() - start
                served = self.time_to_be_served()
                grown = resident_bytes(self.server) - before

                # Each silent client can still take all that it asked for, whole and in order.
                for client, sent in zip(silent, sending):
                    answers = [client.receive() for _ in range(requests)]
                    self.assertEqual([(answer.type, answer.key) for answer in answers],
                                     [(wire.RESPONSE, number) for number in range(requests)])
                    sent.result()
                peak = resident_bytes(self.server, "VmHWM") - before
                report(f"{connections} connections left {requests} answers each unread: +{grown / MB:.0f} MB, "
                       f"peak +{peak / MB:.0f} MB; a reader took {READS} answers in {read_in:.2f} s, "
                       f"a new client served in {served:.3f} s")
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
            self.assertEqual(sending.result(timeout=senders * ROOM_WAIT), [None] * senders)
        for connection in connections:
            self.assertEqual(connection.receive().key, 0)
        peak = resident_bytes(self.server, "VmHWM") - before
        report(f"{senders} frames of {MAX_FRAME // MB} MB at once: answered in {time.monotonic() - start:.2f} s, "
               f"peak +{peak / MB:.0f} MB, a new client served in {served:.3f} s meanwhile")
        self.assertLess(peak, 128 * MB * ALLOWANCE)

    def test_a_frame_that_finds_no_room_in_time_ends_its_connection_and_the_others_go_on(self):
        with self.serving():
            self.assert_a_frame_without_room_is_given_up()

    def assert_a_frame_without_room_is_given_up(self):
        frame = self.large_frame()
        # Of two that stop at three quarters, one takes the room for all of its frame, the other waits for room.
        connections = [self.connect() for _ in range(2)]
        start = time.monotonic()
        outcomes = self.send_each(connections, frame[:len(frame) * 3 // 4])
        waited = time.monotonic() - start
        report(f"of two frames that stopped short, one found no room, and its connection ended after {waited:.1f} s")
        self.assertEqual(sorted(outcome is None for outcome in outcomes), [False, True])
        self.assertGreater(waited, ROOM_WAIT / 2)
        holder = connections[outcomes.index(None)]
        holder.send(frame[len(frame) * 3 // 4:])
        self.assertEqual(holder.receive().key, 0)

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
