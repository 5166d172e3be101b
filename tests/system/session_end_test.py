"""What a session holds goes at its end, even while one of its calls still waits on a command.

The commands wait on a gate: a file that the test holds locked until it lets them end.
"""
import collections
import contextlib
import os
import resource
import sys
import time
import unittest
from pathlib import Path

from support import wire
from support.machine import closed_gate, script
from support.programs import TIMEOUT, eventually
from support.server import ServerTestCase

GATE = Path("/tmp/session-end-gate")
COMMANDS = Path("/tmp/session-end-commands")  # the process id of each command that has reached the gate
# Every load of vxa_admin lists the units, so the listing waits only once the gate is there.
SYSTEMCTL = f"""if [ "$1" = list-unit-files ] && [ -e {GATE} ]; then
    echo $$ >>{COMMANDS}; flock -s -w {TIMEOUT} {GATE} true
fi
case $1 in
    list-unit-files) echo "sshd.service enabled" ;;
    status) echo "   Active: active (running) since Monday" ;;
esac"""
UPLOADS = 50  # of each session, half what it may start: each takes seven of the descriptors kept for jobs
READ_HELD = 2**62  # milliseconds for which a read of the first upload is held, as it has no output

# Sessions by their part, how many there are, whether a call of theirs waits on a command, and whether they close
# while it waits. Each holds its uploads, with a file and a lock on their directory each, and a read held on the
# first; a waiting call holds its command's pipe, and a thread.
SESSIONS = [
    ("ended", 15, True, True),  # with the live one, as many calls as run at once
    ("idle", 1, False, True),  # ended with nothing running
    ("live", 1, True, False),  # beside them, holding the same
]
# Of each kind of descriptor, whether a session keeps what it holds once it has ended, while its call still waits; and
# whether a live one does. An upload's job, and the read held on it, go with the upload.
RELEASED, KEPT = "released", "kept"
AT_THE_END = {
    # kind: (of an ended session, of a live one)
    "upload": (RELEASED, KEPT),
    "upload's lock": (RELEASED, KEPT),
    "connection": (RELEASED, KEPT),
    "waiting command": (KEPT, KEPT),  # until the command ends: the call runs on
}


def kind_of(link):
    if link.endswith(".rpm"):
        return "upload"
    if link.endswith("/vxadmin"):
        return "upload's lock"
    if link.startswith("socket:"):
        return "connection"
    if link.startswith("pipe:"):
        return "waiting command"
    return "other"


def upload(part, session, index):
    parameters = {"fileName": f"{part}{session}-{index}.rpm", "fileSize": 10, "initiator": "test",
                  "signature": "AAAA"}
    options = {"command": "packageInstall", "parameters": parameters, "requestTimeout": READ_HELD if index == 0 else 0}
    return wire.string(f"upload{index}") + wire.store(options)


def report(text):
    print(f"\n{text}", file=sys.stderr)


def waiting_commands():
    return len(COMMANDS.read_text().split())


class SessionEndTest(ServerTestCase):
    def prepare(self, installation):
        installation.configure()
        self.enterContext(script("systemctl", SYSTEMCTL))

    def descriptors(self):
        """How many the server has open, of each kind."""
        kinds = collections.Counter()
        directory = f"/proc/{self.server.pid}/fd"
        for name in os.listdir(directory):
            with contextlib.suppress(FileNotFoundError):  # closed meanwhile
                kinds[kind_of(os.readlink(f"{directory}/{name}"))] += 1
        return kinds

    def threads(self):
        return len(os.listdir(f"/proc/{self.server.pid}/task"))

    def start_holding(self, part, session, waits):
        """A new session with its uploads, its held read and perhaps a waiting call: the connection, and the numbers
        of the read and the call."""
        connection = self.installation.connect()
        self.addCleanup(connection.close)
        started = connection.start_all("vxaAdminRexecServerStart", [upload(part, session, i) for i in range(UPLOADS)])
        answers = [connection.receive() for _ in started]
        self.assertEqual({answer.type for answer in answers}, {wire.RESPONSE}, f"an upload of a session {part}")
        read = connection.start("vxaAdminRexecServerRead", wire.string("upload0"))
        call = connection.start("vxaAdminSshdState") if waits else None
        return connection, read, call

    def test_an_ended_session_lets_go_of_what_it_holds_while_its_call_waits(self):
        hard = resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE)[1]
        resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE, (min(hard, 20_000), hard))
        self.client.call("ipcVersion")  # once its connection is taken in
        idle_threads = self.threads()
        before = self.descriptors()
        COMMANDS.write_text("")
        with closed_gate(GATE):
            sessions = {part: [self.start_holding(part, index, waits) for index in range(count)]
                        for part, count, waits, _ in SESSIONS}
            calls = sum(count for _, count, waits, _ in SESSIONS if waits)
            eventually(lambda: self.assertEqual(waiting_commands(), calls))
            held = self.descriptors()
            start = time.monotonic()
            for part, _, _, closes in SESSIONS:
                for connection, _, _ in sessions[part] if closes else []:
                    connection.close()

            pipes = (held["waiting command"] - before["waiting command"]) // calls

            def held_by_one(kind, waits):
                return {"upload": UPLOADS, "upload's lock": UPLOADS, "connection": 1,
                        "waiting command": pipes if waits else 0}[kind]

            expected = {kind: sum(count * held_by_one(kind, waits) for _, count, waits, closes in SESSIONS
                                  if AT_THE_END[kind][0 if closes else 1] == KEPT) for kind in AT_THE_END}

            def ended_sessions_let_go():
                now = self.descriptors()
                for kind in AT_THE_END:
                    self.assertEqual(now[kind] - before[kind], expected[kind], kind)

            try:
                eventually(ended_sessions_let_go, timeout=60)
            finally:
                after, taken = self.descriptors(), time.monotonic() - start
                report(f"{calls} calls waiting, {sum(count for _, count, _, _ in SESSIONS)} sessions of {UPLOADS} "
                       f"uploads; descriptors by kind before, held, {taken:.2f} s after the closes: "
                       + "; ".join(f"{kind} {before[kind]} {held[kind]} {after[kind]}" for kind in AT_THE_END))
            still_waiting = waiting_commands()
        self.assertEqual(still_waiting, calls, "a command of an ended session's call was stopped")

        # Every call ends and its thread is freed; the live session's call is answered with its result, and its
        # channels serve it as before.
        connection, read, call = sessions["live"][0]
        stopped = connection.start("vxaAdminRexecServerStop", wire.string("upload0"))
        answers = {}
        while not {read, call, stopped} <= answers.keys():
            message = connection.receive()
            answers[message.key] = message
        self.assertEqual([answers[number].type for number in (read, call, stopped)], [wire.RESPONSE] * 3)
        self.assertEqual(wire.decode_store(answers[call].payload)["serviceState"],
                         "VXA_ADMIN_SERVICE_STATE_ENABLED|VXA_ADMIN_SERVICE_STATE_STARTED")
        eventually(lambda: self.assertEqual(self.descriptors()["upload"], before["upload"] + UPLOADS - 1))
        eventually(lambda: self.assertEqual(self.descriptors()["waiting command"], before["waiting command"]))
        eventually(lambda: self.assertLessEqual(self.threads(), idle_threads))


if __name__ == "__main__":
    unittest.main()
