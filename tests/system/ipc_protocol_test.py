"""The running server, as a client that knows only the protocol sees it."""
import shutil
import socket
import time
import unittest

from support import machine, wire
from support.server import Installation, ServerTestCase
from support.wire import ERROR, RESPONSE, Reader, buffer, frame, integer, request, string

MAX_FRAME_SIZE = 40_000_000


def setUpModule():
    unittest.enterModuleContext(machine.without_services())


class FramingTests:
    """For either transport."""

    def test_pipelined_requests_are_answered_in_order_with_their_numbers(self):
        numbers = [*range(-500, 497), 7, 2**63 - 1, -2**63]
        calls = [(number, "ipcVersion" if number % 3 else "noSuchFunction") for number in numbers]
        self.client.send(b"".join(frame(request(*call)) for call in calls))
        self.assertEqual([self.client.receive()[:2] for _ in calls],
                         [(RESPONSE if number % 3 else ERROR, number) for number in numbers])

    def test_frame_sent_byte_by_byte_with_a_padded_length(self):
        message = request(5, "ipcVersion")
        bystander = self.connect()
        for byte in b"\x08" + len(message).to_bytes(8, "big") + message:
            self.client.send(bytes([byte]))
            bystander.call("ipcVersion")  # gives the server the time to read that byte alone
        self.assertEqual(self.client.receive()[:2], (RESPONSE, 5))

    def test_frame_of_the_maximum_size(self):
        head = b"\x01\x00" + string("noSuchFunction")
        data = frame(head + buffer(bytes(MAX_FRAME_SIZE - 5 - len(head) - 5)))
        self.assertEqual(len(data), MAX_FRAME_SIZE)
        self.client.send(data)
        self.assertEqual(self.client.receive()[:2], (ERROR, 0))
        self.client.call("ipcVersion")

    def test_server_stops_with_sessions_open(self):
        self.client.call("ipcVersion")
        self.client.send(frame(request(0, "ipcVersion"))[:-3])
        self.server.terminate()
        self.assertTrue(self.client.is_closed_by_server())
        self.assertEqual(self.server.wait(), 0)


class TlsProtocolTest(FramingTests, ServerTestCase):
    @classmethod
    def setUpClass(cls):
        cls.original = cls.enterClassContext(Installation())
        cls.original.initialize()  # once, as keys take seconds to make

    def prepare(self, installation):
        shutil.copy(self.original.configuration_file, installation.configuration_file)
        shutil.copy(self.original.access_file, installation.access_file)


class TcpProtocolTest(FramingTests, ServerTestCase):
    def prepare(self, installation):
        installation.configure(identifier="the test's server")

    def test_exact_bytes_of_an_answer_and_an_error(self):
        self.client.send(b"\x01\x0f\x01\x00\x01\x0aipcVersion\x00")
        start = b"\x01\x08vornixad\x01\x15vornix administration\x01\x04\x01\x0e\x01\x0d"
        length = self.client.read(2)[1]
        answer = self.client.read(length)
        self.assertEqual(answer[:4 + len(start)], bytes([2, 0, 1, length - 4]) + start)
        wire.decode(answer[4 + len(start):], Reader.integer)

        self.client.send(frame(request(0, "noSuchFunction")))
        self.assertEqual(self.client.read(4), b"\x01\x02\x03\x00")
        self.client.call("ipcVersion")

    def test_built_in_functions(self):
        names, = wire.decode(self.client.call("ipcFunctionTable"), Reader.strings)
        self.assertEqual(names, sorted(names))
        self.assertEqual(self.client.call("ipcIdentifier"), wire.optional(string, "the test's server"))

        years = {time.gmtime().tm_year}
        now, offset, _ = wire.decode(self.client.call("ipcTime"), Reader.string, Reader.integer, Reader.integer)
        years.add(time.gmtime().tm_year)
        self.assertRegex(now, rf"^UTC.*({'|'.join(map(str, years))})")
        self.assertEqual(offset, time.localtime().tm_gmtoff)

        for name in ["ipcVersion", "ipcFunctionTable", "ipcIdentifier", "ipcTime"]:
            with self.subTest(name), self.assertRaises(wire.Failure):
                self.assertIn(name, names)
                self.client.call(name, b"\x00")

    def test_bad_input_ends_only_its_own_connection(self):
        cases = {
            "count byte 9": b"\x09",
            "count byte 255": b"\xff",
            "length of 2^63": b"\x08\x80" + bytes(7),
            "length of 2^63 - 1": b"\x08\x7f" + b"\xff" * 7,
            "one byte too large, and only announced": integer(MAX_FRAME_SIZE - 4),
            "empty message": frame(b""),
            "response": frame(b"\x02\x00\x00"),
            "error": frame(b"\x03\x00"),
            "notification": frame(b"\x04" + wire.identifier(wire.new_identifier()) + b"\x00"),
            "unknown type": frame(b"\x05"),
            "no fields": frame(b"\x01"),
            "number out of range": frame(request(2**63, "ipcVersion")),
            "empty name": frame(request(0, "")),
            "name not in camel case": frame(request(0, "ipc version")),
            "name longer than the message": frame(b"\x01\x00" + integer(2**40) + b"ipcVersion\x00"),
            "no payload field": frame(request(0, "ipcVersion")[:-1]),
            "payload cut short": frame(request(0, "ipcVersion", b"abc")[:-1]),
            "negative payload length": frame(b"\x01\x00" + string("ipcVersion") + integer(-1)),
            "trailing byte": frame(request(0, "ipcVersion") + b"\x00"),
        }
        for name, data in cases.items():
            with self.subTest(name), self.installation.connect() as offender:
                offender.send(data)
                self.assertTrue(offender.is_closed_by_server())
                self.client.call("ipcVersion")

    def test_client_that_has_closed_its_sending_side_gets_its_answer(self):
        with self.installation.connect() as client:
            number = client.start("ipcVersion")
            client.socket.shutdown(socket.SHUT_WR)
            self.assertEqual(client.receive()[:2], (RESPONSE, number))
            self.assertTrue(client.is_closed_by_server())


if __name__ == "__main__":
    unittest.main()
