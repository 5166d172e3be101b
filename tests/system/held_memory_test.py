"""What a server holds for clients that do not keep up: a remote job's output that waits to be read, and requests that
wait to be answered. Both are bounded, nothing is lost, and other clients are served meanwhile."""
import os
import resource
import sys
import time
import unittest
import uuid

from support import SANITIZED, SANITIZER_ALLOCATOR_ENV, wire
from support.backlog import (HELD, concurrent_updates, held_reads, is_blocked_in_a_write, long_line_outcome,
                             numbered_lines, one_long_line, refused, start_update, time_to_be_served, update_outcome)
from support.burst import resident_bytes
from support.machine import script
from support.programs import TIMEOUT, eventually
from support.puppet import PuppetTestCase
from support.server import ServerTestCase
from support.wire import identifier, integer, optional, store, string

MB = 1_000_000
# A sanitizer's allocator and shadow memory take several times what the server holds.
ALLOWANCE = 4 if SANITIZED else 1
MAX_OUTSTANDING = 100  # requests of one session, as docs/protocol.md gives it
MAX_STARTED = 100  # remote jobs or status observers of one session
LARGE_NAME = 1_000_000  # characters of a channel's or a subject's name, a thousand times a real one
UPLOAD = {"fileSize": 10, "initiator": "test", "signature": "AAAA"}  # whose job waits, under a file name of its own


