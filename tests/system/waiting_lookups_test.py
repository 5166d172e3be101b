"""Lookups of host names that wait while the name server does not answer. `ipcAccessProbe` looks its host up on the
resolver's four workers; once a lookup hangs on each, the others wait in a queue. What waits there for a client that
has gone is dropped, a name longer than any query is refused at once, and everyone else is served meanwhile.

The name server is a stand-in on this sandbox's loopback that reads every question and answers none, until the test
lets it: then it answers all, those already asked too.
"""
import contextlib
import os
import re
import select
import socket
import sys
import threading
import time
import unittest
from pathlib import Path

from support import SANITIZED, wire
from support.burst import resident_bytes
from support.programs import eventually
from support.server import TCP_ADDRESS, Installation

MB = 1_000_000
ALLOWANCE = 4 if SANITIZED else 1  # a sanitizer's allocator takes several times what the server holds
WORKERS = 4  # the resolver's, each held by one lookup that hangs
DEADLINE = 5.0  # seconds in which a refusal, or another session, is answered while the resolver hangs
SHORT = 20  # characters of a name
LONG = 1_000_000  # a name of a megabyte, which the server would keep at four bytes a character
# The server's heaps keep up to 32 MB each free for reuse, so what it has freed shows too for a while.
KEPT = 200 * MB
# glibc's longest wait for a server, so that the hung lookups last the whole row.
RESOLV_CONF = "nameserver 127.0.0.1\noptions timeout:30 attempts:5\n"
A, NO_SUCH_NAME = 1, 3


