"""Running the built programs. Nothing here waits longer than TIMEOUT, or leaves a process behind."""
import contextlib
import os
import pathlib
import subprocess
import threading
import time

from support import HOST

# Seconds. Beside real-time work on every core the test and its programs get a twentieth of a core, and a host tool
# that takes 3 s alone takes a minute.
TIMEOUT = 600


def _options(env, overrides):
    environment = {name: str(value) for name, value in {**os.environ, **(env or {})}.items()}
    return {"env": environment, "encoding": "utf-8", "stdin": subprocess.DEVNULL,
            "stdout": subprocess.PIPE, "stderr": subprocess.PIPE, **overrides}


def run(program, *arguments, env=None, **options):
    """Runs a program to its end and returns the CompletedProcess, with its output as text.

    `env` adds to the test's environment; other options are those of `subprocess.Popen`.
    """
    return subprocess.run([program, *map(str, arguments)], timeout=TIMEOUT, check=False, **_options(env, options))


@contextlib.contextmanager
def running(program, *arguments, env=None, timeout=TIMEOUT, **options):
    """Like `run`, but gives the live Popen. The process is killed when the block ends or the time is up."""
    with subprocess.Popen([program, *map(str, arguments)], **_options(env, options)) as process:
        watchdog = threading.Timer(timeout, process.kill)
        watchdog.start()
        try:
            yield process
        finally:
            watchdog.cancel()
            process.kill()


def run_host(*arguments, **options):
    return run(HOST, *arguments, **options)


def running_host(*arguments, **options):
    return running(HOST, *arguments, **options)


def read_until(stream, text):
    """The lines of a running program's output, up to and including the first one that contains the text."""
    lines = []
    for line in stream:
        lines.append(line.rstrip("\n"))
        if text in line:
            return lines
    raise AssertionError(f"the output ended without {text!r}: {lines}")


def eventually(check, timeout=TIMEOUT):
    """Repeats the check until its assertions hold. It is for changes that nothing announces."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with contextlib.suppress(AssertionError):
            return check()
        time.sleep(0.02)
    return check()


def signal_once_waiting(process, number):
    """Sends the signal once the program's main thread sleeps in a wait. The thread sanitizer puts off a signal that
    reaches a running thread until that thread next leaves one of the calls that it watches, and a wait that began
    in between delays it by as long as the wait lasts."""

    def main_thread_waits():
        with open(f"/proc/{process.pid}/wchan") as wchan:
            assert "futex" in wchan.read(), "the main thread is not waiting"

    eventually(main_thread_waits)
    process.send_signal(number)


def descriptors(process):
    """The numbers of those that it has open."""
    return {int(name) for name in os.listdir(f"/proc/{process.pid}/fd")}


def share_of_a_core(process, seconds):
    """How much of the next so many seconds its threads spend running."""
    def used():
        fields = pathlib.Path(f"/proc/{process.pid}/stat").read_text().rpartition(")")[2].split()
        user, system = map(int, fields[11:13])
        return (user + system) / os.sysconf("SC_CLK_TCK")

    before = used()
    time.sleep(seconds)
    return (used() - before) / seconds
