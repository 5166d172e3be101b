"""What a process leaves behind when a check fails or a fatal signal arrives."""
import os
import pathlib
import re
import resource
import signal
import subprocess
import tempfile
import unittest

from support import BIN_DIR, SANITIZED
from support.programs import read_until

PROBE = BIN_DIR / "abort_probe"

MINIMAL = 0x1
NO_EXCEPTION_HANDLERS = 0x400

HEAD = """\
  **********************************************************************
  * ABNORMAL PROGRAM TERMINATION                                       *
  **********************************************************************

  PRODUCT
    Name      : vornixad
    Friendly  : vornix administration
    Version   : 4.14.13
    OS        : RHEL 10
    Hardware  : x86 (64 bit)
    Variant   : Release
    Build Time: UTC 2026-04-15 14:38:56 (Wednesday)
"""

FAILED_CHECK = """
  ABORT
    File      : abort_probe.c
    Line      : <number>
    Expression: 1 + 1 == 3
"""

WRONG_FROM = """
  ABORT
    Message   : stdfunc from
    File      : buffer.cpp
    Line      : <number>
    Expression: !obj || pbObjSort(obj)==&pb___sort_PB_BUFFER
"""

WILD_WRITE = """
  SIGNAL
    Signal    : 11 (SIGSEGV, invalid memory reference)
    Code      : 1 (SEGV_MAPERR, address not mapped to object)
    Sender    : kernel
    Address   : 0x1230
"""

RAISED_ABORT = """
  SIGNAL
    Signal    : 6 (SIGABRT, abort signal)
    Code      : -6 (SI_TKILL, tkill system call)
    Sender    : user
"""

ODD_SEGV = """
  SIGNAL
    Signal    : 11 (SIGSEGV, invalid memory reference)
    Code      : -60
    Sender    : user
    Address   : 0x4560
"""

VERSION_ONLY = "\n  APPLICATION\n    Identifier: \n    Friendly  : \n    Version   : 1.2\n"


def report(sections):
    return f"{HEAD}{sections}\n  STACK\n<frames>\n"


def generalize(text):
    """Takes out of a report what differs from build to build."""
    text = re.sub(r"(File      : )\S*/", r"\1", text)
    text = re.sub(r"(Line      : )[1-9]\d*", r"\1<number>", text)
    frames = r"(    \S*\[0x[0-9a-f]+\]\n)*"
    return re.sub(rf"{frames}    \S*/abort_probe\S*\n{frames}", "<frames>\n", text)


def run_probe(fault, flags=0, *version):
    """The ended process, and the texts in its abort directory by file name."""
    with tempfile.TemporaryDirectory() as directory:
        environment = dict(os.environ, QX_VORNIXAD_ABORT_PATH=directory + "/", ASAN_OPTIONS="handle_segv=0",
                           TSAN_OPTIONS="handle_segv=0")
        process = subprocess.run([PROBE, fault, str(flags), *version], env=environment, text=True,
                                 capture_output=True, timeout=30)
        return process, {path.name: path.read_text() for path in pathlib.Path(directory).iterdir()}


class AbortTest(unittest.TestCase):
    def assert_reported(self, process, sections):
        self.assertEqual(process.returncode, -signal.SIGABRT)
        self.assertEqual(generalize(process.stderr), f"\n\n\n{report(sections)}\n\n\n")
        self.assertEqual(process.stdout, "buffered")

    def test_report_goes_to_standard_error_and_one_file(self):
        for arguments, sections in [
            (["check"], FAILED_CHECK),
            (["check", 0, "1.2"], VERSION_ONLY + FAILED_CHECK),
            (["check", NO_EXCEPTION_HANDLERS], FAILED_CHECK),
            (["wrong-from"], WRONG_FROM),
            (["wild-write"], WILD_WRITE),
            (["raise-abort"], RAISED_ABORT),
            (["odd-segv"], ODD_SEGV),
        ]:
            with self.subTest(arguments):
                process, files = run_probe(*arguments)
                self.assert_reported(process, sections)
                [(name, text)] = files.items()
                self.assertRegex(name, r"\Avornixad-4\.14\.13-rhel10-x64-[0-9a-f]+\.txt\Z")
                self.assertEqual(generalize(text), report(sections))

    def test_no_file_without_runtime_paths(self):
        for arguments in (["check", MINIMAL], ["check-after-shutdown", 0, "1.2"]):
            with self.subTest(arguments):
                process, files = run_probe(*arguments)
                self.assert_reported(process, FAILED_CHECK)
                self.assertEqual(files, {})

    def test_signals_keep_their_default_action_on_request(self):
        process, files = run_probe("wild-write", NO_EXCEPTION_HANDLERS)
        self.assertEqual((process.returncode, process.stderr, files), (-signal.SIGSEGV, "", {}))

    def test_a_report_file_is_private_and_replaces_nothing_at_its_name(self):
        # Something planted: a file, a link to a file, a link to nothing.
        for is_link, content in (False, "planted"), (True, "precious"), (True, None):
            with self.subTest(is_link=is_link, content=content), tempfile.TemporaryDirectory() as directory:
                environment = dict(os.environ, QX_VORNIXAD_ABORT_PATH=directory + "/")
                with subprocess.Popen([PROBE, "check-after-child", "0"], env=environment, text=True, umask=0,
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE) as process:
                    read_until(process.stdout, "child ended")
                    [name] = pathlib.Path(directory).iterdir()
                    self.assertEqual(name.stat().st_mode & 0o7777, 0o600)
                    name.unlink()
                    target = pathlib.Path(directory, "target")
                    if content and is_link:
                        target.write_text(content)
                    if is_link:
                        name.symlink_to(target)
                    else:
                        name.write_text(content)
                    _, errors = process.communicate("\n", timeout=30)

                self.assertEqual(process.returncode, -signal.SIGABRT)
                self.assertEqual(name.is_symlink(), is_link)
                planted = target if is_link else name
                self.assertEqual(planted.read_text() if planted.exists() else None, content)
                self.assertIn(f"    Path      : {name}\n    Written   : no, since something was there already\n",
                              errors)

    def test_a_report_takes_no_link_that_another_user_planted_on_the_way(self):
        for planted in False, True:
            with self.subTest(planted=planted), tempfile.TemporaryDirectory() as directory:
                target = pathlib.Path(directory, "target")
                target.mkdir()
                shared = pathlib.Path(directory, "shared")
                shared.mkdir()
                shared.chmod(0o1777)
                link = pathlib.Path(shared if planted else directory, "link")
                link.symlink_to(target)
                if planted:
                    os.lchown(link, 65534, 65534)  # nobody
                environment = dict(os.environ, QX_VORNIXAD_ABORT_PATH=f"{link}/")
                process = subprocess.run([PROBE, "check", "0"], env=environment, text=True, capture_output=True,
                                         timeout=30)
                self.assertEqual(process.returncode, -signal.SIGABRT)
                self.assertEqual(len(list(target.iterdir())), 0 if planted else 1)

    @unittest.skipIf(SANITIZED, "a sanitizer has a heap of its own")
    def test_report_does_not_need_the_heap(self):
        process, files = run_probe("double-free")
        self.assertEqual(process.returncode, -signal.SIGABRT)
        self.assertEqual([generalize(text) for text in files.values()], [report(RAISED_ABORT)])


if __name__ == "__main__":
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    unittest.main()
