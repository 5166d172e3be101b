"""The tool "initialize", over plain TCP since keys are slow to make. ipc_first_run_test.py covers TLS."""
import pathlib
import re
import tempfile
import unittest

from support.programs import run, run_host

SAFE_MODE = "configuration and/or access file already present and operating in safe mode"

EXISTING_CONFIGURATION = """
modules { cs { config { systemIdentifier OLD
                        kept true } } }
objects { foreign { sort IN_FILTER }
          ipcAccessToolInitializeInStack { config { interface stale } } }
"""


def values(file, key):
    """What a store file has under the key, at any depth."""
    return re.findall(rf'^\s*{key}\s+"?([^"\n]*)"?$', file.read_text(), re.MULTILINE)


class InitializeTest(unittest.TestCase):
    def setUp(self):
        self.data = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.configuration = self.data / "configuration.qxstore"
        self.access = self.data / "ipc.qxaccess"

    def initialize(self, *arguments, status=0):
        result = run_host("tool", "ipc", "initialize", *arguments, env={"QX_VORNIXAD_DATA_PATH": f"{self.data}/"})
        self.assertEqual(result.returncode, status, result.stderr)
        return result.stdout + result.stderr

    def test_bad_arguments_write_nothing(self):
        cases = {
            "--tcp --tls": "--tls: transport already specified",
            "--safe --mer": "--mer: mode already specified",
            "--port 0": "--port: invalid port",
            "--port http": "--port: invalid port",
            "--certificate-lifetime 36501": "--certificate-lifetime: invalid lifetime",
            "--address localhost": "--address: invalid address",
            "--overw": "--overw",
            "stray": "non-option argument disallowed",
            "--configuration-file /tmp/c": "--configuration-file: --access-file required",
            "--loopback-only --address 10.0.0.1": "--loopback-only: loopback address required for --address",
            "--interface absent0": "no suitable network configuration found",
            "--tcp --configuration-file /absent/c --access-file /absent/a": "failed to save configuration",
        }
        for arguments, message in cases.items():
            with self.subTest(arguments):
                self.assertIn(message, self.initialize(*arguments.split(), status=1))
                self.assertFalse(self.configuration.exists() or self.access.exists())

    def test_tcp_needs_no_keys(self):
        self.initialize("--tcp", "--port", "4711")
        self.assertCountEqual(values(self.configuration, "sort"), ["IN_STACK", "IPC_SERVER"])
        self.assertEqual(values(self.configuration, "port"), ["4711"])
        self.assertEqual([values(self.access, key) for key in ("transport", "address", "host", "port")],
                         [["IPC_TRANSPORT_TCP"], ["127.0.0.1"], ["localhost"], ["4711"]])
        self.assertNotIn("Certificate", self.access.read_text())

    def test_safe_mode_leaves_even_a_file_that_does_not_load(self):
        for file in self.configuration, self.access:
            with self.subTest(file.name):
                file.write_text("objects {")
                self.assertIn(SAFE_MODE, self.initialize("--tcp"))
                self.assertEqual({path.name: path.read_text() for path in self.data.glob("*.qx*")},
                                 {file.name: "objects {"})
                file.unlink()

    def test_merge_refuses_a_configuration_that_does_not_load(self):
        self.configuration.write_text("objects {")
        self.initialize("--tcp", "--merge", status=1)
        self.assertEqual(self.configuration.read_text(), "objects {")

    def test_merge_keeps_what_is_not_the_tools_and_overwrite_drops_it(self):
        self.configuration.write_text(EXISTING_CONFIGURATION)
        self.initialize("--tcp", "--merge")
        self.assertCountEqual(values(self.configuration, "sort"), ["IN_FILTER", "IN_STACK", "IPC_SERVER"])
        self.assertEqual(values(self.configuration, "interface"), [])
        self.assertEqual(values(self.configuration, "systemIdentifier"), ["OLD"])

        self.initialize("--tcp", "--merge", "--reset-sysid")
        self.assertEqual(values(self.configuration, "systemIdentifier"), [])
        self.assertEqual(values(self.configuration, "kept"), ["true"])

        self.initialize("--tcp", "--overwrite")
        self.assertCountEqual(values(self.configuration, "sort"), ["IN_STACK", "IPC_SERVER"])

    def test_an_interface_gives_the_address_that_the_stack_prefers(self):
        for address in "169.254.0.1/16", "192.0.2.1/24":
            run("ip", "address", "add", address, "dev", "lo").check_returncode()
            self.addCleanup(run, "ip", "address", "del", address, "dev", "lo")
        self.initialize("--tcp", "--interface", "lo")
        self.assertEqual(values(self.access, "address"), ["192.0.2.1"])

        self.initialize("--tcp", "--interface", "lo", "--loopback-only", "--overwrite")
        self.assertEqual(values(self.access, "address"), ["127.0.0.1"])


if __name__ == "__main__":
    unittest.main()
