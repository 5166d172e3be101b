"""The module loader and the leak reports, seen through a host in C and the modules of fixtures/."""
import signal
import unittest

from support import BIN_DIR, FIXTURE_MODULES_DIR
from support.programs import read_until, run, running

C_HOST = BIN_DIR / "c_host"
FIXTURES = {"QX_VORNIXAD_BIN_PATH": FIXTURE_MODULES_DIR}

MINIMAL = 0x1
OBJECT_DATABASE = 0x10
SNAPSHOT_SORT = 0x40
SNAPSHOT_OBJECT = 0x80
SNAPSHOT_OBJECT_TOSTRING = 0x100
SNAPSHOT_OBJECT_LOG = 0x200
IMPLICIT_MODULE_PATH = 0x800
MODULE_DEBUG = 0x1000
MODULE_DEPENDENCY_DEBUG = 0x2000
NO_MODULE_EXTENSIONS = 0x4000
FULL_REPORTS = OBJECT_DATABASE | SNAPSHOT_SORT | SNAPSHOT_OBJECT | SNAPSHOT_OBJECT_TOSTRING | SNAPSHOT_OBJECT_LOG

REPORT_HEADER = [
    "-" * 90,
    "Product   : vornixad",
    "Friendly  : vornix administration",
    "Version   : 4.14.13",
    "OS        : RHEL 10",
    "Hardware  : x86 (64 bit)",
    "Variant   : Release",
    "Build Time: UTC 2026-04-15 14:38:56 (Wednesday)",
    "-" * 90,
]


def host(*arguments, flags=0, timeout=-1, env=FIXTURES):
    return run(C_HOST, flags, timeout, *arguments, env=env)


class LoadingTest(unittest.TestCase):
    def test_life_cycle(self):
        result = host("toolbox", "ec", "one", "two")
        order = ["base", "middle", "toolbox", "addon", "extra"]
        self.assertEqual(result.stdout.splitlines(), [
            *(f"startup {name}" for name in order),
            "loaded <pb, base, middle, toolbox, addon, extra>",
            "<one, two>",
            *(f"halt {name}" for name in reversed(order)),
            *(f"{step} {name}" for name in reversed(order) for step in ("shutdown", "wait")),
        ])
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_extensions_can_be_left_out(self):
        self.assertIn("loaded <pb, base, middle>\n", host("middle", flags=NO_MODULE_EXTENSIONS).stdout)

    def test_the_dynamic_linker_can_do_the_search(self):
        env = {"LD_LIBRARY_PATH": FIXTURE_MODULES_DIR}
        self.assertEqual(host("base", env=env, flags=IMPLICIT_MODULE_PATH).returncode, 0)
        self.assertEqual(host("base", env=env).returncode, 1)

    def test_refusals(self):
        for module, reason, loaded in [
            ("absent", "dlopen(): null, dlerror(): ", "<pb>"),
            ("stale", "pb___ModuleCheckCompatibility(): false", "<pb>"),
            ("nameless", "dlsym(): null, dlerror(): ", "<pb>"),
            ("impostor", "module name invalid", "<pb>"),
            ("unwilling", "startup unwilling", "<pb>"),
            ("needy", "libvornixad-absent.so", "<pb, base>"),
        ]:
            with self.subTest(module):
                result = host(module, flags=MODULE_DEBUG)
                self.assertEqual(result.returncode, 1)
                self.assertIn(reason, result.stdout)
                self.assertIn(f"loaded {loaded}\n", result.stdout)
                self.assertNotRegex(result.stdout, f"(halt|shutdown|wait) {module}")
                self.assertNotIn("[", host(module).stdout)

    def test_a_minimal_run_finds_no_modules(self):
        result = host("base", flags=MINIMAL)
        self.assertEqual((result.returncode, result.stdout), (1, "loaded <pb>\n"))

    def test_diagnostics(self):
        output = host("addon", flags=MODULE_DEBUG | MODULE_DEPENDENCY_DEBUG).stdout.splitlines()
        self.assertEqual(output[:5], [
            "[pb___RuntimeTryLoadModule()] module: addon",
            "[pb___RuntimeTryRegisterModule()] module: addon",
            "[pb___RuntimeTryRegisterModule()] dependencies: <base>",
            "[pb___RuntimeTryRegisterModule()] extensions: <extra>",
            "[pb___RuntimeTryLoadModule()] module: base",
        ])
        self.assertEqual(output[-3:], ["[pbRuntimeUnloadAllModules()] module: base", "shutdown base", "wait base"])

    def test_a_dependency_cycle_aborts(self):
        result = host("hen")
        self.assertEqual(result.returncode, -signal.SIGABRT)
        self.assertIn("pb___RuntimeLoadingDict", result.stderr)


class LeakTest(unittest.TestCase):
    def test_a_clean_run_prints_nothing(self):
        self.assertEqual(host("pb", flags=FULL_REPORTS).stdout, "loaded <pb>\n")
        self.assertEqual(host("toolbox", "echo", flags=FULL_REPORTS).stdout, host("toolbox", "echo").stdout)

    def test_a_module_that_leaks_aborts_with_its_name(self):
        result = host("toolbox", "leak-hammer", timeout=200)
        self.assertEqual(result.returncode, -signal.SIGABRT)
        self.assertIn("Message   : toolbox\n", result.stderr)
        self.assertEqual(result.stdout.splitlines()[-1], "shutdown toolbox")

    def test_the_time_out_cannot_be_negative(self):
        result = host("base", timeout=-2)
        self.assertEqual(result.returncode, -signal.SIGABRT)
        self.assertIn("Expression: optionalUnloadModuleTimeout >= -1\n", result.stderr)

    def test_a_module_that_leaks_is_reported_and_waited_for(self):
        arguments = [FULL_REPORTS, 10000, "toolbox", "leak-hammer", "left in the rain"]
        with running(C_HOST, *arguments, env=FIXTURES) as process:
            read_until(process.stdout, "shutdown toolbox")
            self.assertEqual(read_until(process.stdout, "rain"),
                             [*REPORT_HEADER, "TOOLBOX_HAMMER 1", "", "TOOLBOX_HAMMER (1)", "\tleft in the rain"])
            self.assertIsNone(process.poll())

    def test_the_final_report_names_just_what_leaked(self):
        for flags, report in [
            (FULL_REPORTS, [*REPORT_HEADER, "PB_STRING 1", "", 'PB_STRING (1) "forgotten"']),
            (OBJECT_DATABASE | SNAPSHOT_SORT, [*REPORT_HEADER, "PB_STRING 1"]),
            (OBJECT_DATABASE | SNAPSHOT_OBJECT, [*REPORT_HEADER, "PB_STRING (1)"]),
            (OBJECT_DATABASE, []),
        ]:
            with self.subTest(flags=hex(flags)):
                result = host("toolbox", "leak-string", flags=flags)
                self.assertEqual(result.stdout.partition("wait base\n")[2].splitlines(), report)
                self.assertEqual(result.returncode, 0)


if __name__ == "__main__":
    unittest.main()
