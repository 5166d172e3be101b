"""Floods of connections that mean no good, during which the administrator must still be served."""
import contextlib
import ctypes
import itertools
import math
import multiprocessing
import os
import resource
import selectors
import socket
import ssl
import struct
import subprocess
import sys
import time
import unittest

from support import SANITIZED, store_text, wire
from support.programs import TIMEOUT
from support.server import ServerTestCase


def client_hello():
    """A client's first record, which the server answers with a signature."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname, context.verify_mode = False, ssl.CERT_NONE
    outgoing = ssl.MemoryBIO()
    client = context.wrap_bio(ssl.MemoryBIO(), outgoing)
    with contextlib.suppress(ssl.SSLWantReadError):
        client.do_handshake()
    return outgoing.read()


def hello_without_key_share():
    """A hello of TLS 1.3 alone that offers x25519 and P-256 but no key share, so that the server has to ask again for
    one. Its answer costs no signature."""

    def vector(size, body):
        return len(body).to_bytes(size, "big") + body

    def extension(kind, body):
        return struct.pack("!H", kind) + vector(2, body)

    extensions = b"".join([
        extension(0x2B, vector(1, b"\x03\x04")),  # supported_versions
        extension(0x0A, vector(2, b"\x00\x1d\x00\x17")),  # supported_groups
        extension(0x0D, vector(2, b"\x04\x03\x08\x04\x04\x01")),  # signature_algorithms
        extension(0x33, vector(2, b"")),  # key_share
    ])
    body = (b"\x03\x03" + os.urandom(32) + vector(1, os.urandom(32)) + vector(2, b"\x13\x01\x13\x02\x13\x03") +
            vector(1, b"\x00") + vector(2, extensions))
    return b"\x16\x03\x01" + vector(2, b"\x01" + vector(3, body))


def _set_network_namespace(namespace):
    if ctypes.CDLL(None, use_errno=True).setns(namespace.fileno(), 0x40000000):  # CLONE_NEWNET
        raise OSError(ctypes.get_errno(), "setns")


@contextlib.contextmanager
def network_namespace(name):
    """The calling thread in the network namespace that `ip netns` names so while the block lasts, or in its own if
    there is no name."""
    if not name:
        yield
        return
    with open("/proc/thread-self/ns/net") as home, open(f"/run/netns/{name}") as there:
        _set_network_namespace(there)
        try:
            yield
        finally:
            _set_network_namespace(home)


class Flood:
    """Connections from hostile addresses, taken in turn, that each send `opening` and then say nothing, each opened
    again as soon as the server drops it. With `churn`, each is also closed and opened again as soon as the server has
    answered, and `answers` counts those. It runs until `stop` is set."""

    SOURCES = ["127.0.0.2"]  # the administrator's is 127.0.0.1
    RAMP = 1.0  # seconds over which the connections first open, so that the listener's backlog takes them all in

    def __init__(self, address, count, opening=b"", churn=False, sources=None, namespace=None):
        self._address, self._opening, self._churn, self._namespace = address, opening, churn, namespace
        self._sources = itertools.cycle(sources or self.SOURCES)
        self._selector = selectors.DefaultSelector()
        self._reopen_at = []  # for those refused, so that a closed port does not make it spin
        self.answers = 0
        self._count, self._opened, self._start = count, 0, time.monotonic()

    def run(self, stop):
        with network_namespace(self._namespace):
            while not stop.is_set():
                self._open_those_due()
                while self._reopen_at and self._reopen_at[0] <= time.monotonic():
                    self._reopen_at.pop(0)
                    self._open()
                for key, _ in self._selector.select(0.01):
                    self._follow(key.fileobj, key.data)
        for key in list(self._selector.get_map().values()):
            key.fileobj.close()

    def _open_those_due(self):
        due = min(self._count, math.ceil(self._count * (time.monotonic() - self._start) / self.RAMP))
        for _ in range(self._opened, due):
            self._open()
        self._opened = max(self._opened, due)

    def _open(self):
        connection = socket.socket(socket.AF_INET6 if ":" in self._address[0] else socket.AF_INET)
        # A reset rather than a close, which would leave the port in TIME_WAIT.
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        # A link-local address names its interface after a "%".
        address, _, link = next(self._sources).partition("%")
        connection.bind((address, 0, 0, socket.if_nametoindex(link)) if link else (address, 0))
        connection.setblocking(False)
        connection.connect_ex(self._address)
        self._selector.register(connection, selectors.EVENT_WRITE, "connecting")

    def _follow(self, connection, state):
        if state == "connecting" and not connection.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR):
            with contextlib.suppress(OSError):
                connection.send(self._opening)
            self._selector.modify(connection, selectors.EVENT_READ, "open")
            return
        refused = state == "connecting"
        if not refused:
            try:
                if connection.recv(65536):
                    if not self._churn:
                        return
                    self.answers += 1
            except OSError:
                pass
        self._selector.unregister(connection)
        connection.close()
        if refused:
            self._reopen_at.append(time.monotonic() + 0.1)
        else:
            self._open()


def _flood(stop, answers, arguments, options):
    flood = Flood(*arguments, **options)
    flood.run(stop)
    with answers.get_lock():
        answers.value += flood.answers


class Flooding:
    """The same flood in as many processes, while the block lasts, each from the one source or, with `addresses`, from
    so many of its own, or all from `sources`; `sources_of` gives a process's addresses in place of `sources`. `rate`
    is then the server's answers a second."""

    def __init__(self, processes, *arguments, addresses=0, sources=None, sources_of=None, **options):
        context = multiprocessing.get_context("fork")
        self._stop, self._answers = context.Event(), context.Value("q", 0)
        sources_of = sources_of or self.sources
        self._processes = [
            context.Process(target=_flood, args=(self._stop, self._answers, arguments,
                                                 {**options, "sources": sources or sources_of(process, addresses)}))
            for process in range(processes)]

    @staticmethod
    def sources(process, count):
        return [f"127.0.{10 + process}.{1 + address}" for address in range(count)]

    def __enter__(self):
        for process in self._processes:
            process.start()
        self._start = time.monotonic()
        return self

    def __exit__(self, *_):
        self._stop.set()
        for process in self._processes:
            process.join(TIMEOUT)
            process.kill()
        self.rate = self._answers.value / (time.monotonic() - self._start)


