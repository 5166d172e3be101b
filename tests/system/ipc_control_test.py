"""The control functions, on a controllable in the running server."""
import sys
import time
import unittest

from support import SANITIZED, SANITIZER_ALLOCATOR_ENV, machine, wire
from support.burst import resident_bytes
from support.programs import eventually
from support.puppet import PuppetTestCase
from support.wire import ERROR, RESPONSE, Reader, identifier, integer, optional, store, string

ALL_FEATURES = "|".join(f"IPC_CONTROLLABLE_FEATURE_{name}" for name in ["STATE", "UPDATE", "TERMINATE", "REQUEST"])
END, UPDATE, STATE, TERMINATE = map(integer, range(4))
MAX_SESSIONS = 100  # control sessions of one connection, as docs/protocol.md gives it
MB = 1_000_000


def setUpModule():
    unittest.enterModuleContext(machine.without_services())


def start_payload(session, controllable):
    return integer(0) + identifier(session) + identifier(controllable)


class ControlTestCase(PuppetTestCase):
    def open(self, features=ALL_FEATURES):
        self.controllable = self.pull("Create", features=features)["identifier"]
        self.session = wire.new_identifier()
        return self.client.call("ipcControlStart", start_payload(self.session, self.controllable))

    def control(self, function, rest=b""):
        return self.client.call("ipcControl" + function, identifier(self.session) + rest)

    def ask_for(self, *flags):
        self.control("SetNotify", string("|".join(f"IPC_CONTROL_NOTIFY_FLAG_{flag}" for flag in flags)))

    def expect(self, *payloads):
        for payload in payloads:
            self.assertEqual(self.client.notification(), (self.session, payload))

    def send_request(self, name, body=b""):
        return self.client.start("ipcControlRequest", identifier(self.session) + string(name) + body)

    def sessions(self):
        return list(self.pull("Sessions").values())


class ControlTest(ControlTestCase):
    def test_a_session_from_start_to_stop(self):
        self.assertEqual(wire.decode(self.open("0x1f"), Reader.string, Reader.string), ["TEST_PUPPET", ALL_FEATURES])
        self.assertEqual(self.control("State"), store({}))

        self.ask_for("UPDATE", "STATE", "TERMINATE", "END", "UNKNOWN")
        self.assertFalse(self.client.notifications, "the answer comes first")
        self.expect(UPDATE, STATE + optional(store, None))
        self.pull("SetUpdated")
        self.expect(UPDATE)

        self.ask_for("STATE", "STATE_FULL", "TERMINATE", "END")
        self.pull("SetUpdated")
        self.pull("SetState", colour="red")
        self.expect(STATE + optional(store, {"colour": "red"}))

        self.control("Terminate")
        self.control("Terminate")
        self.expect(TERMINATE)
        self.pull("Halt")
        self.expect(END)
        self.assertEqual(self.control("State"), store({"colour": "red"}))

        self.control("Stop")
        self.assert_fails("ipcControlState", identifier(self.session))
        self.assertFalse(self.client.notifications)

    def test_requests_wait_for_the_owner_and_fail_at_its_end(self):
        self.open()
        first, second, unanswered = [self.send_request(*request) for request in
                                     [("first", b"\xff\x00"), ("SECOND", b""), ("third", b"")]]
        self.control("State")  # by now they are queued
        self.assertEqual([self.pull("Echo"), self.pull("Echo")], [{"name": "first"}, {"name": "SECOND"}])
        self.pull("Halt")
        late = self.send_request("late")
        self.assertEqual([self.client.receive() for _ in range(4)],
                         [(RESPONSE, first, b"\xff\x00"), (RESPONSE, second, b""), (ERROR, unanswered, None),
                          (ERROR, late, None)])
        self.assertEqual(self.pull("Echo"), {})

    def test_a_halted_controllable_has_no_backend_and_takes_no_session(self):
        self.open()
        self.assertEqual(self.pull("FindBackend", session=self.session), {}, "it belongs to another connection")
        self.assertEqual(self.client.call_store("puppetFindBackend", {"session": self.session}),
                         {"backend": "true", "sort": "TEST_PUPPET"})
        self.pull("Halt")
        self.assertEqual(self.client.call_store("puppetFindBackend", {"session": self.session}), {"backend": "false"})
        self.assertEqual(self.sessions(), [])
        self.assert_fails("ipcControlStart", start_payload(wire.new_identifier(), self.controllable))
        self.ask_for("END")
        self.expect(END)

    def test_a_session_identifier_is_taken_until_its_session_or_connection_ends(self):
        self.open()
        again = start_payload(self.session, self.controllable)
        other = self.connect()
        self.assert_fails("ipcControlStart", again)
        self.assert_fails("ipcControlStart", again, other)
        self.assert_fails("ipcControlStop", identifier(self.session), other)

        self.control("Stop")
        other.call("ipcControlStart", again)
        second, third = wire.new_identifier(), wire.new_identifier()
        self.client.call("ipcControlStart", start_payload(second, self.controllable))
        other.call("ipcControlStart", start_payload(third, self.controllable))
        self.assertEqual(self.sessions(), [self.session, second, third])

        other.close()
        eventually(lambda: self.assertEqual(self.sessions(), [second]))

    def test_a_connection_may_open_so_many_sessions_and_a_stop_makes_room_for_another(self):
        maximum = 100  # as docs/protocol.md gives it
        self.open()
        sessions = [self.session] + [wire.new_identifier() for _ in range(maximum)]
        numbers = self.client.start_all("ipcControlStart",
                                        [start_payload(session, self.controllable) for session in sessions[1:]])
        answers = [self.client.receive() for _ in numbers]
        self.assertEqual([answer.type for answer in answers], [wire.RESPONSE] * (maximum - 1) + [wire.ERROR])

        self.control("Stop")
        self.client.call("ipcControlStart", start_payload(sessions[-1], self.controllable))

    def test_a_connection_at_its_bound_of_waiting_requests_may_still_stop_its_session(self):
        maximum = 100  # requests outstanding on a connection, as docs/protocol.md gives it
        self.open()
        waiting = self.client.start_all("ipcControlRequest",
                                        [identifier(self.session) + string("held")] * maximum)
        self.control("Stop")  # refused as one request too many before
        self.pull("Halt")
        self.assertEqual([self.client.receive() for _ in waiting], [(ERROR, number, None) for number in waiting])

    def test_bad_payloads_fail_and_leave_the_session_open(self):
        self.open()
        session, fresh = identifier(self.session), start_payload(wire.new_identifier(), self.controllable)
        cases = [
            ("Start", integer(1) + fresh[1:]), ("Start", fresh[:35]), ("Start", fresh + b"\x00"),
            ("Start", start_payload(wire.new_identifier(), wire.new_identifier())),
            ("SetNotify", session), ("SetNotify", session + string("") + b"\x00"),
            ("State", b""), ("State", identifier("a" * 32)), ("State", session + b"\x00"),
            ("Terminate", session + b"\x00"),
            ("Request", session), ("Request", session + string("not a name")),
            ("Stop", session + b"\x00"),
        ]
        for function, payload in cases:
            with self.subTest(function=function, payload=payload):
                self.assert_fails("ipcControl" + function, payload)
        self.assertEqual(self.sessions(), [self.session])

    def test_missing_features_fail_and_are_not_notified(self):
        self.open(features="")
        for function, rest in [("State", b""), ("Terminate", b""), ("Request", string("name"))]:
            self.assert_fails("ipcControl" + function, identifier(self.session) + rest)
        self.ask_for("UPDATE", "STATE", "TERMINATE", "END")
        self.pull("Create", features="")
        self.expect(END)