class HeldMemoryTestCase(ServerTestCase):
    def prepare(self, installation):
        installation.configure()
        # So that what the sanitizer keeps of freed memory does not hide what the server holds.
        installation.env.update(ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=1")

    def setUp(self):
        super().setUp()
        self.before = resident_bytes(self.server)

    def assert_grown_by_less_than(self, bound):
        self.assertLess(resident_bytes(self.server) - self.before, bound * ALLOWANCE)
        self.assertLess(resident_bytes(self.server, "VmHWM") - self.before, bound * ALLOWANCE)


class UnreadJobTestCase(HeldMemoryTestCase):
    def stand_in(self, pid_file):
        """The body of the `systemctl` that the job runs."""
        raise NotImplementedError

    def setUp(self):
        super().setUp()
        self.pid_file = self.installation.directory / "pid"
        self.enterContext(script("systemctl", self.stand_in(self.pid_file)))

    def start_unread_job(self, connection):
        """Starts a job whose command prints LINES, and gives the command's process id once it waits on a write."""
        pid_file = self.pid_file
        pid_file.unlink(missing_ok=True)
        start_update(connection)

        def pid():
            self.assertTrue(pid_file.exists() and pid_file.read_text().endswith("\n"))
            return int(pid_file.read_text())

        stand_in = eventually(pid)
        # Without a bound the command ran to its end, and this raised.
        eventually(lambda: self.assertTrue(is_blocked_in_a_write(stand_in)))
        return stand_in


class JobOutputTest(UnreadJobTestCase):
    LINES = 80_000  # 16 MB a job, which took 100 MB before the bound

    def stand_in(self, pid_file):
        return numbered_lines(self.LINES, exit_status=3, pid_file=pid_file)

    def test_a_job_that_nobody_reads_waits_on_its_writes_and_its_output_comes_whole_later(self):
        self.start_unread_job(self.client)
        self.assert_grown_by_less_than(32 * MB)
        self.assertEqual(update_outcome(self.client), (True, list(range(self.LINES)), 3))
        self.assert_grown_by_less_than(32 * MB)

    def test_the_command_of_a_job_that_is_let_go_unread_runs_to_its_end(self):
        for let_go in ("stop", "close"):
            with self.subTest(let_go), self.installation.connect() as connection:
                stand_in = self.start_unread_job(connection)
                if let_go == "stop":
                    connection.call("vxaAdminRexecServerStop", wire.string("job"))
                else:
                    connection.close()
                eventually(lambda: self.assertFalse(os.path.exists(f"/proc/{stand_in}")))

    def test_jobs_read_as_fast_as_their_clients_can_keep_their_order_and_a_bounded_footprint(self):
        clients = 4  # of which the server held up to 500 MB before the bound
        self.assertEqual(concurrent_updates(self.installation, clients),
                         [(True, list(range(self.LINES)), 3)] * clients)
        self.assert_grown_by_less_than(64 * MB)


class LongLineTest(UnreadJobTestCase):
    CHARACTERS = 40_000_000  # which the server held whole, four bytes each, before lines were bounded

    def stand_in(self, pid_file):
        return one_long_line(self.CHARACTERS, exit_status=3, pid_file=pid_file)

    def test_a_line_without_a_newline_is_held_in_bounded_pieces_and_comes_whole(self):
        self.start_unread_job(self.client)
        self.assert_grown_by_less_than(32 * MB)
        self.assertEqual(long_line_outcome(self.client), (self.CHARACTERS, 3))
        self.assert_grown_by_less_than(32 * MB)


class HeldRequestTest(HeldMemoryTestCase):
    def start_waiting_job(self, connection):
        # A job of another connection may still be ending, and hold the name that it had.
        parameters = {**UPLOAD, "fileName": f"{uuid.uuid4()}.rpm"}
        connection.call("vxaAdminRexecServerStart",
                        wire.string("job") + wire.store({"command": "packageInstall", "parameters": parameters,
                                                         "requestTimeout": HELD}))

    def test_a_session_that_leaves_too_many_requests_waiting_gets_errors_for_the_excess(self):
        cases = [  # reads, bytes after the channel's name in each, of them refused
            (MAX_OUTSTANDING + 1, 0, 1),
            (16, 2**20, 1),  # a sixteenth mebibyte passes the bound on the bytes
        ]
        for reads, padding, excess in cases:
            with self.subTest(reads=reads, padding=padding), self.installation.connect() as connection:
                self.start_waiting_job(connection)
                numbers = held_reads(connection, reads, padding=padding)
                self.assertEqual(refused(connection, excess), list(numbers[-excess:]))

    def test_within_the_bound_nothing_changes_and_the_waiting_requests_count_only_until_answered(self):
        self.start_waiting_job(self.client)
        for _ in range(2):
            numbers = [*held_reads(self.client, MAX_OUTSTANDING - 1), self.client.start("vxaAdminRexecServerStop",
                                                                                           wire.string("job"))]
            answers = [self.client.receive() for _ in numbers]
            self.assertCountEqual(answers, [wire.Message(wire.RESPONSE, number, b"") for number in numbers])
            self.start_waiting_job(self.client)

    def test_a_session_at_its_bound_may_still_feed_and_stop_what_it_holds_and_the_stop_answers_its_reads(self):
        self.start_waiting_job(self.client)
        reads = held_reads(self.client, MAX_OUTSTANDING)
        for function, payload in [  # each refused as one request too many before
            ("vxaAdminRexecServerWrite", wire.string("job") + wire.buffer(b"x")),  # a byte of the ten that it awaits
            ("csipcModuleStatusStopObserve", observer_channel(0)),
            ("csipcObjectStatusStopObserve", observer_channel(0)),
        ]:
            with self.subTest(function):
                self.client.call(function, payload)
        start = time.monotonic()
        stop = self.client.start("vxaAdminRexecServerStop", wire.string("job"))
        answers = [self.client.receive() for _ in range(len(reads) + 1)]
        print(f"\nthe stop and the {len(reads)} reads that it ended were answered in "
              f"{time.monotonic() - start:.3f} s", file=sys.stderr)
        self.assertCountEqual(answers, [wire.Message(wire.RESPONSE, number, b"") for number in [*reads, stop]])
        # What it made room for is taken again.
        self.start_waiting_job(self.client)
        numbers = held_reads(self.client, MAX_OUTSTANDING + 1)
        self.assertEqual(refused(self.client, 1), [numbers[-1]])

    def test_many_sessions_that_hold_large_requests_take_a_bounded_footprint_while_others_are_served(self):
        sessions, padding = 40, 160_000  # which took 608 MB before the bound
        refusals = 0
        for _ in range(sessions):
            connection = self.enterContext(self.installation.connect())
            self.start_waiting_job(connection)
            held_reads(connection, MAX_OUTSTANDING - 1, padding=padding)
            # Requests are taken in turn, so this is answered once the reads before it are held or refused.
            version = connection.start("ipcVersion")
            while (message := connection.receive()).key != version:
                self.assertEqual(message.type, wire.ERROR)
                refusals += 1
            self.assertEqual(message.type, wire.RESPONSE)
        served = time_to_be_served(self.installation)
        grown = resident_bytes(self.server) - self.before
        print(f"\n{sessions} sessions sent {sessions * (MAX_OUTSTANDING - 1)} reads of {padding} bytes: "
              f"{refusals} refused, +{grown / MB:.0f} MB, a new client served in {served:.3f} s", file=sys.stderr)
        self.assertGreater(refusals, 0)
        self.assert_grown_by_less_than(256 * MB)

    def test_sessions_that_hold_many_reads_together_are_refused_past_the_bound_of_the_server(self):
        max_held = 10_000  # requests of all sessions, as docs/protocol.md gives it
        reads = MAX_OUTSTANDING - 1  # of each session, so that its call of the version is taken beside them
        sessions = max_held // reads + 1  # the last one passes the bound
        hard = resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE)[1]
        resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE, (hard, hard))  # for so many sessions' jobs
        refusals = 0
        for _ in range(sessions):
            connection = self.enterContext(self.installation.connect())
            self.start_waiting_job(connection)
            held_reads(connection, reads)
            version = connection.start("ipcVersion")
            while (message := connection.receive()).key != version:
                self.assertEqual(message.type, wire.ERROR)
                refusals += 1
        served = time_to_be_served(self.installation)
        print(f"\n{sessions} sessions sent {reads} reads each: {refusals} refused, a new client served in "
              f"{served:.3f} s", file=sys.stderr)
        # Only the reads of the last session past the bound, which none was before.
        self.assertEqual(refusals, sessions * reads - max_held)

    def test_a_flood_of_held_reads_takes_a_bounded_footprint_while_others_are_served(self):
        self.start_waiting_job(self.client)
        numbers = held_reads(self.client, 100_000)  # which took 109 MB before the bound
        # Without a bound none was refused, and this waited in vain.
        self.assertEqual(refused(self.client, len(numbers) - MAX_OUTSTANDING), list(numbers[MAX_OUTSTANDING:]))
        time_to_be_served(self.installation)
        self.assert_grown_by_less_than(32 * MB)


