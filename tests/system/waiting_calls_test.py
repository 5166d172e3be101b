"""Calls that wait long on a command, during which everyone else must still be served.

The commands wait on a gate: a file that the test holds locked until it lets them end. The server has a few cores
only, as a small appliance has, so that a worker that one call held would show at once.
"""
import contextlib
import os
import queue
import shutil
import socket
import sys
import threading
import time
import unittest
from pathlib import Path

from floods_test import Flooding, client_hello
from support import SANITIZED, wire
from support.burst import resident_bytes
from support.machine import closed_gate, script
from support.programs import TIMEOUT
from support.server import Installation, ServerTestCase

GATE = Path("/tmp/waiting-calls-gate")
CORES = 4
# Seconds in which those who do not wait must be served, at every try. They are served in milliseconds, but beside
# real-time work on every core an ordinary thread runs only in a slice of each second, and a try that outlasts its slice
# waits for the next: there one try in four takes about a second, a few two. The bound is kept only to fail a server
# that holds them up for as long as the commands wait.
DEADLINE = 5.0
TRIES = 4
# Every load of vxa_admin lists the units, so the listing waits only once the gate is there.
SYSTEMCTL = f"""case $1 in
    list-unit-files) [ -e {GATE} ] && flock -s -w {TIMEOUT} {GATE} true; echo "sshd.service enabled" ;;
    status) echo "   Active: active (running) since Monday" ;;
esac"""
# The loader's version carries its process's id, so that each call's answer is its own.
LOADER = f"""flock -s -w {TIMEOUT} {GATE} true
echo vornix; echo "vornix-ldr/1.$$ (vornix, rhel 9, Generic MIPS, Release)\""""
LOADERS = Path("/tmp/waiting-calls-loaders")


# What `ipc initialize` made once, for every test to copy: the keys that it makes take a minute beside other work.
initialized = None


def setUpModule():
    global initialized
    initialized = unittest.enterModuleContext(Installation())
    initialized.initialize()


def initialize(installation):
    """What `installation.initialize()` would make."""
    shutil.copytree(initialized.directory, installation.directory, dirs_exist_ok=True)


class Kind:
    """A function whose handler waits on commands, how to read its answer, and whether the answers are right."""

    def __init__(self, name, function, result, expected):
        self.name, self.function, self.result, self.expected = name, function, result, expected


KINDS = [
    Kind("systemctl", "vxaAdminSshdState", lambda answer: set(answer["serviceState"].split("|")),
         lambda results: all(result == {"VXA_ADMIN_SERVICE_STATE_ENABLED", "VXA_ADMIN_SERVICE_STATE_STARTED"}
                             for result in results)),
    # Each command gives another version, and so each answer must be another.
    Kind("the loader", "vxaAdminVersions", lambda answer: answer["vornix"]["version"],
         lambda results: len(set(results)) == len(results) and all(result.startswith("1.") for result in results)),
]


class Answers:
    """Reads a connection's answers on a thread of its own, so that a wait for some can end at a deadline."""

    def __init__(self, connection):
        self.connection = connection
        self._arrived = queue.Queue()
        self._kept = {}  # by number, in the order in which they came
        self._ended = None  # what ended the reading, once something has
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        try:
            while True:
                self._arrived.put(self.connection.receive())
        except Exception as error:  # the connection closed or timed out, or a message could not be read
            self._arrived.put(error)

    def of(self, numbers, deadline):
        """The answers to those requests, in the order in which they came, or None if not all came by the deadline.
        Fails at once if the reading has ended before they all came."""
        while missing := set(numbers) - self._kept.keys():
            if self._ended:
                raise AssertionError(f"requests {sorted(missing)} are unanswered: the reading ended: {self._ended!r}")
            try:
                message = self._arrived.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return None
            if isinstance(message, Exception):
                self._ended = message
            elif message.type != wire.NOTIFY:
                self._kept[message.key] = message
        return {number: message for number, message in self._kept.items() if number in numbers}


