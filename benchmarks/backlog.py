"""Prints what a server holds for clients that do not keep up, and how fast a remote job's output comes, beside the
targets. VORNIXAD_BUILD_DIR chooses the build, so that two can be measured one after the other."""
import concurrent.futures
import contextlib
import time

from support import wire
from support.wire import identifier, string
from support.backlog import (HELD, call, concurrent_updates, held_reads, is_blocked_in_a_write, lines_to_the_end,
                             numbered_lines, start_update, time_to_be_served, update_outcome)
from support.burst import resident_bytes
from support.machine import script
from support.puppet import pull, serving_puppet
from support.server import Installation

FAST_LINES, FAST_CLIENTS = 60_000, 4  # 12 MB a job
UNREAD_LINES = 300_000  # 60 MB
HELD_READS = 100_000
ROUNDS = 3
UPLOAD = {"fileName": "demo.rpm", "fileSize": 10, "initiator": "test", "signature": "AAAA"}  # whose job waits
OBSERVERS = 100  # as many as a connection may start
UNREAD_CHANGES, UNREAD_PADDING = 200, 10_000  # a megabyte to the observers a change
FAST_CHANGES = 300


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


def observe_all(connection, channels):
    """Starts an observer of the fixture's status on each channel, without waiting."""
    connection.start_all("csipcModuleStatusStartObserve",
                         [identifier(channel) + string("puppet") for channel in channels])


def await_mood(connection, channels, mood):
    """Reads until each channel has had the notification of that mood. How many notifications came."""
    final, waiting, count = wire.integer(1) + wire.optional(wire.store, {"mood": mood}), set(channels), 0
    while waiting:
        if (message := connection.receive()).type == wire.NOTIFY:
            count += 1
            if message.payload == final:
                waiting.discard(message.key)
    return count


def report_unread_notifications():
    with Installation() as installation:
        installation.configure()
        with serving_puppet(installation) as server, installation.connect() as strings, \
                installation.connect() as silent, installation.connect() as witness:
            pull(strings, "Report", mood="calm")
            before = resident_bytes(server)
            observe_all(silent, [wire.new_identifier() for _ in range(OBSERVERS)])
            watched = wire.new_identifier()
            observe_all(witness, [watched])
            for change in range(UNREAD_CHANGES):
                pull(strings, "Report", mood=f"{change:06}" + "x" * UNREAD_PADDING)
            await_mood(witness, [watched], f"{UNREAD_CHANGES - 1:06}" + "x" * UNREAD_PADDING)
            time.sleep(1)  # for the other observers to send what they are going to
            report(f"{OBSERVERS} observers never read, {UNREAD_CHANGES} changes of 1 MB, grow by",
                   (resident_bytes(server) - before) / 1e6, 32, "MB")


def report_notification_rate():
    """The best of a few rounds, for a client that reads them as fast as they come."""
    with Installation() as installation:
        installation.configure()
        with serving_puppet(installation), installation.connect() as strings, installation.connect() as reader:
            channels = [wire.new_identifier() for _ in range(OBSERVERS)]
            observe_all(reader, channels)
            rates = []
            for turn in range(ROUNDS):
                start = time.monotonic()
                with concurrent.futures.ThreadPoolExecutor(1) as pool:
                    changes = pool.submit(lambda: [pull(strings, "Report", mood=f"{turn}.{change}")
                                                   for change in range(FAST_CHANGES)])
                    count = await_mood(reader, channels, f"{turn}.{FAST_CHANGES - 1}")
                    changes.result()
                rates.append(count / (time.monotonic() - start))
            report(f"Notifications to a client that reads, {OBSERVERS} observers", max(rates) / 1000, None, "k/s")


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
    report_unread_notifications()
    report_notification_rate()


if __name__ == "__main__":
    main()