def name_of(number, length, known):
    """A name of that many characters, its labels of 63 or fewer. The stand-in finds a known one at 127.0.0.1."""
    head = f"{'k' if known else 'm'}{number}."
    body = ("a" * 62 + ".") * ((length - len(head) - 5) // 63)
    return head + body + "a" * max(0, length - len(head) - len(body) - 5) + ".test"


class Quiet:
    """Whether a process has done what it was given, or waits: all of its threads sleep, and none has run since the
    last look. A thread once seen asleep for a set time is left out: it wakes by itself, and none of the server's own
    does. The thread sanitizer's wakes ten times a second, and beside real-time work it waits long for a core, so two
    looks seldom found it asleep both times."""

    _timed_sleepers = set()  # of all processes, by thread

    def __init__(self, process):
        self._tasks = Path(f"/proc/{process.pid}/task")
        self._last = None

    def __call__(self):
        now = {task: self._state(task) for task in os.listdir(self._tasks)}
        now = {task: state for task, state in now.items() if (self._tasks, task) not in self._timed_sleepers}
        last, self._last = self._last, now
        assert all(state == "S" for state, _ in now.values()) and now == last, "the server is busy"

    def _state(self, task):
        with contextlib.suppress(FileNotFoundError):  # it has ended
            if (self._tasks / task / "wchan").read_text() == "hrtimer_nanosleep":
                self._timed_sleepers.add((self._tasks, task))
            state = (self._tasks / task / "stat").read_text().rpartition(")")[2].split()[0]
            switches = re.findall(r"ctxt_switches:\s*(\d+)", (self._tasks / task / "status").read_text())
            return state, tuple(switches)
        return "S", ()


def probe(host):
    return wire.store({"transport": "IPC_TRANSPORT_TCP", "host": host, "port": TCP_ADDRESS[1]})


class SilentNameServer:
    """Listens on 127.0.0.1:53 over UDP and TCP, and keeps the questions that it reads."""

    def __init__(self, known):
        self.known = known  # lower-case names
        self.asked = []  # the names, in the order of their first question
        self._held = []  # questions and whence they came, until `answer`
        self._answering = False
        self._lock = threading.Lock()
        self._udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self._udp.bind(("127.0.0.1", 53))
        self._tcp = socket.create_server(("127.0.0.1", 53))  # connections wait in its backlog, never read
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def close(self):
        self.answer()
        self._udp.sendto(b"", ("127.0.0.1", 53))  # wakes the reader, which then ends
        self._reader.join()
        self._udp.close()
        self._tcp.close()

    def answer(self):
        with self._lock:
            self._answering = True
            held, self._held = self._held, []
        for question, source in held:
            self._udp.sendto(self._response(question), source)

    def _read(self):
        while question := self._udp.recvfrom(65535):
            data, source = question
            if not data:
                return
            name = self._name(data).lower()
            with self._lock:
                if name not in self.asked:
                    self.asked.append(name)
                if not self._answering:
                    self._held.append(question)
                    continue
            self._udp.sendto(self._response(data), source)

    @staticmethod
    def _name(question):
        labels, offset = [], 12
        while length := question[offset]:
            labels.append(question[offset + 1:offset + 1 + length].decode("ascii"))
            offset += 1 + length
        return ".".join(labels)

    def _response(self, question):
        end = question.index(b"\0", 12) + 5
        query_type = int.from_bytes(question[end - 4:end - 2], "big")
        found = self._name(question).lower() in self.known
        answers = b"\xc0\x0c\0\x01\0\x01\0\0\0\x3c\0\x04\x7f\0\0\x01" if found and query_type == A else b""
        flags = 0x8180 | (0 if found else NO_SUCH_NAME)
        counts = b"\0\x01" + (b"\0\x01" if answers else b"\0\0") + b"\0\0\0\0"  # questions, answers, the rest
        return question[:2] + flags.to_bytes(2, "big") + counts + question[12:end] + answers


class Row:
    """Requesters that each send one probe, for a name of that many characters, and then close or stay."""

    def __init__(self, requesters, closed, characters):
        self.requesters, self.closed, self.characters = requesters, closed, characters
        # Every other name of live requesters is known, so that each answer shows whose it is. A long one is no name
        # that a name server could know.
        resolvable = not closed and characters == SHORT
        self.names = [name_of(number, characters, resolvable and number % 2 == 0) for number in range(requesters)]

    def __str__(self):
        return f"{self.requesters} {'closed' if self.closed else 'live'}, {self.characters} characters"


ROWS = [
    # What dropping must not change: a live lookup behind those dropped is made in turn, and none of theirs. A short
    # name's lookup keeps about a kilobyte, so keeping these would show neither in the memory nor in any bound.
    Row(100, closed=True, characters=SHORT),
    # Kept 4.5 MB each once, without end. A sanitized server takes seconds over each of these names.
    Row(25 if SANITIZED else 100, closed=True, characters=LONG),
    Row(100, closed=False, characters=SHORT),  # each gets its own answer in turn
    Row(3, closed=False, characters=LONG),  # each is refused at once, and takes no room from the others
]


class WaitingLookupsTest(unittest.TestCase):
    def setUp(self):
        Path("/etc/resolv.conf").write_text(RESOLV_CONF)

    @staticmethod
    def serve(known, stack):
        installation = stack.enter_context(Installation())
        installation.configure()
        installation.env.update(ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=1")
        name_server = SilentNameServer(known)
        server = stack.enter_context(installation.serve())
        stack.enter_context(contextlib.closing(name_server))  # lets the resolver's workers go before the server stops
        return installation, server, name_server

    def hang_the_workers(self, installation, name_server, stack):
        holder = stack.enter_context(installation.connect())
        hanging = [name_of(number, SHORT, known=False).replace("m", "h", 1) for number in range(WORKERS)]
        for name in hanging:
            holder.start("ipcAccessProbe", probe(name))
        eventually(lambda: self.assertTrue(set(hanging) <= set(name_server.asked)), timeout=60)
        return holder

    def test_lookups_that_wait_for_a_hung_resolver(self):
        for row in ROWS:
            with self.subTest(str(row)), contextlib.ExitStack() as stack:
                self.check_row(row, stack)

    def check_row(self, row, stack):
        extra = name_of(len(row.names), SHORT, known=True)  # a live session's, after the row's requesters
        known = {name for name in [*row.names, extra] if name.startswith("k")}
        installation, server, name_server = self.serve(known, stack)
        self.hang_the_workers(installation, name_server, stack)
        before = resident_bytes(server)

        requesters, numbers, early = [], [], {}
        for name in row.names:
            connection = installation.connect()
            numbers.append(connection.start("ipcAccessProbe", probe(name)))
            version = connection.start("ipcVersion")
            # The probe is started first, but a refusal may overtake the answer that follows it.
            while (message := connection.receive()).key != version:
                self.assertEqual(row.characters, LONG)
                early[message.key, connection] = message
            eventually(Quiet(server))  # and its lookup made
            if row.closed:
                connection.close()
            else:
                requesters.append(stack.enter_context(connection))
        eventually(Quiet(server))  # the closed ones are ended
        last = stack.enter_context(installation.connect())
        last_number = last.start("ipcAccessProbe", probe(extra))

        # The refused ones are answered while the resolver hangs, and a new session is served.
        start = time.monotonic()
        with installation.connect() as other:
            other.call("ipcVersion")
        served = time.monotonic() - start
        if row.characters == LONG and not row.closed:
            # They are answered before the resolver is let go.
            for connection, number in zip(requesters, numbers):
                connection.socket.settimeout(DEADLINE)
                message = early.get((number, connection)) or connection.receive()
                self.assertEqual(message, wire.Message(wire.RESPONSE, number, wire.boolean(False)))
            requesters, numbers = [], []
        grown = eventually(lambda: self.grown_by_less_than(server, before, KEPT), timeout=30)
        self.assertLess(served, DEADLINE)

        eventually(Quiet(server))
        self.assertFalse(select.select([last.socket], [], [], 0)[0], "the last probe was refused")
        name_server.answer()
        answers = [(connection, number, name.startswith("k")) for connection, number, name in
                   zip(requesters, numbers, row.names)] + [(last, last_number, extra.startswith("k"))]
        for connection, number, found in answers:
            message = connection.receive()
            self.assertEqual(message.key, number)
            self.assertEqual(message.payload != wire.boolean(False), found)
        drained = time.monotonic() - start
        asked = [name for name in name_server.asked if not name.startswith("h")]
        if row.closed:  # nothing is asked for a client that has gone
            self.assertEqual(asked, [extra])
        print(f"\n{row}: grown {grown / MB:.1f} MB, another session served in {served:.3f} s, all answered "
              f"{drained:.2f} s after the last was sent", file=sys.stderr)

    def grown_by_less_than(self, server, before, bound):
        grown = resident_bytes(server) - before
        self.assertLess(grown, bound * ALLOWANCE)
        return grown


if __name__ == "__main__":
    unittest.main()
