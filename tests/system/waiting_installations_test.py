"""Package installations of another product, whose service takes long to stop, during which everyone else must still
be served; once the stop ends, each installation goes on to its own result.

The stop waits on a gate, as in waiting_calls_test. Each package is installed by a stand-in for yum that exits with the
package's number, so that each job's result is its own.
"""
import contextlib
import hashlib
import os
import subprocess
import sys
import time
import unittest
from pathlib import Path

from floods_test import Flooding, client_hello
from support import BIN_DIR, packages, wire
from support.machine import closed_gate, script
from support.programs import TIMEOUT, eventually
from support.server import Installation
from waiting_calls_test import DEADLINE, TRIES, FewCoresTestCase

GATE = Path("/tmp/waiting-installations-gate")
STOPS = Path("/tmp/waiting-installations-stops")  # the service of each stop that has begun
SERVICES = Path("/tmp/waiting-installations-services")  # the service of each command that names one
INSTALLED = Path("/tmp/waiting-installations-installed")  # a line for each package that yum was run for
COMMANDS = Path("/tmp/waiting-installations-commands")  # each systemctl command, as it begins
GATED_AT = Path("/tmp/waiting-installations-gated-at")  # the number of the command in COMMANDS that waits at the gate
MAIN_PID = Path("/tmp/waiting-installations-main-pid")  # the service's main process, if it is to show one
# Within which every installation reaches the stop when nothing holds it back.
REACHED_WITHIN = 120
SYSTEMCTL = f"""[ -z "$2" ] || echo $2 >>{SERVICES}
echo "$@" >>{COMMANDS}
[ "$(wc -l <{COMMANDS})" != "$(cat {GATED_AT} 2>/dev/null)" ] || flock -s -w {TIMEOUT} {GATE} true
case $1 in
    list-unit-files) for n in "" $(seq 17); do echo "other$n.service enabled"; done ;;
    status) echo "   Active: active (running) since Monday"; [ ! -e {MAIN_PID} ] || echo " Main PID: $(cat {MAIN_PID})" ;;
    stop) echo $2 >>{STOPS}; [ -e {GATED_AT} ] || [ ! -e {GATE} ] || flock -s -w {TIMEOUT} {GATE} true ;;
esac"""
YUM = f"""package=$(basename "$3" .rpm)
echo $package >>{INSTALLED}
echo "installing $package"
exit ${{package#package}}"""
CONTENT = b"a package\n" * 100


def count_lines(path):
    return len(path.read_text().splitlines()) if path.exists() else 0


def step_threads(server):
    """The server's threads for the steps of jobs, which end with the last step."""
    names = []
    for task in Path(f"/proc/{server.pid}/task").iterdir():
        with contextlib.suppress(FileNotFoundError, ProcessLookupError):  # it has ended, before or while read
            names.append((task / "comm").read_text())
    return [name for name in names if name.startswith("VXA_ADMIN_JOB")]


@contextlib.contextmanager
def above_the_loops():
    """This thread at a real-time priority just above the lowest, as the administrator's client in floods_test: beside
    busy loops at the lowest, a client of ordinary priority gets a twentieth of a core, and would take longer to
    connect than a server takes to copy a big file."""
    before = os.sched_getscheduler(0), os.sched_getparam(0)
    with contextlib.suppress(PermissionError):
        os.sched_setscheduler(0, os.SCHED_RR, os.sched_param(os.sched_get_priority_min(os.SCHED_RR) + 1))
    try:
        yield
    finally:
        os.sched_setscheduler(0, *before)