class FewCoresTestCase(ServerTestCase):
    """A server on CORES cores, and the ways to time how soon others are served."""

    # Each call starts a command, which a sanitized server takes seconds to do, on a few cores beside other tests.
    SERVER_TIMEOUT = 5 * TIMEOUT if SANITIZED else TIMEOUT

    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.prepare(self.installation)
        cores = sorted(os.sched_getaffinity(0))[:CORES]
        self.start_server(preexec_fn=lambda: os.sched_setaffinity(0, cores))

    def start_server(self, **options):
        """Past SERVER_TIMEOUT the server is killed, so that nothing is answered after `deadline`: each test waits for
        all its answers within it, not for each in a time of its own."""
        self.server = self.enterContext(self.installation.serve(timeout=self.SERVER_TIMEOUT, **options))
        self.deadline = time.monotonic() + self.SERVER_TIMEOUT

    def answers_of(self, connection):
        answers = Answers(connection)
        self.addCleanup(self.end_reading, connection)
        return answers

    @staticmethod
    def end_reading(connection):
        """Ends the read of its thread, which would otherwise keep the connection from closing."""
        with contextlib.suppress(OSError):  # the server may have closed it
            connection.socket.shutdown(socket.SHUT_RDWR)

    @staticmethod
    def time_of_a_call(answers, function="ipcVersion"):
        """In seconds, or None if not answered within DEADLINE."""
        start = time.monotonic()
        number = answers.connection.start(function)
        return time.monotonic() - start if answers.of([number], start + DEADLINE) else None

    def time_of_a_new_session(self):
        """As the administrator's, which tries again whenever the server refuses it, as it may during a flood."""
        start = time.monotonic()
        while (left := start + DEADLINE - time.monotonic()) > 0:
            try:
                with self.installation.connect(timeout=left) as connection:
                    connection.call("ipcVersion")
                    return time.monotonic() - start
            except OSError:
                time.sleep(0.05)
        return None

    @staticmethod
    def show(times):
        return "; ".join(f"{who} in " + " ".join("-" if taken is None else f"{taken:.3f}" for taken in taken_times)
                         for who, taken_times in times.items())

    def assert_all_served(self, times):
        for who, taken_times in times.items():
            self.assertNotIn(None, taken_times, f"{who} was not served within {DEADLINE} s")


class WaitingCallsTest(FewCoresTestCase):
    """A row gives the kind of wait, the calls in flight and the sessions that they come from."""

    ROWS = [(kind, in_flight, min(in_flight, 10)) for kind in KINDS for in_flight in (1, 4, 16, 100)]

    def prepare(self, installation):
        initialize(installation)
        installation.env["QX_VORNIX_BIN_PATH"] = LOADERS
        self.enterContext(script("systemctl", SYSTEMCTL))
        self.enterContext(script(LOADERS / "vornix-ldr", LOADER))

    def assert_others_served_while_calls_wait(self, kind, in_flight, sessions, beside=""):
        idle = self.answers_of(self.connect())
        waiting = [self.answers_of(self.connect()) for _ in range(sessions)]
        with closed_gate(GATE):
            started = {answers: [] for answers in waiting}
            for index in range(in_flight):
                answers = waiting[index % sessions]
                started[answers].append(answers.connection.start(kind.function))
            times = {"a new session": [], "an idle session": [], "the waiting session": []}
            for _ in range(TRIES):
                times["a new session"].append(self.time_of_a_new_session())
                times["an idle session"].append(self.time_of_a_call(idle))
                times["the waiting session"].append(self.time_of_a_call(waiting[0]))
            gate_opened = time.monotonic()
        results, in_order = [], True
        for answers, numbers in started.items():
            received = answers.of(numbers, self.deadline)
            self.assertIsNotNone(received, "not every waiting call was answered")
            in_order &= list(received) == numbers
            results += [kind.result(wire.decode_store(received[number].payload)) for number in numbers]
        all_answered = time.monotonic() - gate_opened

        print(f"\n{kind.name}, {in_flight} in flight from {sessions}{beside}: {self.show(times)} s; "
              f"all answered {all_answered:.2f} s after the commands could end", file=sys.stderr)
        self.assert_all_served(times)
        self.assertTrue(in_order, "a session's waiting calls were answered out of order")
        self.assertTrue(kind.expected(results), results)


    def test_the_administrator_is_served_through_a_flood_beside_100_waiting_calls(self):
        address = self.connect().socket.getpeername()
        with Flooding(2, address, 20, opening=client_hello(), churn=True) as flooding:
            self.assert_others_served_while_calls_wait(KINDS[0], 100, 10, " through a churn of hellos")
        print(f"{flooding.rate:.0f} hellos answered a second", file=sys.stderr)


    def test_the_server_stops_at_once_while_calls_wait(self):
        waiting = [self.answers_of(self.connect()) for _ in range(10)]
        with closed_gate(GATE):
            for answers in waiting:
                answers.connection.start_all("vxaAdminSshdState", [b""] * 10)
            for answers in waiting:  # once each session has answered another call, it has taken its waiting ones in
                self.assertIsNotNone(self.time_of_a_call(answers))
            start = time.monotonic()
            self.server.terminate()
            # The commands are let go, and run on by themselves; the calls that wait for a thread are dropped.
            self.assertEqual(self.server.wait(TIMEOUT), 0)
        print(f"\nstopped in {time.monotonic() - start:.2f} s beside 100 waiting calls", file=sys.stderr)


