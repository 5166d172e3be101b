"""The IPC protocol's encodings and a blocking client. It shares no code with the product, so each checks the other.

    client.call("ipcVersion")                          # the payload of the answer; raises Failure for an error
    client.call_store("vxaAdminSetHostname", {"newHostname": "a"})      # {"success": "true", ...}
    reader = Reader(client.call("csipcObjectStatus", string("server")))
"""
import collections
import secrets
import select
import socket
import ssl
import threading
import typing

from support.programs import TIMEOUT

REQUEST, RESPONSE, ERROR, NOTIFY = 1, 2, 3, 4


def boolean(value):
    return b"\x01" if value else b"\x00"


def integer(value):
    size = (abs(value).bit_length() + 7) // 8
    return bytes([size | (0x80 if value < 0 else 0)]) + abs(value).to_bytes(size, "big")


def string(text):
    if text.isascii():  # one byte a character, and fast for the long names that some tests send
        return integer(len(text)) + text.encode("ascii")
    chars = (bytes([code]) if code < 0x80 else (0x800000 | code).to_bytes(3, "big") for code in map(ord, text))
    return integer(len(text)) + b"".join(chars)


def strings(texts):
    return integer(len(texts)) + b"".join(map(string, texts))


def buffer(data):
    return integer(len(data)) + data


def new_identifier():
    return secrets.token_hex(16).upper()


def identifier(digits):
    return buffer(digits.encode("ascii"))


def optional(encode, value):
    return boolean(False) if value is None else boolean(True) + encode(value)


def store(entries):
    """Of a dict or a list. Values are texts, numbers, booleans, or again dicts and lists."""
    if isinstance(entries, list):
        width = len(str(len(entries) - 1))
        entries = {f"{index:0{width}}": value for index, value in enumerate(entries)}
    data = integer(len(entries))
    for address, value in entries.items():
        if isinstance(value, (dict, list)):
            data += string(address) + boolean(False) + optional(store, value)
        else:
            text = str(value).lower() if isinstance(value, bool) else str(value)
            data += string(address) + optional(string, text) + boolean(False)
    return data


def request(number, function, payload=b""):
    return bytes([REQUEST]) + integer(number) + string(function) + buffer(payload)


frame = buffer


class Reader:
    """Reads what the functions above write, and fails on anything else."""

    def __init__(self, data):
        self._data = data
        self._offset = 0

    def take(self, count):
        assert 0 <= count <= len(self._data) - self._offset, f"no {count} bytes at offset {self._offset}"
        self._offset += count
        return bytes(self._data[self._offset - count:self._offset])

    def expect_end(self):
        assert self._offset == len(self._data), f"{len(self._data) - self._offset} bytes are left over"

    def byte(self):
        return self.take(1)[0]

    def boolean(self):
        return {0: False, 1: True}[self.byte()]

    def integer(self):
        head = self.byte()
        magnitude = int.from_bytes(self.take(head & 0x7F), "big")
        return -magnitude if head & 0x80 else magnitude

    def char(self):
        head = self.byte()
        return chr(head if head < 0x80 else (head & 0x1F) << 16 | int.from_bytes(self.take(2), "big"))

    def string(self):
        return "".join(self.char() for _ in range(self.integer()))

    def strings(self):
        return [self.string() for _ in range(self.integer())]

    def buffer(self):
        return self.take(self.integer())

    def identifier(self):
        return self.buffer().decode("ascii")

    def optional(self, read):
        return read() if self.boolean() else None

    def store(self):
        """A dict of texts and dicts."""
        entries = {}
        for _ in range(self.integer()):
            address, text, nested = self.string(), self.optional(self.string), self.optional(self.store)
            entries[address] = text if nested is None else nested
        return entries


def decode(data, *readers):
    """The values that make up all of the data: `name, count = decode(data, Reader.string, Reader.integer)`."""
    reader = Reader(data)
    values = [read(reader) for read in readers]
    reader.expect_end()
    return values


def decode_store(data):
    return decode(data, Reader.store)[0]


