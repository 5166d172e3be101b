"""The example ipc-call."""
import json
import os
import pathlib
import shutil
import tempfile
import unittest

from support import BIN_DIR
from support.programs import run, run_host
from support.server import Installation, ServerTestCase

INSTALLED_ACCESS_FILE = pathlib.Path("/var/opt/drevisk/vornixad/ipc.qxaccess")


class IpcCallTest(ServerTestCase):
    def prepare(self, installation):
        installation.initialize("--tcp")

    def ipc_call(self, *arguments):
        return run(BIN_DIR / "ipc-call", *arguments, env=self.installation.env)

    def test_sends_values_as_a_store_and_prints_any_answer(self):
        result = self.ipc_call("vxaAdminSetHostname", "newHostname=renamed")
        self.assertEqual(json.loads(result.stdout)["success"], "true")
        self.assertEqual(self.ipc_call("ipcVersion").stdout, self.client.call("ipcVersion").hex() + "\n")

    def test_sends_an_empty_store_without_values(self):
        result = self.ipc_call("vxaAdminFileSystemStats")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(json.loads(result.stdout).keys(), {"path", "total", "free"})

    def test_a_change_that_fails_prints_the_answer_and_exits_1(self):
        result = self.ipc_call("vxaAdminSetHostname", "newHostname=bad name!")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(json.loads(result.stdout)["success"], "false")

    def test_help_prints_the_usage(self):
        for arguments, status, stream in ((("--help",), 0, "stdout"), ((), 2, "stderr")):
            with self.subTest(arguments):
                result = self.ipc_call(*arguments)
                self.assertEqual(result.returncode, status)
                self.assertTrue(getattr(result, stream).startswith("usage: ipc-call FUNCTION"))

    def test_says_what_went_wrong(self):
        cases = {
            ("noSuchFunction",): "the server has no such function",
            ("vxaAdminCertificateStoreEnum",): "the server refused",
            ("Not-A-Name",): "not a function name",
            ("ipcVersion", "key"): "KEY=VALUE expected",
            ("ipcVersion", "=value"): "KEY=VALUE expected",
        }
        for arguments, message in cases.items():
            with self.subTest(arguments):
                result = self.ipc_call(*arguments)
                self.assertEqual((result.returncode, result.stdout), (1, ""))
                self.assertIn(message, result.stderr)


class RefusedAccessFileTest(unittest.TestCase):
    """Each tool that reads the access file names it, says why it is refused, and how to mend that."""

    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.installation.initialize("--tcp")
        self.access = self.installation.access_file

    def assert_refused(self, reason, advice="", **options):
        env = {**self.installation.env, **options.pop("env", {})}
        ipc_call = run(BIN_DIR / "ipc-call", "ipcVersion", env=env, **options)
        self.assertEqual(ipc_call.returncode, 1)
        self.assertEqual(ipc_call.stderr, f"ipc-call: cannot load the access file: {self.access}: {reason}\n{advice}")
        execute = run_host("tool", "ipc", "execute", "csipcControlTerminateSetDesired", env=env, **options)
        self.assertEqual(execute.returncode, 1)
        self.assertIn(f"failed to load access file: [{self.access}]: {reason}\n", execute.stdout + execute.stderr)

    def test_the_reason_and_its_mend(self):
        directory = self.installation.directory
        mend_file = f"; run 'chmod 600 {self.access}'"
        cases = [(lambda: self.access.chmod(0o644), "its group or others may read it" + mend_file),
                 (lambda: self.access.chmod(0o620), "its group or others may write to it" + mend_file),
                 (lambda: os.chown(self.access, 65534, 65534), "it belongs to another user"),
                 (lambda: directory.chmod(0o770),
                  f"group or others may write to the directory that holds it; run 'chmod go-w {directory}'")]
        for change, reason in cases:
            with self.subTest(reason):
                change()
                self.assert_refused(reason)
                os.chown(self.access, 0, 0)
                self.access.chmod(0o600)
                directory.chmod(0o700)

    def test_a_user_s_own_file_that_others_may_read(self):
        directory = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.access = directory / "ipc.qxaccess"
        shutil.copy(self.installation.access_file, self.access)
        self.access.chmod(0o604)
        os.chown(self.access, 65534, 65534)
        os.chown(directory, 65534, 65534)
        directory.chmod(0o700)
        self.assert_refused(f"its group or others may read it; run 'chmod 600 {self.access}'",
                            env={"QX_VORNIXAD_DATA_PATH": directory, "QX_VORNIXAD_ABORT_PATH": directory},
                            user=65534, group=65534)

    def test_a_missing_file_points_to_the_installed_server(self):
        self.access.unlink()
        self.assert_refused("no such file", "ipc-call: run 'vornixad-ldr tool ipc initialize' as this user\n")
        self.assertFalse(INSTALLED_ACCESS_FILE.exists(), "this sandbox has an installed server")
        INSTALLED_ACCESS_FILE.parent.mkdir(mode=0o700, parents=True)
        self.addCleanup(shutil.rmtree, INSTALLED_ACCESS_FILE.parents[1])
        INSTALLED_ACCESS_FILE.write_text("")
        self.assert_refused("no such file", "ipc-call: the installed server's is in /var/opt/drevisk/vornixad/: run as "
                                            "root with QX_VORNIXAD_DATA_PATH=/var/opt/drevisk/vornixad\n")


if __name__ == "__main__":
    unittest.main()
