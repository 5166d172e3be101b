"""Loads that a server must not queue without a bound: a remote job's output that a client takes slowly or never, and
requests that a client leaves waiting.

    with script("systemctl", numbered_lines(60_000, exit_status=3, pid_file=path)): ...
"""
import concurrent.futures
import pathlib
import re
import time

from support import wire

LINE_DIGITS, LINE_PADDING = 8, 192  # with its line feed, a line has 201 bytes
UPDATE_COMMAND = "systemctl start vornixad-update"
HELD = 2**63 - 1  # a request time-out that holds each read until the job ends
# A line as a String of the protocol: the count, 200 in one byte, then one byte a character.
_ENCODED_LINE = re.compile(rb"\x01\xc8(\d{%d})x{%d}" % (LINE_DIGITS, LINE_PADDING))


def numbered_lines(count, exit_status, pid_file=None):
    """The body of a stand-in that prints the lines 0, 1, ... of 201 bytes each, as fast as it can, and exits. With a
    `pid_file` it first writes its process id there."""
    announce = f"echo $$ >{pid_file}; " if pid_file else ""
    return (f"{announce}exec awk 'BEGIN {{ pad = sprintf(\"%{LINE_PADDING}s\", \"\"); gsub(/ /, \"x\", pad); "
            f"for (i = 0; i < {count}; i++) printf \"%0{LINE_DIGITS}d%s\\n\", i, pad; exit {exit_status} }}'")


def one_long_line(count, exit_status, pid_file):
    """The body of a stand-in that writes its process id to `pid_file`, then prints so many x, a multiple of 1,000,
    and no newline, as fast as it can, and exits."""
    return (f"echo $$ >{pid_file}; exec awk 'BEGIN {{ run = sprintf(\"%1000s\", \"\"); gsub(/ /, \"x\", run); "
            f"for (i = 0; i < {count // 1000}; i++) printf \"%s\", run; exit {exit_status} }}'")


def call(connection, verb, payload=b"", channel="job"):
    return connection.call("vxaAdminRexecServer" + verb, wire.string(channel) + payload)


def start_update(connection, **options):
    call(connection, "Start", wire.store({"command": "systemUpdate", **options}))


def update_outcome(connection, channel="job"):
    """Reads a job of `numbered_lines` to its end, as fast as it can: whether the first line was the update's command,
    the numbers of the other lines in the order read, and the exit value. Lines of any other form are not counted."""
    numbers, first = [], None
    while True:
        payload = call(connection, "Read", channel=channel)
        if b"exitValue" in payload:
            return first, numbers, int(wire.decode_store(payload)["exitValue"])
        if payload and first is None:
            first = UPDATE_COMMAND.encode() in payload
        numbers += map(int, _ENCODED_LINE.findall(payload))


def long_line_outcome(connection):
    """Reads a job of `one_long_line` to its end, as fast as it can: how many x came, in runs as long as the lines
    that held them, and the exit value."""
    characters = 0
    while b"exitValue" not in (payload := call(connection, "Read")):
        characters += sum(map(len, re.findall(rb"x{1000,}", payload)))
    return characters, int(wire.decode_store(payload)["exitValue"])


def lines_to_the_end(connection):
    """Reads a job of `numbered_lines` to its end, as fast as it can, and counts its lines; faster than
    `update_outcome`, which checks them too."""
    lines = 0
    while b"exitValue" not in (payload := call(connection, "Read")):
        lines += payload.count(b"x" * LINE_PADDING)
    return lines


def concurrent_updates(installation, clients, read=update_outcome):
    """Each client starts an update and reads it to its end with `read`, at the same time. What each read gave."""
    def client(_):
        with installation.connect() as connection:
            start_update(connection)
            return read(connection)

    with concurrent.futures.ThreadPoolExecutor(clients) as pool:
        return list(pool.map(client, range(clients)))


def is_blocked_in_a_write(pid):
    """Whether the process waits on a full pipe. Raises FileNotFoundError once it has ended."""
    return "pipe_write" in pathlib.Path(f"/proc/{pid}/wchan").read_text()


def held_reads(connection, count, channel="job", padding=0):
    """Sends so many reads at once, each with `padding` bytes after the channel's name, which a read ignores. Their
    numbers."""
    return connection.start_all("vxaAdminRexecServerRead", [wire.string(channel) + bytes(padding)] * count)


def refused(connection, count):
    """The numbers of the next so many messages, which must be errors."""
    messages = [connection.receive() for _ in range(count)]
    assert all(message.type == wire.ERROR for message in messages), messages
    return [message.key for message in messages]


def time_to_be_served(installation):
    """In seconds, for a new client's first call."""
    start = time.monotonic()
    with installation.connect() as connection:
        connection.call("ipcVersion")
    return time.monotonic() - start