class Installing(FewCoresTestCase):
    """Installs packages of other products, whose services the stand-in for systemctl stops."""

    def prepare(self, installation):
        installation.initialize()
        installation.env.update(QX_VORNIXAD_PRODUCT_PATH=installation.directory, QX_VORNIXAD_BIN_PATH=BIN_DIR)
        self.signer = packages.Signer(installation.directory)
        self.signer.trust(installation.directory)
        package = installation.directory / "package.rpm"
        package.write_bytes(CONTENT)
        self.signature = self.signer.sign(package)
        self.enterContext(script("systemctl", SYSTEMCTL))
        self.enterContext(script("yum", YUM))
        for path in STOPS, SERVICES, INSTALLED, COMMANDS, GATED_AT, MAIN_PID:
            path.unlink(missing_ok=True)
            self.addCleanup(path.unlink, missing_ok=True)

    def start_installation(self, answers, index, product="other"):
        """Uploads package INDEX for the product, on the channel of that number, and gives the numbers of the two
        requests."""
        channel = wire.string(f"job{index}")
        parameters = {"fileName": f"package{index}.rpm", "fileSize": len(CONTENT), "initiator": "test",
                      "signature": self.signature, "product": product}
        return [answers.connection.start("vxaAdminRexecServerStart",
                                         channel + wire.store({"command": "packageInstall", "parameters": parameters})),
                answers.connection.start("vxaAdminRexecServerWrite", channel + wire.buffer(CONTENT))]

    def assert_started(self, answers, numbers):
        received = answers.of(numbers, self.deadline)
        self.assertIsNotNone(received, "an installation was not started")
        self.assertEqual([message.type for message in received.values()], [wire.RESPONSE] * len(numbers))

    def await_steps_ended(self):
        eventually(lambda: self.assertEqual(step_threads(self.server), []), timeout=self.deadline - time.monotonic())

    def outcome(self, answers, index):
        """The job's lines and its exit value; or, if a read is refused or the job does not end by the test's deadline,
        what became of the read."""
        lines = []
        while True:
            number = answers.connection.start("vxaAdminRexecServerRead", wire.string(f"job{index}"))
            received = answers.of([number], self.deadline)
            if received is None or received[number].type != wire.RESPONSE:
                return f"read {number} {'unanswered' if received is None else 'refused'} after the lines {lines}"
            result = wire.decode_store(received[number].payload) if received[number].payload else {}
            lines += result.get("output", {}).values()
            if "exitValue" in result:
                return lines, int(result["exitValue"])


