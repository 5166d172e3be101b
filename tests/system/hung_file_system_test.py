"""A path whose file system does not answer, as that of a hung network mount: the call that measures it waits, and
nothing else does, not even the server's stop.

The test is that file system's daemon. It mounts it through the kernel's FUSE device, answers the kernel's greeting,
and from then on reads requests and answers none. Whoever asks the file system waits in the kernel, where no signal but
a fatal one reaches it, until the daemon's device is closed.
"""
import contextlib
import ctypes
import os
import select
import struct
import subprocess
import sys
import time
import unittest
from pathlib import Path

from support import SANITIZED, wire
from support.machine import small_file_system, without_services
from waiting_calls_test import DEADLINE, TRIES, FewCoresTestCase

FUSE_DEVICE = "/dev/fuse"
# Seconds within which SIGTERM must end the server. Alone it stops in a fraction of one; beside busy loops, in a few.
STOP_BOUND = 120 if SANITIZED else 60
# Seconds for which the call on the hung file system must stay unanswered, as its file system does not answer.
HOLD = 2.0

_libc = ctypes.CDLL(None, use_errno=True)
_HEADER = struct.Struct("<IIQQIIIHH")  # of each request: length, opcode, unique, node, uid, gid, pid
_REPLY_HEADER = struct.Struct("<IiQ")  # length, error, unique
_INIT = 26
_STATFS = 17
# Version 7.31, no features, writes of one page; the reserved words follow.
_INIT_REPLY = struct.pack("<IIIIHHIIHHII", 7, 31, 0, 0, 0, 0, 4096, 1, 0, 0, 0, 0) + bytes(24)
_MS_NOSUID, _MS_NODEV, _MNT_DETACH = 2, 4, 2


class HungFileSystem:
    """Mounted at the path until the block ends, which lets every request that waits on it fail."""

    def __init__(self, path):
        self.path = Path(path)

    def __enter__(self):
        with contextlib.ExitStack() as undo:
            self.path.mkdir()
            undo.callback(self.path.rmdir)
            self.device = os.open(FUSE_DEVICE, os.O_RDWR | os.O_CLOEXEC)
            self.mounted = False
            undo.callback(self._close)
            options = f"fd={self.device},rootmode=40000,user_id=0,group_id=0".encode()
            if _libc.mount(b"hung", bytes(self.path), b"fuse.hung", _MS_NOSUID | _MS_NODEV, options) != 0:
                raise OSError(ctypes.get_errno(), "cannot mount", str(self.path))
            self.mounted = True
            opcode, unique = self._read()
            assert opcode == _INIT, opcode
            os.write(self.device, _REPLY_HEADER.pack(_REPLY_HEADER.size + len(_INIT_REPLY), 0, unique) + _INIT_REPLY)
            self._undo = undo.pop_all()
        return self

    def __exit__(self, *_):
        self._undo.close()

    def _close(self):
        # No thread reads the device, so closing it ends the connection, and each waiting request fails.
        os.close(self.device)
        if self.mounted and _libc.umount2(bytes(self.path), _MNT_DETACH) != 0:
            raise OSError(ctypes.get_errno(), "cannot unmount", str(self.path))

    def _read(self):
        opcode, unique = _HEADER.unpack_from(os.read(self.device, (1 << 20) + 4096))[1:3]
        return opcode, unique

    def await_statfs(self, timeout):
        """Whether someone asked for the file system's statistics within the time, which is then never answered."""
        deadline = time.monotonic() + timeout
        while select.select([self.device], [], [], max(0.0, deadline - time.monotonic()))[0]:
            if self._read()[0] == _STATFS:
                return True
        return False


def statistics(path):
    """As the kernel tells them to the test."""
    measured = os.statvfs(path)
    return {"path": path, "total": str(measured.f_frsize * measured.f_blocks),
            "free": str(measured.f_frsize * measured.f_bfree)}


# Each kind of path gives the path, the hung file system if it is on one, and the answer that it must get, where None
# is an error.
@contextlib.contextmanager
def answering():
    """A small file system with a file in it, under a name that a shell would read otherwise."""
    directory = Path("/tmp/it's $(false) answering")
    directory.mkdir()
    try:
        with small_file_system(directory):
            (directory / "file").write_bytes(bytes(4096))
            yield str(directory), None, statistics(str(directory))
    finally:
        directory.rmdir()


@contextlib.contextmanager
def hung():
    with HungFileSystem("/tmp/hung") as file_system:
        yield str(file_system.path), file_system, None


@contextlib.contextmanager
def missing():
    yield "/tmp/missing", None, None


class HungFileSystemTest(FewCoresTestCase):
    """A row is a kind of path. For each, while its call runs or waits, a new session and an idle one are served; its
    answer is today's; and SIGTERM ends the server within its bound."""

    def prepare(self, installation):
        installation.configure()
        self.enterContext(without_services())

    def call_on(self, kind):
        idle = self.answers_of(self.connect())
        calling = self.answers_of(self.connect())
        with kind() as (path, file_system, expected):
            number = calling.connection.start("vxaAdminFileSystemStats", wire.store({"path": path}))
            if file_system:
                self.assertTrue(file_system.await_statfs(self.deadline - time.monotonic()),
                                "the call never asked the file system")
            times = {"a new session": [], "an idle session": []}
            for _ in range(TRIES):
                times["a new session"].append(self.time_of_a_new_session())
                times["an idle session"].append(self.time_of_a_call(idle))
            answer = calling.of([number], time.monotonic() + HOLD if file_system else self.deadline)
            start = time.monotonic()
            self.server.terminate()
            with contextlib.suppress(subprocess.TimeoutExpired):
                self.server.wait(STOP_BOUND)
            stopped = time.monotonic() - start
        print(f"\n{kind.__name__} path: {self.show(times)} s; stopped in {stopped:.2f} s "
              f"(exit status {self.server.returncode})", file=sys.stderr)
        self.assert_all_served(times)
        self.assertEqual(self.server.returncode, 0, f"the server did not exit cleanly within {STOP_BOUND} s")
        if file_system:
            self.assertIsNone(answer, "the call on the hung file system was answered")
            return
        self.assertIsNotNone(answer, f"the call on the {kind.__name__} path was not answered")
        if expected:
            self.assertEqual(answer[number].type, wire.RESPONSE)
            self.assertEqual(wire.decode_store(answer[number].payload), expected)
        else:
            self.assertEqual(answer[number].type, wire.ERROR)

    def test_an_answering_path(self):
        self.call_on(answering)

    def test_a_hung_path(self):
        self.call_on(hung)

    def test_a_missing_path(self):
        self.call_on(missing)


if __name__ == "__main__":
    unittest.main()
