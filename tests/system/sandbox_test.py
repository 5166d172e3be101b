"""The sandbox keeps what a test does away from the machine."""
import os
import pathlib
import socket
import subprocess
import tempfile
import unittest

from support import SOURCE_DIR

SANDBOX = SOURCE_DIR / "scripts/sandbox"


class SandboxTest(unittest.TestCase):
    def test_changes_stay_inside(self):
        name = socket.gethostname()
        script = "echo inside >/etc/sandbox-probe && hostname elsewhere && cat /etc/sandbox-probe"
        self.assertEqual(subprocess.check_output([SANDBOX, "sh", "-c", script], text=True), "inside\n")
        self.assertFalse(os.path.exists("/etc/sandbox-probe"))
        self.assertEqual(socket.gethostname(), name)

    def test_the_build_directory_is_made_and_stays_writable(self):
        with tempfile.TemporaryDirectory() as directory:
            build = pathlib.Path(directory) / "fresh/build"
            env = {**os.environ, "VORNIXAD_BUILD_DIR": str(build)}
            subprocess.check_call([SANDBOX, "sh", "-c", 'touch "$VORNIXAD_BUILD_DIR/probe"'], env=env)
            self.assertTrue((build / "probe").exists())

    def test_only_loopback_is_there(self):
        self.assertEqual([name for _, name in socket.if_nameindex()], ["lo"])


if __name__ == "__main__":
    unittest.main()
