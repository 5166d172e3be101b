"""Prints what an idle server takes, alone and with many idle TLS sessions, beside the targets."""
import contextlib
import pathlib
import re
import resource

from support.programs import share_of_a_core
from support.server import Installation

SESSIONS = 1000
IDLE_SECONDS = 5


def resident_bytes(process):
    status = pathlib.Path(f"/proc/{process.pid}/status").read_text()
    return int(re.search(r"VmRSS:\s*(\d+) kB", status)[1]) * 1024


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


if __name__ == "__main__":
    main()
