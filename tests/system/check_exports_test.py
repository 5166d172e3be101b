"""scripts/check-exports fails unless grep for every export lands on its definition."""
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

from support import SOURCE_DIR

PAIR_ROW = "#define X_DEFINE_PAIR(first, second) void first(void) {} void second(void) {}\n"
BROKEN_ROW = PAIR_ROW + "X_DEFINE_PAIR(\n    xThingFirst,\n    xThingSecond);\n"
CROWDED_ROW = PAIR_ROW + "X_DEFINE_PAIR(\n    xThingFirst, xThingSecond);\n"
PASTED = "#define X_DEFINE_NAMED(name) void xThing##name(void) {}\nX_DEFINE_NAMED(Pasted);\n"
OPERATIONS = "void prefix##Sort(void) {} void prefix##Retain(void) {}"
CLASS_MACRO = f"#define PB_DEFINE_CLASS(Type, prefix, NAME) {OPERATIONS}\n"
OPERATIONS_MACRO = f"#define X_OPERATIONS(prefix) {OPERATIONS}\n"

# What the library's one source file holds, what a private header beside it holds, and the names that must be reported.
CASES = [
    ("a definition at the margin", "void xThingWhole(void) {}\n", "", []),
    ("a row over lines, one argument a line", BROKEN_ROW, "", []),
    ("a class row", CLASS_MACRO + "PB_DEFINE_CLASS(XThing, xThing, X_THING);\n", "", []),
    ("a pasted name", PASTED, "", ["xThingPasted"]),
    ("a pasted name declared in a private header", PASTED, "void xThingPasted(void);\n", ["xThingPasted"]),
    ("two names on one line of a row", CROWDED_ROW, "", ["xThingSecond"]),
    (
        "an operation of a name ending in Sort",
        OPERATIONS_MACRO + "X_OPERATIONS(xThing);\n",
        "",
        ["xThingRetain", "xThingSort"],
    ),
]


class CheckExportsTest(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)
        (self.root / "scripts").mkdir()
        shutil.copy(SOURCE_DIR / "scripts/check-exports", self.root / "scripts")
        (self.root / "source/x").mkdir(parents=True)

    def build(self, source, header):
        (self.root / "source/x/x.c").write_text(source)
        (self.root / "source/x/x.h").write_text(header)
        (self.root / "build/bin").mkdir(parents=True, exist_ok=True)
        library = self.root / "build/bin/libvornixad-x.so"
        compiler = os.environ.get("CC", "cc")
        subprocess.run([compiler, "-shared", "-fPIC", "-o", library, self.root / "source/x/x.c"], check=True)

    def check(self, *arguments):
        command = [self.root / "scripts/check-exports", "--list", *arguments]
        return subprocess.run(command, capture_output=True, text=True)

    def test_reports_every_export_that_grep_does_not_find_defined(self):
        for case, source, header, missing in CASES:
            with self.subTest(case):
                self.build(source, header)
                result = self.check()
                reported = [line.strip() for line in result.stdout.splitlines() if line.startswith("    ")]
                self.assertEqual(reported, missing)
                self.assertEqual(result.returncode, 1 if missing else 0, result.stderr)

    def test_fails_when_there_is_no_library(self):
        for build in ("", "missing"):
            with self.subTest(build=build or "the default"):
                result = self.check(*([str(self.root / build)] if build else []))
                self.assertEqual(result.returncode, 1)
                self.assertIn("no libraries", result.stderr)


if __name__ == "__main__":
    unittest.main()