# Held by every call that edits a system file, for as long as it edits.
SYSTEM_FILES_LOCK = Path("/run/vornixad-system-files.lock")
# The job "systemUpdate" runs this, and so prints the host name as it finds it.
JOB_SYSTEMCTL = SYSTEMCTL.replace("esac", "    start) cat /etc/hostname ;;\nesac")
# Seconds for which a request that must wait is not answered while it does. It would be answered in milliseconds.
HOLD = 2.0
MB = 1_000_000
# Sessions that each keep a write of almost a whole frame behind a call: far more, together, than the server holds.
WRITING_SESSIONS = 8
BIG_WRITE = 30 * MB
HELD_PAYLOADS = 64 * 1024 * 1024  # of all requests that the server holds, which a connection's first may not pass


def rexec(verb, *payload):
    return "vxaAdminRexecServer" + verb, wire.string("job") + b"".join(payload)


START_JOB = rexec("Start", wire.store({"command": "systemUpdate"}))


class SessionOrderTest(FewCoresTestCase):
    """A session's later requests of the module take effect after its calls that wait, and nothing else waits."""

    def prepare(self, installation):
        initialize(installation)
        self.enterContext(script("systemctl", JOB_SYSTEMCTL))

    def call(self, answers, function, payload=b""):
        number = answers.connection.start(function, payload)
        received = answers.of([number], self.deadline)
        self.assertIsNotNone(received, f"{function} was not answered")
        return received[number]

    def job_output(self, answers):
        lines = []
        while "exitValue" not in (result := wire.decode_store(self.call(answers, *rexec("Read")).payload)):
            lines += result.get("output", {}).values()
        return lines

    def test_a_job_started_after_a_waiting_call_sees_its_effect(self):
        answers = self.answers_of(self.connect())
        connection = answers.connection
        self.call(answers, "vxaAdminSetHostname", wire.store({"newHostname": "before"}))
        with closed_gate(SYSTEM_FILES_LOCK):
            renamed = connection.start("vxaAdminSetHostname", wire.store({"newHostname": "after"}))
            started = connection.start(*START_JOB)
            early = answers.of([started], time.monotonic() + HOLD)
        received = answers.of([renamed, started], self.deadline)
        output = self.job_output(answers)
        print(f"\nthe job printed {output}", file=sys.stderr)
        self.assertIsNone(early, "the job started while the call before it waited")
        self.assertEqual(list(received), [renamed, started])
        self.assertEqual({message.type for message in received.values()}, {wire.RESPONSE})
        self.assertIn("after", output)

    def test_what_must_not_wait_with_the_session(self):
        """While a session's call waits: another session's job, and the waiting session's own other functions."""
        waiting = self.answers_of(self.connect())
        other = self.answers_of(self.connect())
        with closed_gate(SYSTEM_FILES_LOCK):
            waiting.connection.start("vxaAdminSetHostname", wire.store({"newHostname": "after"}))
            times = {"another session's job": [], "the waiting session's ipcVersion": []}
            for _ in range(TRIES):
                times["another session's job"].append(self.time_of_a_call_of(other, *START_JOB))
                self.call(other, *rexec("Stop"))
                times["the waiting session's ipcVersion"].append(self.time_of_a_call(waiting))
        print(f"\n{self.show(times)} s", file=sys.stderr)
        self.assert_all_served(times)

    def test_a_stop_at_the_bound_of_held_requests_is_answered_after_the_calls_before_it(self):
        answers = self.answers_of(self.connect())
        connection = answers.connection
        self.call(answers, *START_JOB)
        with closed_gate(GATE):
            waiting = list(connection.start_all("vxaAdminSshdState", [b""] * 100))
            stopped = connection.start(*rexec("Stop"))
            past_the_bound = connection.start("vxaAdminSshdState")
            refused = answers.of([past_the_bound], time.monotonic() + DEADLINE)
            early = answers.of([stopped], time.monotonic() + HOLD)
        received = answers.of(waiting + [stopped], self.deadline)
        self.assertEqual(refused[past_the_bound].type, wire.ERROR, "the session was not at its bound")
        self.assertIsNone(early, "the stop was answered before the calls before it")
        self.assertEqual(list(received), waiting + [stopped])
        self.assertEqual({message.type for message in received.values()}, {wire.RESPONSE})

    def test_what_waits_behind_a_call_is_bounded_as_a_session_is(self):
        answers = self.answers_of(self.connect())
        connection = answers.connection
        with closed_gate(SYSTEM_FILES_LOCK):
            renamed = connection.start("vxaAdminSetHostname", wire.store({"newHostname": "after"}))
            stops = list(connection.start_all(*rexec("Stop")[:1], [rexec("Stop")[1]] * 101))
            refused = answers.of([stops[-1]], time.monotonic() + DEADLINE)
        received = answers.of([renamed] + stops[:-1], self.deadline)
        self.assertIsNotNone(refused, "the 101st request behind the call was held")
        self.assertEqual(list(received)[0], renamed, "requests behind the call were answered before it")

    def test_what_waits_behind_calls_is_bounded_for_the_server_as_a_whole(self):
        """Each session's first request behind its call is kept whatever its size, but not past the server's room."""
        writing = [self.answers_of(self.connect()) for _ in range(WRITING_SESSIONS)]
        other = self.answers_of(self.connect())
        before = resident_bytes(self.server)
        with closed_gate(SYSTEM_FILES_LOCK):
            writes = []
            for answers in writing:
                answers.connection.start("vxaAdminSetHostname", wire.store({"newHostname": "after"}))
                writes.append(answers.connection.start(*rexec("Write", wire.buffer(bytes(BIG_WRITE)))))
            for answers in writing:  # once it has answered another request, the session has taken its write in
                self.assertIsNotNone(self.time_of_a_call(answers))
            kept = resident_bytes(self.server) - before
            served = self.time_of_a_call_of(other, *START_JOB)
            held = sum(answers.of([number], time.monotonic()) is None for answers, number in zip(writing, writes))
        self.call(other, *rexec("Stop"))
        print(f"\n{WRITING_SESSIONS} sessions each sent a write of {BIG_WRITE / MB:.0f} MB behind a waiting call: "
              f"{held} held, resident +{kept / MB:.0f} MB; another session's job started in "
              f"{'-' if served is None else f'{served:.3f}'} s", file=sys.stderr)
        self.assertLessEqual(held * BIG_WRITE, HELD_PAYLOADS, "more waits behind calls than the server holds")
        self.assertIsNotNone(served, "another session's ordinary request was refused")

    @staticmethod
    def time_of_a_call_of(answers, function, payload):
        start = time.monotonic()
        number = answers.connection.start(function, payload)
        received = answers.of([number], start + DEADLINE)
        return time.monotonic() - start if received and received[number].type == wire.RESPONSE else None


