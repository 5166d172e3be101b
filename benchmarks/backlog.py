"""Prints what a server holds for clients that do not keep up, and how fast a remote job's output comes, beside the
targets. VORNIXAD_BUILD_DIR chooses the build, so that two can be measured one after the other."""
import contextlib
import time

from support import wire
from support.backlog import (HELD, call, concurrent_updates, held_reads, is_blocked_in_a_write, lines_to_the_end,
                             numbered_lines, start_update, time_to_be_served, update_outcome)
from support.burst import resident_bytes
from support.machine import script
from support.server import Installation

FAST_LINES, FAST_CLIENTS = 60_000, 4  # 12 MB a job
UNREAD_LINES = 300_000  # 60 MB
HELD_READS = 100_000
ROUNDS = 3
UPLOAD = {"fileName": "demo.rpm", "fileSize": 10, "initiator": "test", "signature": "AAAA"}  # whose job waits


def report(title, figure, target, unit):
    """A target of None means: as fast as the build before, measured beside it."""
    shown = "as before" if target is None else f"under {target:,} {unit}"
    print(f"{title:<50}{f'{figure:,.1f} {unit}':>16}{shown:>24}" + ("" if target is None or figure <= target else
                                                                      "  missed"))


@contextlib.contextmanager
def serving():
    with Installation() as installation:
        installation.configure()
        with installation.serve(timeout=900) as server, installation.connect() as client:
            yield installation, server, client


def report_output_speed():
    """The best of a few rounds, for a client that reads as fast as it can."""
    with serving() as (installation, _, client), script("systemctl", numbered_lines(FAST_LINES, 3)):
        rates = []
        for _ in range(ROUNDS):
            start = time.monotonic()
            start_update(client)
            rates.append(lines_to_the_end(client) / (time.monotonic() - start))
            call(client, "Stop")
        report("One job's output, read as fast as it comes", max(rates) / 1000, None, "k lines/s")


def report_fast_readers():
    with serving() as (installation, server, _), script("systemctl", numbered_lines(FAST_LINES, 3)):
        start = time.monotonic()
        lines = sum(concurrent_updates(installation, FAST_CLIENTS, lines_to_the_end))
        seconds = time.monotonic() - start
        whole = "" if lines == FAST_CLIENTS * FAST_LINES else ", NOT WHOLE"
        report(f"{FAST_CLIENTS} jobs of 12 MB read at once{whole}, peak", resident_bytes(server, "VmHWM") / 1e6, 160,
               "MB")
        report("  their output", lines / seconds / 1000, None, "k lines/s")


def report_unread_job():
    with serving() as (installation, server, client):
        pid_file = installation.directory / "pid"
        with script("systemctl", numbered_lines(UNREAD_LINES, 3, pid_file=pid_file)):
            before = resident_bytes(server)
            start_update(client)
            while not (pid_file.exists() and pid_file.read_text().endswith("\n")):
                time.sleep(0.05)
            with contextlib.suppress(FileNotFoundError):  # without a bound, the command runs to its end
                while not is_blocked_in_a_write(int(pid_file.read_text())):
                    time.sleep(0.05)
            time.sleep(1)  # for the server to take what it is going to
            held = resident_bytes(server) - before
            _, numbers, _ = update_outcome(client)
        whole = numbers == list(range(UNREAD_LINES))
        report(f"A job of 60 MB that is not read{'' if whole else ', NOT WHOLE LATER'}, grows by", held / 1e6, 32,
               "MB")


def report_held_reads():
    with serving() as (installation, server, client):
        before = resident_bytes(server)
        options = {"command": "packageInstall", "parameters": UPLOAD, "requestTimeout": HELD}
        client.call("vxaAdminRexecServerStart", wire.string("job") + wire.store(options))
        held_reads(client, HELD_READS)
        while unread_by_server(client):
            time.sleep(0.05)
        served = time_to_be_served(installation)
        report(f"{HELD_READS:,} held reads from one client, grow by", (resident_bytes(server) - before) / 1e6, 32,
               "MB")
        report("  meanwhile another client is served in", served, 5, "s")


def unread_by_server(client):
    """How many of the client's bytes wait in the server's socket."""
    port = client.socket.getsockname()[1]
    for line in open("/proc/net/tcp").readlines()[1:]:
        fields = line.split()
        if int(fields[2].split(":")[1], 16) == port:
            return int(fields[4].split(":")[1], 16)
    return 0


def main():
    print(f"\n{'Backlog':<50}{'Ours':>16}{'Target':>24}")
    report_output_speed()
    report_fast_readers()
    report_unread_job()
    report_held_reads()


if __name__ == "__main__":
    main()
