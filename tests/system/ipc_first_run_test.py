"""What a new user does: `scripts/run` on a machine without a configuration, and then a first call.

All tests share that one server, as its keys take seconds to make.
"""
import json
import os
import pathlib
import shutil
import stat
import tempfile
import unittest

from support import BUILD_DIR, SOURCE_DIR, store_text, wire
from support.programs import read_until, run, running
from support.server import Installation


def built_checkout(directory):
    """Makes the directory a checkout that has nothing left to install or to build."""
    scripts = directory / "scripts"
    scripts.mkdir()
    shutil.copy(SOURCE_DIR / "scripts/run", scripts)
    for name in "setup", "build":
        (scripts / name).symlink_to(shutil.which("true"))
    (directory / "build").symlink_to(BUILD_DIR)
    return directory


class FirstRunTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stranger = cls.enterClassContext(Installation())
        cls.stranger.initialize()

        checkout = built_checkout(pathlib.Path(cls.enterClassContext(tempfile.TemporaryDirectory())))
        cls.installation = cls.enterClassContext(Installation())
        server = cls.enterClassContext(running(checkout / "scripts/run", env=cls.installation.env, umask=0))
        cls.greeting = read_until(server.stdout, "IpcServer: up")

    def test_only_the_owner_can_read_the_keys(self):
        for file in self.installation.configuration_file, self.installation.access_file:
            self.assertEqual(stat.S_IMODE(file.stat().st_mode), 0o600, file)

    def test_only_loopback_listens(self):
        listeners = run("ss", "--listening", "--tcp", "--udp", "--numeric", "--no-header").stdout.splitlines()
        self.assertEqual([line.split()[4] for line in listeners], ["127.0.0.1:12100"])

    def test_only_the_pair_of_the_access_file_is_answered(self):
        for identity in False, self.stranger:
            with self.subTest(identity), self.assertRaises(OSError), self.installation.connect(identity) as client:
                client.call("ipcVersion")
        with self.installation.connect() as client:
            self.assertIn(b"vornixad", client.call("ipcVersion"))

    def call(self, *command):
        result = run(*command, env=self.installation.env)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_the_suggested_call_works_and_so_does_a_change(self):
        command = next(line for line in self.greeting if "ipc-call" in line).split()
        self.assertEqual(self.call(*command), {"currentHostname": os.uname().nodename})
        self.assertEqual(self.call(command[0], "vxaAdminSetHostname", "newHostname=gate")["success"], "true")
        self.assertEqual(self.call(*command), {"currentHostname": "gate"})

    def test_our_client_refuses_a_server_that_it_does_not_know(self):
        result = run(BUILD_DIR / "bin/ipc-call", "ipcVersion", env=self.stranger.env)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot connect", result.stderr)

    def test_a_client_that_the_server_refuses_does_not_count_as_connected(self):
        access = store_text.load(self.stranger.access_file)
        access["serverCertificate"] = store_text.load(self.installation.access_file)["serverCertificate"]
        file = self.stranger.directory / "refused.qxaccess"
        file.write_text(store_text.dumps(access))
        file.chmod(0o600)

        result = self.stranger.tool("ipc", "execute", "--access-file", file, "csipcControlTerminateSetDesired")
        self.assertEqual(result.returncode, 1)
        self.assertIn("failed to connect", result.stdout + result.stderr)
        with self.installation.connect() as client:
            self.assertEqual(client.call("ipcAccessProbe", wire.store(access)), wire.boolean(False))

    def test_a_remote_probe_reports_the_tls_settings_that_worked(self):
        access = store_text.load(self.installation.access_file)
        with self.installation.connect() as client:
            answer = wire.Reader(client.call("ipcAccessProbe", wire.store(access)))
        result = answer.optional(answer.store)
        self.assertEqual(result["clientOptions"], {"transport": "IPC_TRANSPORT_TLS", "host": "127.0.0.1"})
        self.assertEqual(result["inOptions"]["address"], "127.0.0.1")
        self.assertEqual(result["insStackOptions"], {"certificateFlags": "INS_CERTIFICATE_FLAG_PINNED"})
        self.assertEqual(result["cryX509StackOptions"], {
            "identity": {"certificate": access["clientCertificate"], "privateKey": access["clientPrivateKey"]},
            "trustedCertificates": {"0": access["serverCertificate"]},
        })

    def test_a_remote_probe_tells_a_failed_attempt_from_a_bad_payload(self):
        closed_port = wire.store({"transport": "IPC_TRANSPORT_TCP", "address": "127.0.0.1", "port": 1})
        with self.installation.connect() as client:
            self.assertEqual(client.call("ipcAccessProbe", closed_port), wire.boolean(False))
            self.assertRaises(wire.Failure, client.call, "ipcAccessProbe", closed_port * 2)


if __name__ == "__main__":
    unittest.main()
