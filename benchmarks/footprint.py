"""Prints what an idle server takes, alone, with many idle TLS sessions and after bursts of large requests, beside the
targets."""
import contextlib
import resource
import time

from support.burst import burst, payloads, resident_bytes
from support.jobs import LINES, printing_command, read_jobs
from support.programs import share_of_a_core
from support.server import Installation

SESSIONS = 1000
IDLE_SECONDS = 5
BURST_SECONDS = 20
SETTLE_SECONDS = 10
JOB_CLIENTS = 4
JOB_ROUNDS = 3


def report(title, figure, target, unit):
    print(f"{title:<44}{f'{figure:.1f} {unit}':>10}{f'{target} {unit}':>26}" + ("" if figure <= target else "  missed"))


def report_idle_time(title, server):
    report(f"{title}, share of a core", 100 * share_of_a_core(server, IDLE_SECONDS), 1, "%")


def main():
    _, most = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (most, most))
    print(f"\n{'Footprint':<44}{'Ours':>10}{'Target':>26}")
    with Installation() as installation, contextlib.ExitStack() as sessions:
        installation.initialize()
        with installation.serve(timeout=600) as server:
            report_idle_time("Idle server", server)
            alone = resident_bytes(server)
            report("Idle server, resident", alone / 1e6, 20, "MB")

            for _ in range(SESSIONS):
                sessions.enter_context(installation.connect()).call("ipcVersion")
            report_idle_time(f"{SESSIONS:,} idle TLS sessions", server)
            report("Each of them, resident", (resident_bytes(server) - alone) / SESSIONS / 1024, 128, "KiB")
        report_bursts(installation)
        report_jobs(installation)


def report_bursts(installation):
    """Two bursts of large requests, each followed by a time without any."""
    sent = payloads()
    with installation.serve(timeout=600) as server:
        after = []
        for _ in range(2):
            end = time.monotonic() + BURST_SECONDS
            burst(installation, sent, lambda _: time.monotonic() < end)
            time.sleep(SETTLE_SECONDS)
            after.append(resident_bytes(server))
        report(f"Idle {SETTLE_SECONDS} s after a burst, resident", after[0] / 1e6, 48, "MB")
        report("A second burst adds", (after[1] - after[0]) / 1e6, 8, "MB")


def report_jobs(installation):
    """Rounds of remote jobs whose output is read as fast as it comes, each followed by a time without any."""
    with installation.serve(timeout=600) as server, printing_command():
        for round_number in range(1, JOB_ROUNDS + 1):
            started = time.monotonic()
            read_jobs(installation, JOB_CLIENTS)
            lines_a_second = JOB_CLIENTS * LINES / (time.monotonic() - started)
            time.sleep(SETTLE_SECONDS)
            title = f"Idle {SETTLE_SECONDS} s after {JOB_CLIENTS} jobs' output, round {round_number}"
            report(title, resident_bytes(server) / 1e6, 48, "MB")
        print(f"{'Their output in the last round, lines/s':<44}{f'{lines_a_second / 1000:.0f} k':>10}")


if __name__ == "__main__":
    main()
