"""The tests' own client, on a connection that one thread reads while another sends, as the waiting calls' tests read
their answers. A TLS connection takes one operation at a time: a send made while a read goes on can garble what is
sent, which the peer then refuses, or make the read end as if the peer had closed. So no two threads may be inside the
connection's socket at once, however the reads and the sends fall.
"""
import contextlib
import socket
import ssl
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

from support import wire
from support.programs import TIMEOUT

CHUNK = b"answer\n" * 6
CHUNKS = 200


class WatchedSocket(ssl.SSLSocket):
    """Counts the threads that are inside the socket at once."""

    def _watched(self, operation, *arguments):
        with self._watch:
            self._inside[threading.get_ident()] = self._inside.get(threading.get_ident(), 0) + 1
            self.most_inside = max(self.most_inside, len(self._inside))
        try:
            return operation(*arguments)
        finally:
            with self._watch:
                if left := self._inside.pop(threading.get_ident()) - 1:
                    self._inside[threading.get_ident()] = left

    def watch(self):
        self._watch, self._inside, self.most_inside = threading.Lock(), {}, 0

    def recv(self, *arguments):
        return self._watched(super().recv, *arguments)

    def recv_into(self, *arguments):
        return self._watched(super().recv_into, *arguments)

    def send(self, *arguments):
        return self._watched(super().send, *arguments)

    def sendall(self, *arguments):
        return self._watched(super().sendall, *arguments)


class Peer:
    """A TLS server on loopback for one connection, which reads CHUNKS chunks and sends as many: with `talking` in
    turns of one each, a millisecond apart, and else all of its own only once it has read all of the client's."""

    def __init__(self, directory, talking):
        self.key, self.certificate = directory / "key.pem", directory / "certificate.pem"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                        "-subj", "/CN=peer", "-days", "1", "-keyout", self.key, "-out", self.certificate],
                       check=True, capture_output=True, timeout=TIMEOUT)
        self.talking = talking
        self.received, self.ended = bytearray(), None
        self._listener = socket.create_server(("127.0.0.1", 0))
        self.address = self._listener.getsockname()
        self._thread = threading.Thread(target=self._serve)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *_):
        self._thread.join(TIMEOUT)
        self._listener.close()

    def client_context(self):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.check_hostname = False
        context.load_verify_locations(self.certificate)
        context.sslsocket_class = WatchedSocket
        return context

    def _serve(self):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self.certificate, self.key)
        self._listener.settimeout(TIMEOUT)
        try:
            with context.wrap_socket(self._listener.accept()[0], server_side=True) as connection:
                connection.settimeout(0.001 if self.talking else TIMEOUT)
                for _ in range(CHUNKS if self.talking else 0):
                    connection.sendall(CHUNK)
                    self._read(connection)
                while len(self.received) < CHUNKS * len(CHUNK):
                    self._read(connection)
                for _ in range(0 if self.talking else CHUNKS):
                    connection.sendall(CHUNK)
        except OSError as error:
            self.ended = repr(error)

    def _read(self, connection):
        with contextlib.suppress(TimeoutError, ssl.SSLWantReadError):
            if not (data := connection.recv(65536)):
                raise ConnectionError("the client closed")
            self.received += data


class ReadWhileSendingTest(unittest.TestCase):
    ROWS = {"the peer silent while the client sends": False, "the peer talking while the client sends": True}

    def test_a_read_and_sends_beside_it_take_their_turns_and_carry_what_was_sent(self):
        for name, talking in self.ROWS.items():
            with self.subTest(name):
                self.assert_turns_taken(talking)

    def assert_turns_taken(self, talking):
        directory = Path(self.enterContext(tempfile.TemporaryDirectory()))
        with Peer(directory, talking) as peer:
            with wire.Client(peer.address, peer.client_context()) as client:
                client.socket.watch()
                read = []
                reader = threading.Thread(target=lambda: read.append(client.read(CHUNKS * len(CHUNK))))
                reader.start()
                for _ in range(CHUNKS):
                    client.send(CHUNK)
                    time.sleep(0.0005)
                reader.join(TIMEOUT)
                most_inside = client.socket.most_inside
        self.assertEqual((most_inside, read, bytes(peer.received), peer.ended),
                         (1, [CHUNK * CHUNKS], CHUNK * CHUNKS, None))


if __name__ == "__main__":
    unittest.main()