class WaitingInstallationsTest(Installing):
    ROWS = (1, 4, 16)
    SESSIONS = 4  # from which the installations come, in turn

    def time_until_stopping(self, count):
        """In seconds, until so many stops have begun, or None if not within REACHED_WITHIN."""
        start = time.monotonic()
        try:
            eventually(lambda: self.assertGreaterEqual(count_lines(STOPS), count), timeout=REACHED_WITHIN)
        except AssertionError:
            return None
        return time.monotonic() - start

    def assert_others_served_while_installations_wait(self, count, beside=""):
        idle = self.answers_of(self.connect())
        installing = [self.answers_of(self.connect()) for _ in range(min(count, self.SESSIONS))]
        jobs = {index: installing[index % len(installing)] for index in range(1, count + 1)}
        with closed_gate(GATE):
            started = {index: self.start_installation(answers, index) for index, answers in jobs.items()}
            reached = self.time_until_stopping(count)
            times = {"a new session": [], "an idle session": [], "an installing session": [],
                     "an administration call": []}
            for _ in range(TRIES):
                times["a new session"].append(self.time_of_a_new_session())
                times["an idle session"].append(self.time_of_a_call(idle))
                times["an installing session"].append(self.time_of_a_call(installing[0]))
                times["an administration call"].append(self.time_of_a_call(idle, "vxaAdminHostname"))
            opened = time.monotonic()
        outcomes = {index: self.outcome(answers, index) for index, answers in jobs.items()}
        ended = time.monotonic() - opened
        for index, answers in jobs.items():
            self.assert_started(answers, started[index])

        shown_reach = "not all" if reached is None else f"all in {reached:.2f} s"
        print(f"\n{count} installations waiting{beside} ({shown_reach} at the stop): {self.show(times)} s; "
              f"all ended {ended:.2f} s after the stops could end", file=sys.stderr)
        self.assertIsNotNone(reached, f"not every installation reached the stop within {REACHED_WITHIN} s")
        self.assert_all_served(times)
        self.assertEqual(outcomes, {index: ([f"installing package{index}"], index) for index in jobs})

    def test_the_administrator_is_served_through_a_flood_beside_16_waiting_installations(self):
        address = self.connect().socket.getpeername()
        with Flooding(2, address, 20, opening=client_hello(), churn=True) as flooding:
            self.assert_others_served_while_installations_wait(16, " through a churn of hellos")
        print(f"{flooding.rate:.0f} hellos answered a second", file=sys.stderr)

    def test_a_stopped_installation_ends_while_it_waits_and_installs_nothing(self):
        answers = self.answers_of(self.connect())
        with closed_gate(GATE):
            started = self.start_installation(answers, 1)
            self.assertIsNotNone(self.time_until_stopping(1))
            self.assert_started(answers, started)
            start = time.monotonic()
            number = answers.connection.start("vxaAdminRexecServerStop", wire.string("job1"))
            self.assertIsNotNone(answers.of([number], start + DEADLINE), "the stop was not answered")
            stopped = time.monotonic() - start
        # Another installation after it, on the same session, runs through the same steps to its end.
        self.assert_started(answers, self.start_installation(answers, 2))
        self.assertEqual(self.outcome(answers, 2), (["installing package2"], 2))
        print(f"\nstopped in {stopped:.3f} s while it waited", file=sys.stderr)
        self.assertEqual(INSTALLED.read_text().split(), ["package2"])

    def test_an_installation_stopped_before_its_turn_runs_no_command(self):
        """Past the threads for the stops, an installation waits for its turn; stopped meanwhile, it asks nothing more
        of systemd, which may be what holds the others up."""
        installing = [self.answers_of(self.connect()) for _ in range(self.SESSIONS)]
        jobs = {index: installing[index % self.SESSIONS] for index in range(1, 18)}
        with closed_gate(GATE):
            for index, answers in jobs.items():
                self.assert_started(answers, self.start_installation(answers, index, f"other{index}"))
            self.assertIsNotNone(self.time_until_stopping(16), "not every installation reached the stop")
            [waiting] = set(jobs) - {int(line.removeprefix("other")) for line in STOPS.read_text().split()}
            number = jobs[waiting].connection.start("vxaAdminRexecServerStop", wire.string(f"job{waiting}"))
            self.assertIsNotNone(jobs[waiting].of([number], time.monotonic() + DEADLINE), "the stop was not answered")
        outcomes = {index: self.outcome(answers, index) for index, answers in jobs.items() if index != waiting}
        self.assertEqual(outcomes, {index: ([f"installing package{index}"], index) for index in outcomes})
        self.assertNotIn(f"other{waiting}", SERVICES.read_text().split())
        self.assertEqual(sorted(INSTALLED.read_text().split()), sorted(f"package{index}" for index in jobs
                                                                       if index != waiting))

    def test_the_server_stops_at_once_while_installations_wait(self):
        installing = [self.answers_of(self.connect()) for _ in range(self.SESSIONS)]
        with closed_gate(GATE):
            for index in range(1, 17):
                self.start_installation(installing[index % self.SESSIONS], index)
            self.assertIsNotNone(self.time_until_stopping(16), "not every installation reached the stop")
            start = time.monotonic()
            self.server.terminate()
            self.assertEqual(self.server.wait(TIMEOUT), 0)
        print(f"\nstopped in {time.monotonic() - start:.2f} s beside 16 waiting installations", file=sys.stderr)
        self.assertFalse(INSTALLED.exists(), "an aborted installation ran yum")