def as_remote_host(function, *arguments):
    """What the function gives, run in a process of its own at a real-time priority just above the lowest. The flood
    and the server share the test's cores with whatever else runs there, busy loops at the lowest real-time priority
    too; the administrator's host would not. A client of ordinary priority there gets a twentieth of a core, shared with
    the flood, and so sends its hello or answers the server's flight a second late, as a stalled handshake would."""
    context = multiprocessing.get_context("fork")
    reading, writing = context.Pipe(duplex=False)

    def run():
        with contextlib.suppress(PermissionError):
            os.sched_setscheduler(0, os.SCHED_RR, os.sched_param(os.sched_get_priority_min(os.SCHED_RR) + 1))
        writing.send(function(*arguments))

    process = context.Process(target=run)
    process.start()
    writing.close()
    try:
        assert reading.poll(TIMEOUT), "the administrator's client did not end"
        return reading.recv()  # an EOFError if it failed, whose trace it has printed
    finally:
        process.kill()
        process.join()


class FloodTestCase(ServerTestCase):
    """The administrator tries at each of TRIES seconds into a flood, and must be served within 5 s each time, and at
    once after it. LIMIT, if any, is the server's descriptor limit."""

    LIMIT = None
    TRIES = [2, 7, 12, 17, 22]  # across the handshake time-out and the stacks' looks around

    def prepare(self, installation):
        installation.initialize()

    def assert_served_throughout(self, name, processes, count, **flood):
        if self.LIMIT:
            hard = resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE)[1]
            resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE, (self.LIMIT, hard))
        with Flooding(processes, self.client.socket.getpeername(), count, **flood) as flooding:
            times = as_remote_host(self.tries_from, time.monotonic())
        shown = " ".join("-" if taken is None else f"{taken:.2f}" for taken, _ in times)
        connections = " ".join(str(count) for _, count in times)
        rate = f", {flooding.rate:.0f} hellos answered a second" if flood.get("churn") else ""
        print(f"\n{name}: the administrator was served in {shown} s, after {connections} connections{rate}",
              file=sys.stderr)
        for at, (taken, _) in zip(self.TRIES, times):
            self.assertLessEqual(taken or math.inf, 5, f"{name}: not served {at} s into the flood")
        served = as_remote_host(self.time_to_be_served, 0)[0]
        self.assertIsNotNone(served, f"{name}: not served at once after the flood")

    def tries_from(self, start):
        times = []
        for at in self.TRIES:
            time.sleep(max(0.0, start + at - time.monotonic()))
            times.append(self.time_to_be_served(within=5))
        return times

    def time_to_be_served(self, within):
        """In seconds, or None if not within so many, and the connections it took. It connects again 50 ms after every
        failure, but once at least, with a TLS context made before it first connects."""
        address = self.client.socket.getpeername()[:2]
        tls = self.installation.tls_context()
        start = time.monotonic()
        for connections in itertools.count(1):
            try:
                with wire.Client(address, tls, timeout=max(5.0, start + within - time.monotonic())) as client:
                    client.call("ipcVersion")
                    return time.monotonic() - start, connections
            except (OSError, ssl.SSLError):
                if time.monotonic() >= start + within:
                    return None, connections
                time.sleep(0.05)