# Each call asks systemctl twice, and each answer takes a second. Unlike the versions, which run this product's own
# loader, that costs the server nothing but the starts: a sanitized loader takes seconds of a core beside other work.
CALL_SECONDS = 2
CHURNING_CLIENTS = 160  # together more calls than the server holds of all its sessions
SLOW_SYSTEMCTL = f"sleep {CALL_SECONDS // 2}\n" + SYSTEMCTL


class ClosedSessionsTest(FewCoresTestCase):
    """The calls of a session that has gone are let go, and hold up no one."""

    def prepare(self, installation):
        initialize(installation)
        self.enterContext(script("systemctl", SLOW_SYSTEMCTL))

    def send_100_and_close(self):
        with self.installation.connect() as connection:
            connection.start_all("vxaAdminSshdState", [b""] * 100)
            # Refused past the session's bound, but only once the session has taken the others in.
            taken_in = connection.start("ipcVersion")
            while connection.receive().key != taken_in:
                pass

    @staticmethod
    def time_of_a_waiting_call(answers, deadline):
        start = time.monotonic()
        number = answers.connection.start("vxaAdminSshdState")
        received = answers.of([number], start + deadline)
        return time.monotonic() - start if received and received[number].type == wire.RESPONSE else None

    def test_a_live_session_is_served_while_clients_send_100_calls_and_close(self):
        live = self.answers_of(self.connect())
        # As long as the machine takes for a call now, and so for the calls of others that run.
        alone = self.time_of_a_waiting_call(live, self.SERVER_TIMEOUT)
        self.assertIsNotNone(alone)
        # A thread frees within a call's time, and then the call takes its own, while the churn takes its share.
        bound = 3 * alone + DEADLINE
        times = []
        for _ in range(TRIES):
            for _ in range(CHURNING_CLIENTS // TRIES):
                self.send_100_and_close()
            times.append(self.time_of_a_waiting_call(live, bound))
        print(f"\na live session's call, alone in {alone:.2f} s, and each after {CHURNING_CLIENTS // TRIES} clients "
              "more sent 100 and closed: " + " ".join("-" if taken is None else f"{taken:.2f}" for taken in times)
              + " s", file=sys.stderr)
        self.assertNotIn(None, times, f"a live session's call was not answered within {bound:.2f} s")


for _row in WaitingCallsTest.ROWS:
    setattr(WaitingCallsTest, f"test_{_row[0].name.replace(' ', '_')}_{_row[1]}_in_flight",
            lambda self, row=_row: self.assert_others_served_while_calls_wait(*row))


if __name__ == "__main__":
    unittest.main()
