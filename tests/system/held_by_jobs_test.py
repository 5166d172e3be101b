"""What the jobs of remote clients, and the commands whose output the server reads, make it hold for the server as a
whole: descriptors and memory. Each stays below what the process can have, and a new client is served meanwhile."""
import fcntl
import os
import resource
import sys
import time
import unittest

from support import SANITIZED, SANITIZER_ALLOCATOR_ENV, wire
from support.backlog import (call, is_blocked_in_a_write, lines_to_the_end, numbered_lines, start_update,
                             update_outcome)
from support.burst import resident_bytes
from support.machine import script
from support.programs import descriptors, eventually
from support.server import Installation, ServerTestCase

KiB, MB, MiB = 2**10, 1_000_000, 2**20
# A sanitizer's allocator and shadow memory take several times what the server holds: the thread sanitizer's eight.
ALLOWANCE = 8 if SANITIZED else 1
MAX_STARTED = 100  # remote jobs of one session, as docs/protocol.md gives it


def report(text):
    print(f"\n{text}", file=sys.stderr)


def time_to_be_served(installation, within):
    """In seconds, for a new client's first call, or None if not within so many. It tries again on every failure."""
    start = time.monotonic()
    while True:
        try:
            with installation.connect(timeout=within) as client:
                client.call("ipcVersion")
                return time.monotonic() - start
        except OSError:
            if time.monotonic() >= start + within:
                return None
            time.sleep(0.05)


class UploadDescriptorTest(ServerTestCase):
    """Sessions that each start as many uploads as they may, whose jobs wait for their bytes."""

    LIMIT = 1000  # descriptors of the server
    SESSIONS = 6  # whose uploads took three descriptors each, and all of them from the fourth session on

    @staticmethod
    def start_uploads(connection, session, count=MAX_STARTED):
        """The type of each answer."""
        def upload(index):
            parameters = {"fileName": f"{session}-{index}.rpm", "fileSize": 10, "initiator": "test",
                          "signature": "AAAA"}
            return wire.string(f"job{index}") + wire.store({"command": "packageInstall", "parameters": parameters})

        numbers = connection.start_all("vxaAdminRexecServerStart", [upload(index) for index in range(count)])
        return [connection.receive().type for _ in numbers]

    def test_uploads_take_a_bounded_share_of_the_descriptors_and_a_new_client_is_served(self):
        hard = resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE)[1]
        resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE, (self.LIMIT, hard))
        sessions, answers = [], []
        for session in range(self.SESSIONS):
            try:
                connection = self.enterContext(self.installation.connect(timeout=5))
                answers += self.start_uploads(connection, session)
            except OSError:
                break  # turned away at the limit
            sessions.append(connection)
        held = len(descriptors(self.server))
        served = time_to_be_served(self.installation, within=5)
        started = answers.count(wire.RESPONSE)
        report(f"{len(sessions)} sessions of {MAX_STARTED} uploads at a limit of {self.LIMIT}: {started} started, "
               f"{answers.count(wire.ERROR)} refused, {held} descriptors held, a new client served in "
               f"{'-' if served is None else f'{served:.2f}'} s")
        self.assertEqual(len(sessions), self.SESSIONS)
        self.assertIsNotNone(served)
        self.assertLess(held, self.LIMIT * 3 / 4)
        self.assertGreater(started, 0)

        # The jobs give their share back as they go.
        for connection in sessions:
            connection.close()

        def start_one():
            with self.installation.connect() as connection:
                self.assertEqual(self.start_uploads(connection, "again", count=1), [wire.RESPONSE])

        eventually(start_one)