class IdleFloodTest(FloodTestCase):
    """Connections that say nothing, at the shipped descriptor limit."""

    LIMIT = 256

    def test_the_administrator_gets_in_during_a_flood_of_idle_connections_and_at_once_after_it(self):
        self.assert_served_throughout("idle", 1, 276)


class ChurnFloodTest(FloodTestCase):
    """Each hello costs the server a signature, and the connections that ask for them are short-lived. The limit lets
    the server take in every one of them, so that none waits in the listener's backlog, where the kernel would drop the
    administrator's as readily as any."""

    LIMIT = 20000
    TRIES = [3, 9, 15]

    def test_the_administrator_gets_in_during_a_churn_of_hellos(self):
        # Enough that one worker would take longer than the administrator may wait; fewer where all else is slower.
        self.assert_served_throughout("churn", 10, 100 if SANITIZED else 150, opening=client_hello(), churn=True)


class FirstRecordFloodTest(FloodTestCase):
    """Connections that send a part of their first record, or the whole of it, and then nothing."""

    def test_the_administrator_gets_in_during_floods_of_first_records_at_a_low_descriptor_limit(self):
        self.LIMIT, self.TRIES = 64, [2, 7, 12]  # across the first record's deadline, for two floods
        for name, opening in [("one byte", b"\x16"), ("hello", client_hello())]:
            with self.subTest(opening=name):
                self.assert_served_throughout(f"{name} at 64", 4, 80, opening=opening)

    def test_the_administrator_gets_in_during_a_flood_of_single_bytes_at_the_shipped_limit(self):
        self.LIMIT = 256
        self.assert_served_throughout("one byte at 256", 4, 80, opening=b"\x16")



class SpreadFlooding(FloodTestCase):
    """Four processes, each cycling over addresses of its own, which together could hold every place. A row gives the
    opening, the descriptor limit (None: the default), and each process's connections and addresses; at the larger
    limits the connections are a quarter of the places and 25 more, so that the listener's backlog is not overrun.
    A server lives a minute at most, so each row is a test of its own."""

    TRIES = [2, 8, 14, 20, 26]  # across the client's time to answer and the handshake's time-out
    ROWS = []

    @staticmethod
    def default_limit():
        # A sanitized server takes several times as long for each hello, so there the default is a lower one.
        return 4096 if SANITIZED else resource.getrlimit(resource.RLIMIT_NOFILE)[0]

    def places(self):
        return self.LIMIT // 4

    def flood(self, name, opening, limit, count, addresses):
        self.LIMIT = limit or self.default_limit()
        count = count or self.places() // 4 + 25
        self.assert_served_throughout(f"{name} at {limit or f'the default ({self.LIMIT})'}, {self.places()} places, "
                                      f"4 × {count} from 4 × {addresses}", 4, count, opening=opening,
                                      addresses=addresses)

    @classmethod
    def add_rows(cls):
        for row in cls.ROWS:
            setattr(cls, f"test_{row[0].replace(' ', '_')}_at_{row[2] or 'the_default'}",
                    lambda self, row=row: self.flood(*row))