class KeptForSessionsTest(ControlTestCase):
    """What the controllable's owner keeps for a session (a note that refers to its session, as a module's state of a
    client would) goes at the session's end, however it ends."""

    def prepare(self, installation):
        super().prepare(installation)
        installation.env.update(SANITIZER_ALLOCATOR_ENV)  # so that freed notes are not held back

    def start_with_note(self, connection, text="note"):
        session = wire.new_identifier()
        connection.call("ipcControlStart", start_payload(session, self.controllable))
        self.pull("Keep", session=session, text=text)
        return session

    def notes(self):
        return int(self.pull("CountObjects")["TEST_PUPPET_NOTE"])

    def test_a_session_lets_go_of_its_notes_at_its_end_and_the_others_keep_theirs_whole(self):
        def stopped(connection):
            connection.call("ipcControlStop", identifier(self.start_with_note(connection)))
            self.assertEqual(self.notes(), 1)

        def stopped_while_its_request_waits_on_the_owner(connection):  # the request holds the session
            session = self.start_with_note(connection)
            connection.start("ipcControlRequest", identifier(session) + string("held"))
            connection.call("ipcControlStop", identifier(session))
            self.assertEqual(self.notes(), 1)

        def closed_by_its_client(connection):
            self.start_with_note(connection)
            connection.close()

        def refused_at_its_bound_then_stopped_and_closed(connection):
            sessions = [self.start_with_note(connection) for _ in range(MAX_SESSIONS)]
            self.assertRaises(wire.Failure, connection.call, "ipcControlStart",
                              start_payload(wire.new_identifier(), self.controllable))
            connection.call("ipcControlStop", identifier(sessions[0]))
            self.assertEqual(self.notes(), MAX_SESSIONS)
            connection.close()

        self.open()
        whole = "".join(f"{line:07} kept whole\n" for line in range(50_000))
        self.pull("Keep", session=self.session, text=whole)
        for end in [stopped, stopped_while_its_request_waits_on_the_owner, closed_by_its_client,
                    refused_at_its_bound_then_stopped_and_closed]:
            with self.subTest(end.__name__):
                end(self.connect())
                eventually(lambda: self.assertEqual(self.notes(), 1))
        self.assertEqual(self.pull("Kept", session=self.session), {"text": whole})
        self.assertEqual(self.control("State"), store({}))

    def test_sessions_that_come_and_go_leave_nothing_of_their_notes(self):
        self.open()
        self.control("Stop")
        before, began = resident_bytes(self.server), time.monotonic()
        text = "n" * 16_000  # kept at four bytes a character
        for _ in range(1_000):
            self.client.call("ipcControlStop", identifier(self.start_with_note(self.client, text)))
        took, grown = time.monotonic() - began, resident_bytes(self.server) - before
        print(f"1,000 sessions with a note of 64 kB each, come and gone in {took:.2f} s: {self.notes()} notes kept,"
              f" resident +{grown / MB:.1f} MB", file=sys.stderr)
        self.assertEqual(self.notes(), 0)
        self.assertLess(grown, 16 * MB * (4 if SANITIZED else 1))


if __name__ == "__main__":
    unittest.main()