class UnreadJobsTest(ServerTestCase):
    """Jobs of one client whose output nobody reads: wherever a job's lines wait, they hold about a mebibyte
    together."""

    JOBS = 20
    LINES = 5_000  # 1 MB a job, of which it holds only a part

    def prepare(self, installation):
        installation.configure()
        installation.env.update(SANITIZER_ALLOCATOR_ENV)

    def test_each_job_holds_about_a_mebibyte_and_its_output_comes_whole_later(self):
        pids, gate = self.installation.directory / "pids", self.installation.directory / "gate"
        # Each command prints only once the gate is open, so that what the jobs themselves take, and a sanitizer's
        # share of their threads, is not counted.
        body = f"echo $$ >>{pids}; flock --shared {gate} true; " + numbered_lines(self.LINES, exit_status=3)
        self.enterContext(script("systemctl", body))
        channels = [f"job{index}" for index in range(self.JOBS)]
        pids.touch()  # the commands may start well after their jobs
        with gate.open("w") as closed:
            fcntl.flock(closed, fcntl.LOCK_EX)
            for channel in channels:
                call(self.client, "Start", wire.store({"command": "systemUpdate"}), channel=channel)
            eventually(lambda: self.assertEqual(len(pids.read_text().split()), self.JOBS))
            before = resident_bytes(self.server)
        for pid in map(int, pids.read_text().split()):
            eventually(lambda: self.assertTrue(is_blocked_in_a_write(pid)))
        held = resident_bytes(self.server) - before
        report(f"{self.JOBS} jobs that nobody reads hold {held / self.JOBS / MiB:.2f} MiB each")
        self.assertLess(held, self.JOBS * 1.5 * MiB * ALLOWANCE)

        def lines_of(channel):
            lines = 0
            while b"exitValue" not in (payload := call(self.client, "Read", channel=channel)):
                lines += payload.count(b"x" * 192)
            return lines

        self.assertEqual([lines_of(channel) for channel in channels], [self.LINES] * self.JOBS)