class SpreadFloodTest(SpreadFlooding):
    ROWS = [
        ("no key share", hello_without_key_share(), 64, 20, 4),
        ("no key share", hello_without_key_share(), 256, 70, 8),
        ("no key share", hello_without_key_share(), 1024, None, 8),
        ("no key share", hello_without_key_share(), None, None, 8),
        ("hello", client_hello(), 256, 80, 8),
        ("hello", client_hello(), 1024, None, 8),
        ("hello", client_hello(), None, None, 8),
        ("one byte", b"\x16", 64, 80, 4),
        ("one byte", b"\x16", 1024, None, 4),
        ("silent", b"", 64, 20, 250),
    ]


class ManyPlacesFloodTest(SpreadFlooding):
    """As many places as the descriptor limit leaves room for, as a host whose limit is high has by default: hellos
    enough to keep the workers busy for longer than the administrator may wait."""

    ROWS = [("hello", client_hello(), None, None, 8)]

    def places(self):
        return self.default_limit() * 3 // 4

    def prepare(self, installation):
        super().prepare(installation)
        configuration = store_text.load(installation.configuration_file)
        stack = next(record for record in configuration["objects"].values() if record["sort"] == "INS_STACK")
        stack["config"]["maxPendingHandshakes"] = str(self.places())
        installation.configuration_file.write_text(store_text.dumps(configuration))


SpreadFloodTest.add_rows()
ManyPlacesFloodTest.add_rows()


class OneAddressFloodTest(FloodTestCase):
    """Connections from one address that each send their opening and then say nothing, cycled as fast as the server
    lets them go. From the administrator's own address, it cannot be told from them until its hello has come whole. A
    row gives the opening, the address, the descriptor limit and the connections."""

    ROWS = [
        ("silent", b"", "127.0.0.1", 64, 20),
        ("silent", b"", "127.0.0.1", 256, 70),
        ("one byte", b"\x16", "127.0.0.1", 64, 20),
        ("no key share", hello_without_key_share(), "127.0.0.1", 64, 20),
        ("silent", b"", "127.0.0.2", 256, 70),
    ]

    def flood(self, name, opening, address, limit, count):
        self.LIMIT = limit
        self.assert_served_throughout(f"{name} at {limit}, {count} from {address}", 1, count, opening=opening,
                                      sources=[address])


class ManySourcesFlooding(FloodTestCase):
    """At 64 descriptors, 16 places, floods from as many sources as there are places or more, each of which holds a
    place at most, while the administrator keeps connecting again. A row gives the opening, the processes, each one's
    connections and its addresses."""

    LIMIT = 64
    TRIES = [3, 9, 15, 21, 27]  # across the client's time to answer, the handshake's time-out and a source's memory
    ROWS = []

    def flood(self, name, opening, processes, count, addresses):
        self.assert_served_throughout(f"{name} at 64, {processes} × {count} from {processes} × {addresses}",
                                      processes, count, opening=opening, addresses=addresses,
                                      sources_of=self.sources)

    @classmethod
    def add_rows(cls):
        for row in cls.ROWS:
            setattr(cls, f"test_{row[0].replace(' ', '_')}_from_{row[2]}_x_{row[4]}_sources",
                    lambda self, row=row: self.flood(*row))


class ManySourcesFloodTest(ManySourcesFlooding):
    """Each process from addresses of a /24 of its own."""

    ROWS = [
        ("no key share", hello_without_key_share(), 10, 8, 25),
        ("hello", client_hello(), 10, 8, 25),
        ("one byte", b"\x16", 10, 8, 25),
        ("no key share", hello_without_key_share(), 4, 20, 4),
    ]

    sources = staticmethod(Flooding.sources)