class Message(typing.NamedTuple):
    """From a server. The key is a request number, or a notification's channel; an error has no payload."""
    type: int
    key: int | str
    payload: bytes | None = None

    @classmethod
    def parse(cls, data):
        fields = {RESPONSE: (Reader.integer, Reader.buffer), ERROR: (Reader.integer,),
                  NOTIFY: (Reader.identifier, Reader.buffer)}
        return cls(*decode(data, Reader.byte, *fields[data[0]]))


class Failure(Exception):
    """The server answered a call with an error."""


class Client:
    """One connection. Reading from a closed one raises a ConnectionError; waiting too long, a TimeoutError."""

    def __init__(self, address, tls=None, timeout=TIMEOUT):
        self.socket = socket.create_connection(address, timeout)
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        if tls:
            self.socket = tls.wrap_socket(self.socket, server_hostname=address[0])
        self.notifications = collections.deque()  # those that arrived while a call was waiting
        self._received = bytearray()  # read from the socket and not yet taken
        # One thread may read while another sends. A TLS connection takes one call at a time: a send made while a read
        # goes on can garble the record sent, which the server refuses and closes on, or make the read see an end that
        # the server never sent. So each call goes through the lock and does only what it can at once, and waits for
        # the socket outside it.
        self._lock = threading.Lock()
        self._next_number = 0

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        self.socket.close()

    def send(self, data):
        data = memoryview(data)
        while data:
            data = data[self._at_once(lambda: self.socket.send(data), reading=False):]

    def read(self, count):
        while len(self._received) < count:
            if not self._receive_some():
                raise ConnectionError("the server has closed the connection")
        data = bytes(self._received[:count])
        del self._received[:count]
        return data

    def _receive_some(self):
        """Waits for bytes, within the socket's timeout, and keeps them; false if the server has closed instead."""
        data = self._at_once(lambda: self.socket.recv(65536), reading=True)
        self._received += data
        return bool(data)

    def _at_once(self, operation, reading):
        """What the operation gives once it can go on without a wait; `reading` says which way a plain socket waits."""
        while True:
            with self._lock:
                timeout = self.socket.gettimeout()
                self.socket.settimeout(0)
                try:
                    return operation()
                except ssl.SSLWantReadError:
                    waits_to_read = True
                except ssl.SSLWantWriteError:
                    waits_to_read = False
                except BlockingIOError:
                    waits_to_read = reading
                finally:
                    self.socket.settimeout(timeout)
            # poll, as select takes no descriptor past 1023, and tests hold hundreds of connections.
            waiting = select.poll()
            waiting.register(self.socket, select.POLLIN if waits_to_read else select.POLLOUT)
            if not waiting.poll(None if timeout is None else timeout * 1000):
                raise TimeoutError("the socket did not become ready in time")

    def receive(self):
        length = int.from_bytes(self.read(self.read(1)[0]), "big")
        return Message.parse(self.read(length))

    def is_closed_by_server(self):
        """Waits for the server's next move: true if that is to close, false if it is to send."""
        try:
            return not self._received and not self._receive_some()
        except ConnectionError:
            return True

    def start(self, function, payload=b""):
        """Sends a request without waiting, and gives its number."""
        number = self._next_number
        self._next_number += 1
        self.send(frame(request(number, function, payload)))
        return number

    def start_all(self, function, payloads):
        """Sends the requests at once, without waiting, and gives their numbers."""
        numbers = range(self._next_number, self._next_number + len(payloads))
        self._next_number += len(payloads)
        self.send(b"".join(frame(request(number, function, payload)) for number, payload in zip(numbers, payloads)))
        return numbers

    def call(self, function, payload=b""):
        number = self.start(function, payload)
        while (message := self.receive()).type == NOTIFY:
            self.notifications.append(message)
        assert message.key == number, f"request {number} got {message}"
        if message.type == ERROR:
            raise Failure(function)
        return message.payload

    def call_store(self, function, entries=None):
        """For a function that answers with a store, and takes one or nothing."""
        return decode_store(self.call(function, b"" if entries is None else store(entries)))

    def notification(self):
        """The next one, as its channel and its payload."""
        message = self.notifications.popleft() if self.notifications else self.receive()
        assert message.type == NOTIFY, f"{message} is no notification"
        return message.key, message.payload
