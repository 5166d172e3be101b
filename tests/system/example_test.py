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

    def test_says_what_went_wrong(self):
        cases = {
            "noSuchFunction": "the server refused",
            "Not-A-Name": "not a function name",
            "ipcVersion key": "KEY=VALUE expected",
            "ipcVersion =value": "KEY=VALUE expected",
        }
        for arguments, message in cases.items():
            with self.subTest(arguments):
                result = self.ipc_call(*arguments.split())
                self.assertEqual((result.returncode, result.stdout), (1, ""))
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
