"""The installed product, on the sandbox's throw-away /opt and /var."""
import pathlib
import shlex
import tempfile
import unittest

from support import BUILD_DIR, SOURCE_DIR, store_text
from support.programs import read_until, run, running

PREFIX = pathlib.Path("/opt/drevisk/vornixad")
UNITS = PREFIX / "lib/systemd/system"

PROJECT = f"""
cmake_minimum_required(VERSION 3.25)
project(user C)
find_package(vornixad REQUIRED)
add_executable(ipc-call {SOURCE_DIR}/examples/ipc_call.c)
target_link_libraries(ipc-call PRIVATE vornixad::ipc)
"""


def succeed(*command, **options):
    result = run(*command, **options)
    assert result.returncode == 0, f"{command}: {result.stdout}{result.stderr}"
    return result.stdout + result.stderr


def unit_commands(key):
    lines = (UNITS / "vornixad.service").read_text().splitlines()
    return [shlex.split(line.removeprefix(f"{key}=")) for line in lines if line.startswith(f"{key}=")]


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        succeed("cmake", "--install", BUILD_DIR)  # as the README has it: the default prefix is PREFIX

    def test_systemd_accepts_the_units(self):
        succeed("umount", "/usr/lib/systemd/system")  # the sandbox hides the targets that ours depend on
        self.assertEqual(succeed("systemd-analyze", "verify", *UNITS.iterdir()), "")

    def test_the_install_information_agrees_with_the_host(self):
        info = store_text.load(PREFIX / "install-info")
        self.assertIn(f"{info['productName']}-ldr/{info['productVersion']} ({info['productFriendlyName']},",
                      succeed(PREFIX / "bin/vornixad-ldr", "--version"))

    def test_a_program_built_against_it_calls_the_server_that_the_unit_starts(self):
        project = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        (project / "CMakeLists.txt").write_text(PROJECT)
        succeed("cmake", "-G", "Ninja", "-S", project, "-B", project, f"-DCMAKE_PREFIX_PATH={PREFIX}")
        succeed("cmake", "--build", project)

        for command in unit_commands("ExecStartPre"):
            succeed(*command)
        pathlib.Path("/etc/hostname").write_text("installed\n")
        with running(*unit_commands("ExecStart")[0]) as server:
            read_until(server.stdout, "Server: up")
            answer = succeed(project / "ipc-call", "vxaAdminHostname",
                             env={"QX_VORNIXAD_DATA_PATH": "/var/opt/drevisk/vornixad/"})
            self.assertRegex(answer, "currentHostname.*installed")
            self.assertNotIn(str(BUILD_DIR), pathlib.Path(f"/proc/{server.pid}/maps").read_text())
            server.terminate()
            self.assertEqual(server.wait(), 0)


if __name__ == "__main__":
    unittest.main()
