"""Package installations of another product, whose service takes long to stop, during which everyone else must still
be served; once the stop ends, each installation goes on to its own result.

The stop waits on a gate, as in waiting_calls_test. Each package is installed by a stand-in for yum that exits with the
package's number, so that each job's result is its own.
"""
import contextlib
import os
import subprocess
import sys
import time
import unittest
from pathlib import Path

from floods_test import Flooding, client_hello
from support import BIN_DIR, packages, wire
from support.machine import script
from support.programs import TIMEOUT, eventually
from support.server import Installation
from waiting_calls_test import DEADLINE, TRIES, FewCoresTestCase, closed_gate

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
        received = answers.of(numbers, time.monotonic() + self.SERVER_TIMEOUT)
        self.assertIsNotNone(received, "an installation was not started")
        self.assertEqual([message.type for message in received.values()], [wire.RESPONSE] * len(numbers))

    def outcome(self, answers, index, deadline):
        """The job's lines and its exit value, or None if it does not end by the deadline."""
        lines = []
        while True:
            number = answers.connection.start("vxaAdminRexecServerRead", wire.string(f"job{index}"))
            received = answers.of([number], deadline)
            if received is None:
                return None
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
        outcomes = {index: self.outcome(answers, index, opened + self.SERVER_TIMEOUT)
                    for index, answers in jobs.items()}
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
        self.assertEqual(self.outcome(answers, 2, time.monotonic() + self.SERVER_TIMEOUT),
                         (["installing package2"], 2))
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
        for index, answers in jobs.items():
            if index != waiting:
                self.assertEqual(self.outcome(answers, index, time.monotonic() + self.SERVER_TIMEOUT),
                                 ([f"installing package{index}"], index))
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
        self.server = self.enterContext(self.installation.serve(trace=self.TRACE, timeout=self.SERVER_TIMEOUT))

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
            self.assertEqual(self.outcome(answers, index, time.monotonic() + self.SERVER_TIMEOUT),
                             ([f"installing package{index}"], index))
            return COMMANDS.read_text().splitlines(), []
        GATED_AT.write_text(f"{command}\n")
        with closed_gate(GATE):
            self.assert_started(answers, self.start_installation(answers, index))
            eventually(lambda: self.assertEqual(count_lines(COMMANDS), command), timeout=REACHED_WITHIN)
            number = answers.connection.start("vxaAdminRexecServerStop", wire.string(f"job{index}"))
            self.assertIsNotNone(answers.of([number], time.monotonic() + DEADLINE), "the stop was not answered")
            stop = "[vxaAdmin___FunctionPackageInstallImpProcessFunc()] extHalt = true"
            eventually(lambda: self.assertIn(stop, self.job_lines(index)), timeout=DEADLINE)
        eventually(lambda: self.assertEqual(step_threads(self.server), []), timeout=self.SERVER_TIMEOUT)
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
    """The check of a big package's signature, meanwhile everyone else must still be served, even by a server that
    has one worker only."""

    # A file of holes, which takes no memory, and is hashed as any other: for longer than DEADLINE, on a worker.
    SIZE = 8 * 10**9
    DIGEST = bytes.fromhex("a4bbb6382b0d734da445a1542d8b18491435bde5b1e72b21b881eaf202be1b7a")  # of SIZE zero bytes

    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.prepare(self.installation)
        core = sorted(os.sched_getaffinity(0))[:1]
        self.server = self.enterContext(self.installation.serve(
            timeout=self.SERVER_TIMEOUT, preexec_fn=lambda: os.sched_setaffinity(0, core)))

    def start_checking(self, answers):
        """Starts the installation of a big package, shipped with the product. Gives the package, and the time of the
        start."""
        package = self.installation.directory / "res/packages/big.rpm"
        package.parent.mkdir(parents=True)
        package.touch()
        os.truncate(package, self.SIZE)
        parameters = {"fileName": "packages/big.rpm", "fileSize": 0, "initiator": "test",
                      "signature": self.signer.sign_digest(self.DIGEST), "product": "other"}
        start = time.monotonic()
        number = answers.connection.start("vxaAdminRexecServerStart", wire.string("job") + wire.store(
            {"command": "packageInstall", "parameters": parameters}))
        self.assert_started(answers, [number])
        return package, start

    def test_a_new_session_is_served_while_a_big_package_is_checked(self):
        _, start = self.start_checking(self.answers_of(self.connect()))
        times = []
        while not times or not INSTALLED.exists() and time.monotonic() < start + self.SERVER_TIMEOUT:
            times.append(self.time_of_a_new_session())
        installed = time.monotonic() - start
        longest = max(taken or DEADLINE for taken in times)
        print(f"\na package of {self.SIZE / 10**9:.0f} GB installed in {installed:.2f} s; meanwhile {len(times)} new "
              f"sessions, the first served in {times[0] or DEADLINE:.3f} s, the slowest in {longest:.3f} s",
              file=sys.stderr)
        self.assertLess(longest, DEADLINE)
        self.assertTrue(INSTALLED.exists(), "the package was not installed")

    def test_a_stop_during_the_check_ends_the_job_at_once_and_installs_nothing(self):
        answers = self.answers_of(self.connect())
        package, _ = self.start_checking(answers)
        start = time.monotonic()
        number = answers.connection.start("vxaAdminRexecServerStop", wire.string("job"))
        self.assertIsNotNone(answers.of([number], start + DEADLINE), "the stop was not answered")
        stopped = time.monotonic() - start
        eventually(lambda: self.assertEqual(step_threads(self.server), []), timeout=self.SERVER_TIMEOUT)
        print(f"\nstopped in {stopped:.3f} s during the check", file=sys.stderr)
        self.assertFalse(INSTALLED.exists())
        self.assertEqual(package.stat().st_size, self.SIZE, "the shipped package went")


for _count in WaitingInstallationsTest.ROWS:
    setattr(WaitingInstallationsTest, f"test_{_count}_waiting",
            lambda self, count=_count: self.assert_others_served_while_installations_wait(count))


if __name__ == "__main__":
    unittest.main()