def observer_channel(index):
    return wire.identifier(uuid.UUID(int=index).hex.upper())


class StartedTest(HeldMemoryTestCase):
    """What a client starts and leaves running until it stops it."""

    SERVER_TIMEOUT = 5 * TIMEOUT if SANITIZED else TIMEOUT  # a sanitizer takes a minute to decode the large names

    KINDS = {  # start, its payload for each index, stop, its payload
        "observers": ("csipcModuleStatusStartObserve", lambda index: observer_channel(index) + wire.string("ipc"),
                      "csipcModuleStatusStopObserve", observer_channel),
        "jobs": ("vxaAdminRexecServerStart",
                 lambda index: wire.string(f"job{index}") + wire.store(
                     {"command": "packageInstall", "parameters": {**UPLOAD, "fileName": f"demo{index}.rpm"}}),
                 "vxaAdminRexecServerStop", lambda index: wire.string(f"job{index}")),
    }

    def answers(self, connection, count):
        """The next so many, without the notifications between them."""
        messages = []
        while len(messages) < count:
            if (message := connection.receive()).type != wire.NOTIFY:
                messages.append(message)
        return messages

    def test_a_session_may_run_so_many_jobs_and_observers_and_a_flood_of_starts_is_refused(self):
        starts = 10_000  # which took 23 MB as observers, and 93 MB as jobs, before the bound
        for kind, (start, payload, stop, stop_payload) in self.KINDS.items():
            with self.subTest(kind), self.installation.connect() as connection:
                numbers = connection.start_all(start, [payload(index) for index in range(starts)])
                refusals = [answer.key for answer in self.answers(connection, starts) if answer.type == wire.ERROR]
                self.assertEqual(refusals, list(numbers[MAX_STARTED:]))
                self.assert_grown_by_less_than(16 * MB)

                # Stopping one makes room for another.
                connection.call(stop, stop_payload(0))
                connection.start(start, payload(starts))
                self.assertEqual(self.answers(connection, 1)[0].type, wire.RESPONSE)

    def assert_what_they_keep_is_bounded_by_its_size(self, kind, start, payload, stop, stop_payload):
        """Starts so many, each named by a mebibyte; a stop gives what it kept back."""
        client = self.enterContext(self.installation.connect(timeout=self.SERVER_TIMEOUT))
        before = resident_bytes(self.server)
        numbers = client.start_all(start, [payload(index) for index in range(MAX_STARTED)])
        taken = [number - numbers[0] for number, answer in zip(numbers, self.answers(client, MAX_STARTED))
                 if answer.type == wire.RESPONSE]
        grown = resident_bytes(self.server) - before
        print(f"\n{MAX_STARTED} {kind} named by {LARGE_NAME} characters: {len(taken)} taken, +{grown / MB:.0f} MB",
              file=sys.stderr)
        self.assertLess(len(taken), MAX_STARTED)
        self.assertLess(grown, 32 * MB * ALLOWANCE)

        for index in taken:
            client.call(stop, stop_payload(index))
        client.start(start, payload(MAX_STARTED))
        self.assertEqual(self.answers(client, 1)[0].type, wire.RESPONSE)

    def test_what_jobs_keep_of_their_names_and_parameters_is_bounded_by_its_size(self):
        def name(index):  # which each kept at four bytes a character, 383 MB in all, before the bound
            return wire.string(f"{index:03}".ljust(LARGE_NAME, "n"))

        self.assert_what_they_keep_is_bounded_by_its_size(
            "jobs", "vxaAdminRexecServerStart",
            lambda index: name(index) + wire.store(
                {"command": "packageInstall", "parameters": {**UPLOAD, "fileName": f"large{index}.rpm"}}),
            "vxaAdminRexecServerStop", name)

    def test_what_observers_keep_of_their_subjects_is_bounded_by_its_size(self):
        self.assert_what_they_keep_is_bounded_by_its_size(
            "observers", "csipcObjectStatusStartObserve",
            lambda index: observer_channel(index) + wire.string(f"{index:03}".ljust(LARGE_NAME, "n")),
            "csipcObjectStatusStopObserve", observer_channel)


