"""Remote jobs on a running server, from an independent client and from the execute "vxaAdminRexec"."""
import os
import re
import signal
import time
import unittest
from pathlib import Path

from support import BIN_DIR, hostile, packages, wire
from support.machine import output_of, script
from support.programs import TIMEOUT, eventually, running_host, signal_once_waiting
from support.server import ServerTestCase

FOREVER = 2**63 - 1
UPDATE_COMMAND = "systemctl start vornixad-update"
STOP_TIME = 20  # seconds, well below the time for which the host waits for a module's objects to go


class RemoteTestCase(ServerTestCase):
    def call(self, verb, payload=b"", channel="job"):
        return self.client.call("vxaAdminRexecServer" + verb, wire.string(channel) + payload)

    def start(self, command, **options):
        self.call("Start", wire.store({"command": command, **options}))

    def outcome(self):
        """All lines, and the exit value."""
        lines = []
        while "exitValue" not in (result := wire.decode_store(self.call("Read") or wire.store({}))):
            lines += result.get("output", {}).values()
        self.assertNotIn("output", result)
        return lines, int(result["exitValue"])


class UploadTest(RemoteTestCase):
    BLOCK = 2**16

    def prepare(self, installation):
        installation.initialize()  # with TLS
        installation.env.update(QX_VORNIXAD_PRODUCT_PATH=installation.directory, QX_VORNIXAD_BIN_PATH=BIN_DIR,
                                ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=1")
        self.signer = packages.Signer(installation.directory)
        self.signer.trust(installation.directory)
        packages.prepare_package_manager()

    def install(self, content, signature):
        self.start("packageInstall", parameters={"fileName": "demo.rpm", "fileSize": len(content),
                                                 "initiator": "test", "signature": signature})
        for offset in range(0, len(content), self.BLOCK):
            self.call("Write", wire.buffer(content[offset:offset + self.BLOCK]))
        return self.outcome()

    def peak_memory(self):
        return 1024 * int(re.search(r"VmHWM:\s*(\d+)", Path(f"/proc/{self.server.pid}/status").read_text())[1])

    def test_only_the_signed_package_is_installed_and_its_upload_streams(self):
        payload = os.urandom(32 * 2**20)
        package = packages.build_package(self.installation.directory, "demo", payload=payload)
        content, signature = package.read_bytes(), self.signer.sign(package)
        memory_before = self.peak_memory()

        with script("yum", "touch /tmp/yum-has-run"):
            self.assertEqual(self.install(content[:-1] + bytes([content[-1] ^ 1]), signature), ([], -3))
        self.assertFalse(Path("/tmp/yum-has-run").exists())
        self.call("Stop")

        lines, exit_value = self.install(content, signature)
        self.assertEqual((exit_value, lines[-1]), (0, "Complete!"), lines)
        self.assertEqual(packages.installed_version("demo"), "1.0")
        self.assertTrue(Path("/opt/demo/payload").read_bytes() == payload)
        self.assertLess(self.peak_memory() - memory_before, len(payload) / 2)
        self.assertRaises(wire.Failure, self.call, "Write", wire.buffer(b"more"))


class ResourceTest(RemoteTestCase):
    def prepare(self, installation):
        installation.configure()
        installation.env.update(QX_VORNIXAD_PRODUCT_PATH=installation.directory, QX_VORNIXAD_BIN_PATH=BIN_DIR)
        self.signer = packages.Signer(installation.directory)
        self.signer.trust(installation.directory)

    def test_a_shipped_package_is_deleted_only_once_it_has_been_installed(self):
        package = self.installation.directory / "res/packages/demo.rpm"
        package.parent.mkdir(parents=True)
        package.write_text("shipped")
        parameters = {"fileName": "packages/demo.rpm", "fileSize": 0, "initiator": "test"}
        with script("yum", 'cat "$3"'):
            self.start("packageInstall", parameters={**parameters, "signature": "AAAA"})
            self.assertEqual(self.outcome(), ([], -3))
            self.assertEqual(package.read_text(), "shipped")
            self.call("Stop")

            self.start("packageInstall", parameters={**parameters, "signature": self.signer.sign(package)})
            self.assertEqual(self.outcome(), (["shipped"], 0))
        self.assertFalse(package.exists())


class ProtocolTest(RemoteTestCase):
    UPLOAD = {"fileName": "demo.rpm", "fileSize": 10, "initiator": "test", "signature": "AAAA"}

    def test_every_line_comes_before_the_exit_value_which_then_repeats(self):
        self.enterContext(script("systemctl", "seq 500; exit 5"))
        for timeout in 0, FOREVER:
            self.start("systemUpdate", requestTimeout=timeout)
            self.assertEqual(self.outcome(), ([UPDATE_COMMAND, *map(str, range(1, 501))], 5))
            self.assertEqual(self.outcome(), ([], 5))
            self.assertRaises(wire.Failure, self.call, "Write", wire.buffer(b"data"))
            self.call("Stop")

    def test_a_read_is_held_for_the_time_out(self):
        self.start("packageInstall", parameters=self.UPLOAD, requestTimeout=200)
        started = time.monotonic()
        self.assertEqual(self.call("Read"), b"")
        self.assertGreater(time.monotonic() - started, 0.19)

    def test_waiting_reads_end_with_a_stop_or_with_the_connection(self):
        self.start("packageInstall", parameters=self.UPLOAD, requestTimeout=FOREVER)
        requests = [self.client.start("vxaAdminRexecServer" + verb, wire.string("job"))
                    for verb in ("Read", "Read", "Stop")]
        self.assertCountEqual([self.client.receive() for _ in requests],
                              [(wire.RESPONSE, number, b"") for number in requests])

        # The server could not exit cleanly if this read kept its session alive.
        self.start("packageInstall", parameters={**self.UPLOAD, "fileName": "other.rpm"}, requestTimeout=FOREVER)
        self.client.start("vxaAdminRexecServerRead", wire.string("job"))
        self.client.call("ipcVersion")

    def test_bad_requests_fail_and_leave_the_running_job_alone(self):
        self.start("packageInstall", parameters=self.UPLOAD)
        starts = [{}, {"command": "unknown"}, {"command": "packageInstall"}]
        for change in ({"fileName": ""}, {"signature": ""}, {"initiator": ""}, {"fileSize": -1},
                       {"fileName": "../resource", "fileSize": 0}):
            starts.append({"command": "packageInstall", "parameters": {**self.UPLOAD, **change}})
        requests = [("Start", wire.store(options), "new") for options in starts] + [
            ("Start", wire.store({"command": "systemUpdate"}), "job"), ("Start", b"", "new"),
            ("Write", b"", "job"), ("Write", wire.buffer(bytes(11)), "job"),
            ("Write", wire.buffer(b"x"), "new"), ("Read", b"", "new"), ("Stop", b"", "new"),
        ]
        for request in requests:
            with self.subTest(request):
                self.assertRaises(wire.Failure, self.call, *request)
        self.assertRaises(wire.Failure, self.client.call, "vxaAdminRexecServerRead")
        self.assertRaises(wire.Failure, self.connect().call, "vxaAdminRexecServerStop", wire.string("job"))

        self.call("Write", wire.buffer(bytes(10)))
        self.assertEqual(self.outcome(), ([], -3))


class StopTest(RemoteTestCase):
    """A stop while a job's command waits: the server exits as usual, and the command goes on to its end."""

    def prepare(self, installation):
        installation.configure()
        installation.env.update(QX_VORNIXAD_PRODUCT_PATH=installation.directory, QX_VORNIXAD_BIN_PATH=BIN_DIR)

    def sigterm(self):
        signal_once_waiting(self.server, signal.SIGTERM)

    def termination_request(self):
        run = self.server.greeting[0].removeprefix("termination identifier: ")
        self.assertEqual(self.client.call("csipcControlTerminateSetDesired", wire.string(run)), b"")

    def stop_while_running(self, program, ending, start, stop=sigterm):
        """The stand-in for `program` waits for a gate that opens after the stop, then runs `ending`. Its output."""
        started, gate, finished = (self.installation.directory / name for name in ("started", "gate", "finished"))
        os.mkfifo(gate)
        # It writes after the stop, which a command whose output had no reader would not survive.
        self.enterContext(script(program, f"echo; : >{started}; read word <{gate}; echo more; "
                                          f"{ending} >{finished}.new; mv {finished}.new {finished}"))
        start()
        eventually(lambda: self.assertTrue(started.exists()))

        stop(self)
        self.assertEqual(self.server.wait(STOP_TIME), 0)
        self.assertEqual(list(self.installation.abort_directory.iterdir()), [])
        # Refused at once if nobody reads.
        with open(os.open(gate, os.O_WRONLY | os.O_NONBLOCK), "w") as writer:
            writer.write("done\n")
        eventually(lambda: self.assertTrue(finished.exists()))
        return finished.read_text()

    def update_through_a_stop(self, stop):
        return self.stop_while_running("systemctl", "echo $word", lambda: self.start("systemUpdate"), stop)

    def test_a_stop_leaves_a_running_command_to_finish(self):
        self.assertEqual(self.update_through_a_stop(StopTest.sigterm), "done\n")

    def test_a_termination_request_does_the_same(self):
        self.assertEqual(self.update_through_a_stop(StopTest.termination_request), "done\n")

    def install_through_a_stop(self, name, upload):
        """Installs the package and stops. What the installation reads of its file after the stop."""
        signer = packages.Signer(self.installation.directory)
        signer.trust(self.installation.directory)
        package = self.installation.directory / ("upload" if upload else "res/packages") / name
        package.parent.mkdir(parents=True)
        package.write_text(name)
        parameters = {"fileName": name if upload else f"packages/{name}", "fileSize": len(name) if upload else 0,
                      "initiator": "test", "signature": signer.sign(package)}

        def install():
            self.start("packageInstall", parameters=parameters)
            if upload:
                self.call("Write", wire.buffer(package.read_bytes()))

        # As a package manager does in its transaction, it reads the file once more.
        return self.stop_while_running("yum", 'cat "$3"', install)

    def test_a_stop_leaves_a_package_installation_its_file(self):
        self.assertEqual(self.install_through_a_stop("shipped.rpm", upload=False), "shipped.rpm")

    def test_a_stop_leaves_an_uploaded_package_installation_its_file(self):
        self.assertEqual(self.install_through_a_stop("uploaded.rpm", upload=True), "uploaded.rpm")


class ExecuteTest(RemoteTestCase):
    def prepare(self, installation):
        installation.initialize("--tcp")

    def test_messages_and_exit_status(self):
        trace = self.installation.directory / "trace.txt"
        cases = [
            ("seq 30", "--command systemUpdate =x abc", 0, [UPDATE_COMMAND, *map(str, range(1, 31))]),
            ("exit 5", f"--command systemUpdate --tracefile {trace} a=b=c", 1, [UPDATE_COMMAND, "Rexec failed with 5"]),
            ("", "--command unknown", 1, ["Rexec failed with -1"]),
            ("", "a=b", 1, ["--command argument is required"]),
            ("", "--command systemUpdate a\x01=b", 1, ["a\x01: invalid parameter name"]),
            ("", "--tracefile a --tracefile b", 1, ["--tracefile: multiple options disallowed"]),
        ]
        for systemctl, arguments, status, lines in cases:
            with self.subTest(arguments), script("systemctl", systemctl):
                result = self.installation.tool("ipc", "execute", "vxaAdminRexec", *arguments.split())
                self.assertEqual(result.stderr.splitlines(), ["error: " + line for line in lines])
                self.assertEqual(result.returncode, status)
        self.assertIn("b=c", trace.read_text())

    def test_a_trace_file_that_is_refused_stops_the_tool_before_the_job(self):
        shared = hostile.shared_directory(self)
        private = self.installation.directory / "private"
        private.write_text("root's\n")
        ran = self.installation.directory / "ran"
        cases = [(what, plant, shared / f"trace{index}", reason)
                 for index, (what, plant, reason) in enumerate(hostile.PLANTS)]
        cases.append(("no directory", lambda *_: None, shared / "none" / "trace",
                      "the directory that holds it does not exist"))
        for what, plant, trace, reason in cases:
            with self.subTest(what), script("systemctl", f'[ "$1" != start ] || touch {ran}'):
                plant(trace, private)
                result = self.installation.tool("ipc", "execute", "vxaAdminRexec", "--command", "systemUpdate",
                                                "--tracefile", trace)
                self.assertEqual(result.stderr, f"error: cannot write the trace to [{trace}]: {reason}\n")
                self.assertEqual(result.returncode, 1)
                self.assertFalse(ran.exists())
        self.assertEqual(private.read_text(), "root's\n")
        self.assertEqual((shared / "trace1").read_text(), "mine\n")

    def test_sigint_ends_the_wait_for_a_job(self):
        arguments = ["--command", "packageInstall", *(f"{key}={value}" for key, value in ProtocolTest.UPLOAD.items())]
        with running_host("tool", "ipc", "execute", "vxaAdminRexec", *arguments, env=self.installation.env) as tool:
            upload = self.installation.directory / "temp/vxadmin/demo.rpm"
            output_of("sh", "-c", f"until [ -e {upload} ]; do sleep 0.02; done")
            tool.send_signal(signal.SIGINT)
            self.assertEqual((tool.wait(TIMEOUT), tool.stderr.read()), (1, "error: Rexec failed with -1\n"))


if __name__ == "__main__":
    unittest.main()