class StopDuringTheServiceStopTest(Installing):
    """A stop of the installation while one command of its service's stop runs: that command ends as it does, and
    neither another nor the kill follows, nor does the job's trace tell of the service after its end."""

    TRACE = Path("/tmp/waiting-installations-trace")
    # The commands of a stop of a started and enabled service, in their order; the kill follows the last.
    SEQUENCE = ["list-unit-files", "status other", "list-unit-files", "status other", "stop other", "enable other",
                "status other"]

    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.prepare(self.installation)
        self.addCleanup(self.TRACE.unlink, missing_ok=True)
        self.start_server(trace=self.TRACE)

    def job_lines(self, index):
        """The texts of the job's trace. The jobs run one after another, and so the streams come in their order."""
        lines = [line.split(" ", 2)[1:] for line in self.TRACE.read_text().splitlines()]
        streams = list(dict.fromkeys(stream for stream, _ in lines
                                     if stream.startswith("VXA_ADMIN_FUNCTION_PACKAGE_INSTALL#")))
        return [text for stream, text in lines if len(streams) >= index and stream == streams[index - 1]]

    def run_stopped_at(self, answers, index, command):
        """Stops job INDEX while command number COMMAND of the sequence waits, or lets it run if None. Gives the
        commands that began from then on and the lines that the job traced after its stop."""
        COMMANDS.unlink(missing_ok=True)
        GATED_AT.unlink(missing_ok=True)
        if command is None:
            self.assert_started(answers, self.start_installation(answers, index))
            self.assertEqual(self.outcome(answers, index), ([f"installing package{index}"], index))
            return COMMANDS.read_text().splitlines(), []
        GATED_AT.write_text(f"{command}\n")
        with closed_gate(GATE):
            self.assert_started(answers, self.start_installation(answers, index))
            eventually(lambda: self.assertEqual(count_lines(COMMANDS), command), timeout=REACHED_WITHIN)
            number = answers.connection.start("vxaAdminRexecServerStop", wire.string(f"job{index}"))
            self.assertIsNotNone(answers.of([number], time.monotonic() + DEADLINE), "the stop was not answered")
            stop = "[vxaAdmin___FunctionPackageInstallImpProcessFunc()] extHalt = true"
            eventually(lambda: self.assertIn(stop, self.job_lines(index)), timeout=DEADLINE)
        self.await_steps_ended()
        lines = self.job_lines(index)
        return COMMANDS.read_text().splitlines()[command:], lines[lines.index(stop) + 1:]

    def test_no_command_of_the_service_stop_follows_a_stop_of_the_installation(self):
        victim = self.enterContext(subprocess.Popen(["sleep", str(TIMEOUT)]))
        self.addCleanup(victim.kill)
        MAIN_PID.write_text(f"{victim.pid}\n")
        answers = self.answers_of(self.connect())
        outcomes = {}
        for index, command in enumerate([*range(1, len(self.SEQUENCE) + 1), None], start=1):
            outcomes[command] = (*self.run_stopped_at(answers, index, command), victim.poll() is None)
        # The stand-in's script runs the kill within its shell, where it leaves no line.
        expected = {command: ([], [], True) for command in range(1, len(self.SEQUENCE) + 1)}
        expected[None] = (self.SEQUENCE, [], False)
        self.maxDiff = None
        self.assertEqual(outcomes, expected)
        self.assertEqual(INSTALLED.read_text().split(), [f"package{len(self.SEQUENCE) + 1}"])