class OutputOfAllJobsTest(ServerTestCase):
    """More remote jobs whose output nobody reads than the server keeps the output of together: the jobs that find no
    room in the pool of all wait at their reserve, while a job that waits there is stopped at once, other clients are
    served, and nothing is lost."""

    SESSIONS = 3
    LINES = 2_000  # 400 kB a job, more than it may hold
    POOL, RESERVE = 128 * MiB, 32 * KiB  # as docs/protocol.md gives them
    HELD_LINE = 384 + 4 * 200  # what the server counts of a line of `numbered_lines`
    STOPPED = 20

    def prepare(self, installation):
        installation.configure()
        installation.env.update(SANITIZER_ALLOCATOR_ENV)

    def setUp(self):
        super().setUp()
        # Jobs may hold half of the server's descriptors, and an update takes four.
        hard = resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE)[1]
        resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE, (min(hard, 20_000), hard))
        self.pids = self.installation.directory / "pids"
        self.pids.touch()  # the commands may start well after their jobs

    def started_commands(self, count):
        """The process ids of the commands, in the order that they started, once there are so many."""
        eventually(lambda: self.assertEqual(len(self.pids.read_text().split()), count))
        return list(map(int, self.pids.read_text().split()))

    def fill_the_pool(self, gate):
        """Starts as many jobs as its sessions may, which print only once the gate is open: what the server holds
        for them then, and their sessions."""
        sessions = [self.connect() for _ in range(self.SESSIONS)]
        with gate.open("w") as closed:
            fcntl.flock(closed, fcntl.LOCK_EX)
            for session in sessions:
                for index in range(MAX_STARTED):
                    call(session, "Start", wire.store({"command": "systemUpdate"}), channel=f"job{index}")
            pids = self.started_commands(self.SESSIONS * MAX_STARTED)
            before = resident_bytes(self.server)
        for pid in pids:
            eventually(lambda: self.assertTrue(is_blocked_in_a_write(pid)))
        return resident_bytes(self.server) - before, sessions

    def test_jobs_past_the_pool_wait_at_their_reserve_and_are_stopped_at_once(self):
        gate = self.installation.directory / "gate"
        body = f"echo $$ >>{self.pids}; flock --shared {gate} true; " + numbered_lines(self.LINES, exit_status=3)
        self.enterContext(script("systemctl", body))
        held, sessions = self.fill_the_pool(gate)
        jobs = self.SESSIONS * MAX_STARTED

        # A job that comes after them waits at its reserve, as an unread job waits at its own bound.
        start_update(self.client, requestTimeout=0)
        witness = self.started_commands(jobs + 1)[-1]
        eventually(lambda: self.assertTrue(is_blocked_in_a_write(witness)))
        first_read = call(self.client, "Read").count(b"x" * 192)
        served = time_to_be_served(self.installation, within=5)

        stop_times = []
        for index in range(MAX_STARTED - self.STOPPED, MAX_STARTED):
            start = time.monotonic()
            call(sessions[-1], "Stop", channel=f"job{index}")
            stop_times.append(time.monotonic() - start)
        report(f"{jobs} jobs that nobody reads hold {held / MiB:.0f} MiB; the next job's first read brought "
               f"{first_read} lines; a new client served in {'-' if served is None else f'{served:.2f}'} s; "
               f"{self.STOPPED} stops answered in {min(stop_times):.2f}-{max(stop_times):.2f} s")
        self.assertLessEqual(first_read * self.HELD_LINE, 2 * self.RESERVE + self.HELD_LINE)
        self.assertIsNotNone(served)
        self.assertLess(max(stop_times), 5)
        # About a quarter more than what is counted, for the allocator's share, and a fixed margin; a sanitizer keeps
        # state of its own for each of the jobs' threads as they run.
        threads = jobs * 2 * MiB if SANITIZED else 0
        self.assertLess(held, (1.25 * (self.POOL + jobs * 2 * self.RESERVE) + 32 * MiB) * ALLOWANCE + threads)

        # Room given back goes to the jobs that wait, and each comes whole.
        sessions[-1].close()
        self.assertEqual(first_read + lines_to_the_end(self.client), self.LINES)
        self.assertEqual(update_outcome(sessions[0], channel="job0"), (True, list(range(self.LINES)), 3))

        # Their commands then run to their end, where a server that stops first would have to let each one go.
        for session in sessions:
            session.close()
        for pid in self.started_commands(jobs + 1):
            eventually(lambda: self.assertFalse(os.path.exists(f"/proc/{pid}")))


class LongCommandOutputTest(unittest.TestCase):
    """systemctl, which the server asks for the unit files as it starts, prints far more than any system has."""

    OUTPUT = 10 * MB  # which the server held whole, at 3.4 GB for 200 MB

    def test_an_output_past_the_bound_is_an_error_and_takes_a_bounded_footprint(self):
        installation = self.enterContext(Installation())
        installation.configure()
        installation.env.update(SANITIZER_ALLOCATOR_ENV)
        # The service is listed first, so that only the bound can keep it from being found.
        unit_files = f'printf "sshd.service enabled\\n"; yes "padding.service enabled" | head -c {self.OUTPUT}'
        self.enterContext(script("systemctl", f'if [ "$1" = list-unit-files ]; then {unit_files}; fi'))
        server = self.enterContext(installation.serve())
        client = self.enterContext(installation.connect())
        capabilities = client.call_store("vxaAdminCapabilities")["capabilities"]
        state = client.call_store("vxaAdminSshdState")
        peak = resident_bytes(server, "VmHWM")
        report(f"an output of {self.OUTPUT // MB} MB from systemctl: the server's peak {peak / MiB:.0f} MiB")
        self.assertLess(peak, 64 * MiB * ALLOWANCE)
        # Neither is taken from a part of the list as if it were whole.
        self.assertNotIn("VXA_ADMIN_CAPABILITY_CONFIGURE_SSHD", capabilities)
        self.assertEqual(state, {})


if __name__ == "__main__":
    unittest.main()
