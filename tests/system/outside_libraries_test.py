"""The product stands on outside libraries, of which the platform layers are stand-ins: a program that took from one
what the library itself does not offer would not load against it."""
import subprocess
import unittest

from support import BIN_DIR, HOST

# What each library offers, as far as the product uses it.
OFFERED = {
    "trio": {"trioModule", "trioFileOptionsCreate", "trioFileOptionsSetFilename", "trioFileCreate"},
}


def symbols(file, kind):
    return set(subprocess.check_output(["nm", "-D", kind, "--just-symbols", file], text=True).split())


class OutsideLibrariesTest(unittest.TestCase):
    def test_the_programs_take_only_what_the_outside_libraries_offer(self):
        programs = [HOST, *sorted(BIN_DIR.glob("libvornixad-*.so"))]
        for library, offered in OFFERED.items():
            exported = symbols(BIN_DIR / f"libvornixad-{library}.so", "--defined-only")
            for program in programs:
                with self.subTest(library=library, program=program.name):
                    self.assertLessEqual(symbols(program, "--undefined-only") & exported, offered)


if __name__ == "__main__":
    unittest.main()