class BigPackageTest(Installing):
    """Big packages shipped with the product, which take long to copy and to check, meanwhile everyone else must still
    be served, even by a server that has one worker only."""

    # A file of holes, which takes no memory, and is hashed as any other: for longer than DEADLINE, on a worker.
    SPARSE_SIZE = 8 * 10**9
    SPARSE_DIGEST = bytes.fromhex("a4bbb6382b0d734da445a1542d8b18491435bde5b1e72b21b881eaf202be1b7a")  # of zero bytes
    # A file of data, whose copy writes every byte, into memory on the sandbox's /tmp. It must take much longer to copy
    # than a session takes to be served.
    DENSE_SIZE = 400 * 2**20
    DENSE_BLOCK = b"package\n" * 2**17

    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.prepare(self.installation)
        core = sorted(os.sched_getaffinity(0))[:1]
        self.start_server(preexec_fn=lambda: os.sched_setaffinity(0, core))
        self.shipped = self.installation.directory / "res/packages/big.rpm"
        self.shipped.parent.mkdir(parents=True)
        self.copy = self.installation.directory / "temp/vxadmin/big.rpm"

    def ship_sparse(self):
        """Gives the package's digest."""
        self.shipped.write_bytes(b"")
        os.truncate(self.shipped, self.SPARSE_SIZE)
        return self.SPARSE_DIGEST

    def ship_dense(self):
        digest = hashlib.sha256()
        with self.shipped.open("wb") as package:
            for _ in range(self.DENSE_SIZE // len(self.DENSE_BLOCK)):
                package.write(self.DENSE_BLOCK)
                digest.update(self.DENSE_BLOCK)
        return digest.digest()

    def copying(self):
        """Whether the job's copy of a dense package has begun and not yet ended."""
        with contextlib.suppress(FileNotFoundError):
            return 0 < self.copy.stat().st_blocks * 512 < self.DENSE_SIZE
        return False

    def start_installing(self, answers, ship):
        """Starts the installation of the package that SHIP ships. Gives the time at which the start was sent, and its
        request's number."""
        parameters = {"fileName": "packages/big.rpm", "fileSize": 0, "initiator": "test",
                      "signature": self.signer.sign_digest(ship()), "product": "other"}
        start = time.monotonic()
        number = answers.connection.start("vxaAdminRexecServerStart", wire.string("job") + wire.store(
            {"command": "packageInstall", "parameters": parameters}))
        return start, number

    def assert_served_while_a_big_package_is_installed(self, ship):
        answers = self.answers_of(self.connect())
        start, number = self.start_installing(answers, ship)
        times, during_the_copy = [], 0
        while not times or not INSTALLED.exists() and time.monotonic() < self.deadline:
            began = time.monotonic() if times else start
            served = self.time_of_a_new_session() is not None
            times.append(time.monotonic() - began if served else None)
            during_the_copy += self.copying()
        installed = time.monotonic() - start
        self.assert_started(answers, [number])
        longest = max(taken or DEADLINE for taken in times)
        print(f"\n{ship.__name__}: installed in {installed:.2f} s; meanwhile {len(times)} new sessions, "
              f"{during_the_copy} served during the copy, the first in {times[0] or DEADLINE:.3f} s from the start's "
              f"sending, the slowest in {longest:.3f} s", file=sys.stderr)
        self.assertLess(longest, DEADLINE)
        self.assertTrue(INSTALLED.exists(), "the package was not installed")
        return during_the_copy

    def test_a_new_session_is_served_while_a_sparse_package_is_checked(self):
        self.assert_served_while_a_big_package_is_installed(self.ship_sparse)

    def test_a_new_session_is_served_while_a_dense_package_is_copied(self):
        with above_the_loops():
            during_the_copy = self.assert_served_while_a_big_package_is_installed(self.ship_dense)
        self.assertGreater(during_the_copy, 0, "no new session was served during the copy")

    def test_a_stop_during_the_copy_or_the_check_ends_the_job_at_once_and_installs_nothing(self):
        for ship in self.ship_dense, self.ship_sparse:
            with self.subTest(ship.__name__), above_the_loops():
                answers = self.answers_of(self.connect())
                self.assert_started(answers, [self.start_installing(answers, ship)[1]])
                start = time.monotonic()
                copying = self.copying()
                number = answers.connection.start("vxaAdminRexecServerStop", wire.string("job"))
                self.assertIsNotNone(answers.of([number], start + DEADLINE), "the stop was not answered")
                stopped = time.monotonic() - start
                self.await_steps_ended()
                print(f"\n{ship.__name__}: stopped in {stopped:.3f} s during the {'copy' if copying else 'check'}",
                      file=sys.stderr)
                self.assertFalse(INSTALLED.exists())
                self.assertFalse(self.copy.exists(), "the job's copy stayed")
                self.assertTrue(self.shipped.exists(), "the shipped package went")


for _count in WaitingInstallationsTest.ROWS:
    setattr(WaitingInstallationsTest, f"test_{_count}_waiting",
            lambda self, count=_count: self.assert_others_served_while_installations_wait(count))


if __name__ == "__main__":
    unittest.main()