class WideSourcesFloodTest(ManySourcesFlooding):
    """Each process from addresses of a /16 of its own, one in each /24, so that each stalls alone on its network.
    Whole hellos, whose handshakes move for a second after their answer, leave the fewest stalled places to take."""

    ROWS = [("hello", client_hello(), 10, 8, 25)]

    @staticmethod
    def sources(process, count):
        return [f"127.{20 + process}.{network}.1" for network in range(count)]


class ManyNetworksFloodTest(ManySourcesFlooding):
    """Over IPv6, to a server on a unique local address, each process from /64s of a /48 that is not the server's."""

    ADDRESS = "fd00::1"
    ROWS = [("no key share", hello_without_key_share(), 4, 20, 16)]

    def prepare(self, installation):
        addresses = [self.ADDRESS, *(address for process in range(4) for address in self.sources(process, 16))]
        self.change_addresses("add", addresses)
        self.addCleanup(self.change_addresses, "del", addresses)
        installation.initialize("--address", self.ADDRESS)

    @staticmethod
    def change_addresses(change, addresses):
        commands = "".join(f"address {change} {address}/128 dev lo nodad\n" for address in addresses)
        subprocess.run(["ip", "-batch", "-"], input=commands, text=True, check=change == "add")

    @staticmethod
    def sources(process, count):
        return [f"fd00:1:0:{process * count + network:x}::1" for network in range(count)]


class OtherLinkFloodTest(FloodTestCase):
    """Over IPv6 to a server on a unique local address, from two links, each to a host of its own that has the same
    link-local addresses: the flood comes from one link, the administrator from the other."""

    ADDRESS = "fd00::1"
    LINKS = {"lla": "fe80::a", "llb": "fe80::b"}  # the server's end of each
    FLOOD = [f"fe80::{host:x}%lla1" for host in range(0x10, 0x18)]  # the administrator has them too

    def prepare(self, installation):
        subprocess.run(["ip", "address", "add", f"{self.ADDRESS}/128", "dev", "lo", "nodad"], check=True)
        self.addCleanup(subprocess.run, ["ip", "address", "del", f"{self.ADDRESS}/128", "dev", "lo"])
        for name, server in self.LINKS.items():
            here = [f"netns add {name}", f"link add {name}0 type veth peer name {name}1 netns {name}",
                    f"link set {name}0 up", f"address add {server}/64 dev {name}0 nodad"]
            there = [f"link set {name}1 up",
                     *(f"address add {host.split('%')[0]}/64 dev {name}1 nodad" for host in self.FLOOD),
                     f"route add {self.ADDRESS} via {server} dev {name}1"]
            self.addCleanup(subprocess.run, ["ip", "netns", "del", name])
            for options, commands in [([], here), (["-n", name], there)]:
                subprocess.run(["ip", *options, "-batch", "-"], input="".join(f"{c}\n" for c in commands), text=True,
                               check=True)
        installation.initialize("--address", self.ADDRESS)

    def time_to_be_served(self, within):
        with network_namespace("llb"):
            return super().time_to_be_served(within)

    def test_a_flood_of_hellos_on_one_link_keeps_no_client_of_another_out(self):
        self.LIMIT = 256
        self.assert_served_throughout("hello at 256 from another link, 4 × 20 from 8 addresses", 4, 20,
                                      opening=client_hello(), sources=self.FLOOD, namespace="lla")


ManySourcesFloodTest.add_rows()
WideSourcesFloodTest.add_rows()
ManyNetworksFloodTest.add_rows()

for _row in OneAddressFloodTest.ROWS:
    setattr(OneAddressFloodTest, f"test_{_row[0].replace(' ', '_')}_from_{_row[2].replace('.', '_')}_at_{_row[3]}",
            lambda self, row=_row: self.flood(*row))


if __name__ == "__main__":
    unittest.main()
