"""The command line of vornixad-ldr, on the modules of fixtures/."""
import os
import pathlib
import shutil
import signal
import tempfile
import unittest

from support import BIN_DIR, FIXTURE_MODULES_DIR, HOST
from support.programs import TIMEOUT, read_until, run, run_host, running_host, signal_once_waiting

FIXTURES = {"QX_VORNIXAD_BIN_PATH": FIXTURE_MODULES_DIR}


def tool(*arguments, **options):
    return run_host("tool", "toolbox", *arguments, env=FIXTURES, **options)


class CommandLineTest(unittest.TestCase):
    def test_version_forms(self):
        for option, text in [
            ("--version", "vornixad-ldr/4.14.13 (vornix administration, RHEL 10, x86 (64 bit), Release)\n"),
            ("--runtime-version-information",
             "productName: vornixad\nproductVersion: 4.14.13\nosIdentifier: rhel10\nhardwareIdentifier: x64\n"),
        ]:
            with self.subTest(option), tempfile.TemporaryDirectory() as home:
                result = run_host(option, env={"HOME": home})
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, text, ""))
                self.assertEqual(os.listdir(home), [])

    def test_help(self):
        result = run_host("--help")
        self.assertEqual(result.returncode, 0)
        self.assertIn("tool MODULE TOOL", result.stdout)

    def test_each_failure_gives_its_reason(self):
        for arguments, status, reason in [
            ([], 2, "no command given"),
            (["dance"], 2, "dance: unknown command"),
            (["--loud", "tool", "toolbox", "echo"], 2, "--loud: unknown option"),
            (["--version", "now"], 2, "--version takes no arguments"),
            (["tool"], 2, "tool needs a module"),
            (["tool", "../%s", "echo"], 2, "../%s: not a module name"),
            (["tool", "base", "echo"], 1, "the module base has no tools"),
            (["tool", "absent", "echo"], 1, "libvornixad-absent.so: cannot open"),
            (["tool", "stale", "echo"], 1, "libvornixad-stale.so: not a module of this build"),
            (["tool", "unwilling", "echo"], 1, "cannot load the module unwilling: its start-up failed"),
            (["tool", "needy", "echo"], 1, "cannot load the module needy: needs absent: "),
        ]:
            with self.subTest(arguments):
                result = run_host(*arguments, env=FIXTURES)
                self.assertEqual((result.returncode, result.stdout), (status, ""))
                self.assertIn(reason, result.stderr)

    def test_system_chooses_the_data_directory(self):
        for options, directory in [([], "/tmp/.opt/drevisk/vornixad/"), (["--system"], "/var/opt/drevisk/vornixad/")]:
            result = run_host(*options, "tool", "toolbox", "data-directory", env={**FIXTURES, "HOME": "/tmp"})
            self.assertEqual(result.stdout, f"[{directory}]\n")

    def test_modules_are_beside_the_program_unless_the_environment_says_otherwise(self):
        with tempfile.TemporaryDirectory() as product:
            directory = pathlib.Path(product, "bin")
            directory.mkdir()
            for file in [HOST, *BIN_DIR.glob("*.so"), *FIXTURE_MODULES_DIR.glob("*.so")]:
                shutil.copy(file, directory)
            link = pathlib.Path(product, "link")
            link.symlink_to(directory / HOST.name)

            for program, env, status in [
                (link, {}, 0),
                (link, {"QX_VORNIXAD_BIN_PATH": "/nowhere"}, 1),
                (link, {"QX_VORNIXAD_PRODUCT_PATH": "/nowhere"}, 1),
                (HOST, {"QX_VORNIXAD_PRODUCT_PATH": product}, 0),
            ]:
                with self.subTest(env):
                    self.assertEqual(run(program, "tool", "toolbox", "echo", env=env).returncode, status)


class ToolTest(unittest.TestCase):
    def test_arguments_reach_the_tool_untouched(self):
        result = tool("echo", "--help", "", "grüß %s")
        self.assertEqual((result.returncode, result.stdout), (0, "<--help, , grüß %s>\n"))

    def test_without_a_tool_name_the_module_lists_its_tools(self):
        result = tool()
        self.assertEqual((result.returncode, result.stdout), (1, "<await-abort, data-directory, echo, fail, "
                                                                 "inherited-signals, leak-hammer, leak-string>\n"))
        self.assertIn("error: missing argument\n", result.stderr)

    def test_complaints_go_to_standard_error(self):
        result = tool("fail")
        self.assertEqual((result.returncode, result.stdout), (1, "trying\n"))
        self.assertIn("warning: this looks bad\nerror: it was\n", result.stderr)

    def test_lost_output_is_a_failure(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        with open(write_end, "wb") as broken_pipe:
            result = tool("data-directory", stdout=broken_pipe)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot write the tool's output", result.stderr)

    def test_output_cannot_stray_into_what_is_opened_in_place_of_a_closed_stream(self):
        def close_streams():
            os.closerange(0, 2)

        with running_host("tool", "toolbox", "await-abort", env=FIXTURES, preexec_fn=close_streams) as process:
            read_until(process.stderr, "startup toolbox")
            self.assertEqual([os.readlink(f"/proc/{process.pid}/fd/{number}") for number in (0, 1)], ["/dev/null"] * 2)

    def test_signals_assert_the_abort_signal(self):
        for number in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(number), running_host("tool", "toolbox", "await-abort", env=FIXTURES) as process:
                read_until(process.stdout, "waiting")
                signal_once_waiting(process, number)
                self.assertEqual(process.wait(TIMEOUT), 0)
                self.assertIn("shutdown toolbox", process.stderr.read())

    def test_commands_inherit_no_blocked_or_ignored_signal(self):
        masks = dict(line.split(":") for line in tool("inherited-signals").stdout.splitlines())
        handled = sum(1 << (number - 1) for number in (signal.SIGINT, signal.SIGTERM, signal.SIGPIPE))
        self.assertEqual({name: int(mask, 16) & handled for name, mask in masks.items()}, {"SigBlk": 0, "SigIgn": 0})


if __name__ == "__main__":
    unittest.main()
