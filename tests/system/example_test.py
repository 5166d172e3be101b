"""The example ipc-call."""
import json
import unittest

from support import BIN_DIR
from support.programs import run
from support.server import ServerTestCase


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

if __name__ == "__main__":
    unittest.main()
