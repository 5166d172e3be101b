"""The public API as a compiler and a linker see it."""
import concurrent.futures
import os
import pathlib
import re
import subprocess
import unittest

from support import BIN_DIR, SANITIZED, SOURCE_DIR

INCLUDE = SOURCE_DIR / "include"

C11 = [os.environ.get("CC", "cc"), "-xc", "-std=c11", "-pedantic", "-Wstrict-prototypes"]
CXX20 = [os.environ.get("CXX", "c++"), "-xc++", "-std=c++20"]

DATA_OF_PB = {"ianaToWinDict", "winToIanaDict", "pb___exec_block"}

FUNCTION = """
#include <pb/cxx/format.hpp>
void function([[maybe_unused]] PbString* text, [[maybe_unused]] const char* outside) {{ {} }}
"""

# A statement that must not compile, and the nearest one that must.
MISTAKES = [
    ("pbStringCreate();", "Ref kept = pbStringCreate();"),
    ("pbStringLength(pbStringCreate());", "pbStringLength(Ref(pbStringCreate()));"),
    ("text = pbStringCreate();", "text = Ref(pbStringCreate()).leak();"),
    ("Ref<PbBuffer> kept = pbStringCreate();", "Ref<PbObj> kept = pbStringCreate();"),
    ('pb::format("%i", text);', 'pb::format("%i", 1);'),
    ('pb::format("%s", "text");', 'pb::format("%lc", "text");'),
    ('pb::format("%s %s", text);', 'pb::format("%s %s", text, text);'),
    ('pb::format("%s", text, 1);', 'pb::format("%*s", 1, text);'),
    ('pb::format("%s", pbStringCreate());', 'pb::format("%~s", pbStringCreate());'),
    ('pb::format("%~s", text);', 'pb::format("%o", text);'),
    ('pb::format(outside, text);', 'pb::format("%lc", outside);'),
]

only_reads_headers = unittest.skipIf(SANITIZED, "slow, and the same in every build")


def diagnostics(compiler, sources):
    """For each source the compiler's complaints, which are empty if it compiles."""
    command = [*compiler, "-fsyntax-only", "-Wall", "-Wextra", "-Werror", f"-I{INCLUDE}", "-"]

    def compile_one(source):
        result = subprocess.run(command, input=source, text=True, capture_output=True)
        return result.stderr if result.returncode else ""

    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        return list(pool.map(compile_one, sources))


class ApiTest(unittest.TestCase):
    @only_reads_headers
    def test_every_header_compiles_alone_as_c(self):
        headers = sorted(path.relative_to(INCLUDE) for path in INCLUDE.glob("*/*.h"))
        self.assertIn(pathlib.Path("pb/pb.h"), headers)
        sources = (f"#include <{header}>\nint notEmpty;\n" for header in headers)
        for header, errors in zip(headers, diagnostics(C11, sources)):
            with self.subTest(header):
                self.assertFalse(errors, errors)

    def test_a_c_program_defines_its_own_sort(self):
        output = subprocess.check_output([BIN_DIR / "c_client"], text=True)
        self.assertEqual(output.splitlines(), ["live 3", "order 1 0", "length 5", "live 0, sorts of pb 0"])

    def test_libraries_export_c_functions_and_their_module(self):
        libraries = list(BIN_DIR.glob("libvornixad-*.so"))
        self.assertIn(BIN_DIR / "libvornixad-pb.so", libraries)
        for library in libraries:
            module = library.stem.removeprefix("libvornixad-")
            listing = subprocess.check_output(["nm", "-D", "--defined-only", library], text=True)
            symbols = [line.split()[1:] for line in listing.splitlines() if "__odr_asan" not in line]
            others = {name for kind, name in symbols if kind != "T" or not re.fullmatch(r"[a-z]\w+", name)}
            with self.subTest(module):
                self.assertEqual(others - DATA_OF_PB, {f"{module}___module", f"{module}___module_version_string"})

    @only_reads_headers
    def test_ownership_and_format_mistakes_do_not_compile(self):
        corrections = " ".join(f"{{ {right} }}" for _, right in MISTAKES)
        bodies = [corrections, *(wrong for wrong, _ in MISTAKES)]
        correction_errors, *mistake_errors = diagnostics(CXX20, map(FUNCTION.format, bodies))
        self.assertFalse(correction_errors, correction_errors)
        self.assertEqual([wrong for (wrong, _), errors in zip(MISTAKES, mistake_errors) if not errors], [])


if __name__ == "__main__":
    unittest.main()