class UnreadNotificationTest(PuppetTestCase):
    """What a server sends unasked to a client that never reads: while that client leaves much unread, each channel
    keeps only the news that it has, and sends its state as it is once the client reads again."""

    CHANGES = 200  # each of a megabyte to the client's hundred channels, which the server held before
    STATE_PADDING = 10_000
    CONTROL_FLAGS = "IPC_CONTROL_NOTIFY_FLAG_STATE|IPC_CONTROL_NOTIFY_FLAG_STATE_FULL"

    def prepare(self, installation):
        installation.configure()
        installation.env.update(SANITIZER_ALLOCATOR_ENV)

    def kinds(self):
        """For each: how a client starts one on a channel, as calls, what changes the state, and the notification of
        a state."""
        controllable = self.pull("Create", features="IPC_CONTROLLABLE_FEATURE_STATE")["identifier"]
        return {
            "observers": (lambda channel: [("csipcModuleStatusStartObserve", identifier(channel) + string("puppet"))],
                          lambda mood: self.pull("Report", mood=mood),
                          lambda mood: integer(1) + optional(store, {"mood": mood})),
            "control sessions": (
                lambda channel: [("ipcControlStart", integer(0) + identifier(channel) + identifier(controllable)),
                                 ("ipcControlSetNotify", identifier(channel) + string(self.CONTROL_FLAGS))],
                lambda mood: self.pull("SetState", mood=mood),
                lambda mood: integer(2) + optional(store, {"mood": mood})),
        }

    def mood(self, change):
        return f"{change:06}" + "x" * self.STATE_PADDING

    def test_a_client_that_never_reads_takes_a_bounded_footprint_and_gets_the_state_at_last(self):
        for kind, (calls, change, notification) in self.kinds().items():
            with self.subTest(kind), self.connect() as silent, self.connect() as witness:
                change(self.mood(0))
                before = resident_bytes(self.server)
                channels = [uuid.UUID(int=index).hex.upper() for index in range(MAX_STARTED)]
                requests = [call for channel in channels for call in calls(channel)]
                for function, payload in requests:
                    silent.start(function, payload)
                watched = wire.new_identifier()
                for function, payload in calls(watched):
                    witness.call(function, payload)

                for number in range(1, self.CHANGES + 1):
                    change(self.mood(number))
                # A client that reads meanwhile is served, and sees the states in their order.
                seen = []
                while not seen or seen[-1] != self.CHANGES:
                    channel, payload = witness.notification()
                    self.assertEqual(channel, watched)
                    _, state = wire.decode(payload, wire.Reader.integer, lambda reader: reader.optional(reader.store))
                    seen.append(int(state["mood"][:6]))
                self.assertEqual(seen, sorted(set(seen)))
                self.assertLess(resident_bytes(self.server) - before, 32 * MB * ALLOWANCE)
                self.assertLess(resident_bytes(self.server, "VmHWM") - before, 32 * MB * ALLOWANCE)

                # Without a bound every state came; now at least the last one does, on each channel.
                final, latest, answers = notification(self.mood(self.CHANGES)), {}, []
                while len(answers) < len(requests) or any(latest.get(channel) != final for channel in channels):
                    message = silent.receive()
                    if message.type == wire.NOTIFY:
                        latest[message.key] = message.payload
                    else:
                        answers.append(message.type)
                self.assertEqual(answers, [wire.RESPONSE] * len(requests))


if __name__ == "__main__":
    unittest.main()
