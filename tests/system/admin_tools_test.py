"""The administration module's command-line tools, run through the host."""
import os
import re
import signal
import unittest
from pathlib import Path

from support import BIN_DIR, HOST, hostile, packages
from support.machine import output_of, script
from support.programs import TIMEOUT, eventually, read_until, run, running_host
from support.server import Installation

# In a PID namespace of its own, a shut-down only ends the namespace's first process.
ISOLATED = ["unshare", "--user", "--map-root-user", "--pid", "--kill-child", "sh", "-c",
            '[ $$ = 1 ] && [ "$(readlink /proc/self/ns/user)" != "$0" ] && exec "$@"',
            os.readlink("/proc/self/ns/user")]

BANNER = "+++++++++++++++++++ proxy ++++++++++++++++++++++"
ENABLED = "VXA_ADMIN_SERVICE_STATE_ENABLED"

# The arguments, the exit status, and all that is printed: first standard output, then standard error. "!" stands for
# "error: ", and "..." for any text. The rows run in order, and later ones see what earlier ones have changed.
CASES = [
    ("", 1, ["<ar, execute, hostname, install, print, proxy, service, shutdown, signature, ssh, store, temporary, "
             "timezone, update, user, version>", "!missing argument"]),
    ("t", 1, ["...", "!t: ambiguous"]),
    ("pri --text one --te=100%s", 0, ["one", "100%s"]),
    ("print plain", 1, ["!non-option argument disallowed"]),

    ("shutdown --ty SUSPEND", 1, ["!--ty: invalid shutdown-type specified"]),
    ("shutdown --type VXA_ADMIN_SHUTDOWN_TYPE_REBOOT", -signal.SIGHUP, []),
    ("shutdown", -signal.SIGINT, []),

    ("execute", 1, ["!you need to specify a command to execute!"]),
    ("execute --cmd=", 1, ["!vxaAdminExecuteTryCreate(  ) failed!"]),
    ("execute --cmd a --cmd b", 1, ["!--cmd: multiple options disallowed"]),
    ("execute --cmd uname", 0, ["> Linux", "vxaAdminExecute terminated with 0"]),
    ("execute --cmd false", 1, ["vxaAdminExecute terminated with 1"]),

    ("update --single-shot", 1, ["> systemctl start vornixad-update", "...",
                                 "vxaAdminFunctionSystemUpdate terminated with 1"]),

    ("install", 1, ["!filename needs to be specified!"]),
    ("install --filename missing", 1, ["!pbPathStat(missing) failed"]),
    ("install --filename empty", 1, ["!file empty is too small for installation: 0"]),
    ("install --filename /sys/kernel/uevent_seqnum", 1, ["!file ... could not be copied for installation"]),
    ("install --filename text", 1, ["vxaAdminFunctionPackageInstall terminated with -3",
                                    "!the package was not installed: no signature was given"]),
    ("install --local --filename ../text", 1, ["!../text is no valid resource!"]),
    ("install --local --filename missing", 1, ["!resource can not be found: missing"]),
    ("install --local --filename text --signature AAAA", 1, ["vxaAdminFunctionPackageInstall terminated with -3",
                                                             "!the package was not installed: text: it does not "
                                                             "match the signature"]),

    ("signature", 1, ["!parameter --filename expected!"]),
    ("signature --filename text", 1, ["!parameter --signature expected!"]),
    ("signature --filename text --signature {signature}", 0, ["signature was verified"]),
    ("signature --filename text --signature {signature} --local", 0, ["signature was verified"]),
    ("signature --filename empty --signature {signature}", 1, ["!empty: it does not match the signature",
                                                               "!signature was NOT verified!"]),
    ("signature --filename missing --signature {signature}", 1, ["!missing: no such file",
                                                                 "!signature was NOT verified!"]),
    ("signature --filename /a/../.. --signature {signature}", 1, ["!pbPathTryDecode(/a/../..) failed"]),
    ("signature --filename ../text --signature {signature} --local", 1, ["!../text is no valid resource!"]),
    ("signature --filename fifo --signature {signature}", 1, ["!fifo: it is not a regular file",
                                                              "!signature was NOT verified!"]),
    ("signature --filename /dev/zero --signature {signature}", 1, ["!/dev/zero: it is not a regular file",
                                                                   "!signature was NOT verified!"]),
    ("signature --filename text --signature !!!!", 1, ["!the signature is not base64 text",
                                                       "!signature was NOT verified!"]),

    ("timezone --timezone Asia/Tokyo", 0, ["current Timezone: ...", "timezone set to Asia/Tokyo, rebootRequired=..."]),
    ("timezone --list", 0, ["current Timezone: Asia/Tokyo", "...", "Pacific/Honolulu: -600", "..."]),
    ("timezone --timezone Mars", 1, ["current Timezone: Asia/Tokyo", "!Mars is no valid timezone id"]),

    ("hostname --hostname a#b --domain never", 1, ["...", "!vxaAdminSetHostname failed"]),
    ("hostname --hostname gate --domain corp", 0, ["current hostname: box", "current domain: lab",
                                                   "hostname set to gate, rebootRequired=true",
                                                   "domain set to corp, rebootRequired=true"]),

    ("user", 1, ["!--username has to be specified!"]),
    ("user --username ann --password sesame --disable", 0, ["user ann is currently in state: ...",
                                                            "password for user ann has been set",
                                                            "user ann has been disabled"]),
    ("user --username ann --enable", 0, ["user ann is currently in state: ", "user ann has been enabled"]),
    ("user --username bob --enable", 1, ["!user bob cannot be found!", "!could not enable user bob!"]),

    ("service", 1, ["!--name has to be specified!"]),
    ("service --name missing", 1, ["!service missing not found!"]),
    ("service --name demo --enable --disable", 0, ["service demo is currently in state: "]),
    ("service --name demo --enable", 0, ["...", f"setting service demo into state: {ENABLED}",
                                         f"service demo has been set to state: {ENABLED}"]),
    ("service --name demo --kill --disable", 1, [f"... state: {ENABLED}", "!service demo could not be killed!"]),

    ("ssh whatever", 0, ["SSH state: -1", "0 -> Port 22", "1 -> ListenAddress 10.0.0.5"]),

    ("temporary", 1, ["!--address must be specified"]),
    ("temporary --address 10.0.0.256", 1, ["!--address: invalid ip address specified"]),
    ("temporary --address 10.0.0.1", 1, ["!--interface must be specified"]),
    ("temporary --bits 0", 1, ["!invalid address matching bits: 0"]),
    ("temporary --address 10.0.0.1 --interface lo --bits 33", 1, ["!invalid address matching bits: 33"]),
    ("temporary --address 10.0.0.1 --interface none", 1, ["!temporary in address 10.0.0.1 has gone to state error!"]),

    ("version", 0, ["version info for all products is ...vornixad.os=rhel10..."]),
    ("version --name vornixad", 0, ["version info for vornixad is ...os=rhel10..."]),
    ("version --name a/b", 1, ["!could not retrieve version-info for a/b!"]),

    ("ar", 1, ["!--name has to be specified!"]),
    ("ar --name missing", 1, ["!pbFileOpenByteSource( missing ) failed: no such file"]),
    ("ar --name fifo", 1, ["!pbFileOpenByteSource( fifo ) failed: it is not a regular file"]),
    ("ar --name text", 1, ["!vxaAdminArTryCreateFromByteSource( text ) failed!"]),

    ("proxy --http-hostname gate", 0, [BANNER]),
    ("proxy --https-port 65536", 1, [BANNER, "!invalid https-port: --https-port"]),
    ("proxy --http-hostname gate --http-port 3128 --http-username ann --http-password sesame", 0, [BANNER]),
    ("proxy --http-username=", 0, [BANNER, "http  -> host=gate, port=3128, user=ann, pass=********"]),
    ("proxy --http-password sesame", 0, [BANNER, "http  -> host=gate, port=3128, user=null, pass="]),
    ("proxy --https-hostname other --https-port 443", 1, [BANNER, "...", "!could not write repository proxy data!"]),
    ("proxy --http-pasword=sesame", 1, [BANNER, "!--http-pasword...", "!argv: ..."]),
    ("proxy --http-pasword sesame --https-password=sesame", 1, [BANNER, "!--http-pasword: ...", "!argv: ..."]),

    ("store add", 1, ["!one of --certificate or --pkcs12 must be specified"]),
    ("store add --certificate text --pkcs12 text", 1, ["!could not decode pem from file text"]),
    ("store add --certificate fifo", 1, ["!could not read file: fifo: it is not a regular file"]),
    ("store add --pkcs12 text --password sesame --lm", 1, ["!could not add pkcs12!"]),
    ("store delete --hash xyz", 1, ["!could not decode hash from xyz"]),
    ("store delete --hash 00ff --trusted", 1, ["!could not delete certificate with hash 00ff from store!"]),
    ("store enum", 1, []),
]


class ToolTestCase(unittest.TestCase):
    def setUp(self):
        self.directory = self.enterContext(Installation()).directory
        self.env = {"QX_VORNIXAD_BIN_PATH": BIN_DIR,
                    **{f"QX_VORNIXAD_{kind}_PATH": self.directory for kind in ("DATA", "PRODUCT", "RES")}}

    def tool(self, *arguments, cwd=None):
        wrapper = ISOLATED if arguments and "shutdown".startswith(arguments[0]) else []
        return run(*wrapper, HOST, "tool", "vxa_admin", *arguments, env=self.env, cwd=cwd or self.directory)

    def running_tool(self, *arguments):
        return running_host("tool", "vxa_admin", *arguments, env=self.env, cwd=self.directory)


class TableTest(ToolTestCase):
    def test_messages_and_exit_status(self):
        files = {
            self.directory / "empty": "",
            self.directory / "text": "some text\n",
            "/etc/hostname": "box\n",
            "/etc/hosts": "10.0.0.5 box.lab box\n",
            "/etc/yum.conf": "[main]\n",
            "/etc/ssh/sshd_config": "ListenAddress 10.0.0.5\nPort 22\n",
            "/usr/lib/systemd/system/demo.service": "[Service]\nExecStart=true\n[Install]\nWantedBy=default.target\n",
        }
        for path, content in files.items():
            Path(path).parent.mkdir(exist_ok=True)
            Path(path).write_text(content)
        os.mkfifo(self.directory / "fifo")
        output_of("useradd", "ann")
        self.enterContext(script("systemctl", '[ $1 = stop ] || exec /usr/bin/systemctl "$@"'))
        signer = packages.Signer(self.directory)
        signer.trust(self.directory)
        signature = signer.sign(self.directory / "text")

        for arguments, status, lines in CASES:
            with self.subTest(arguments):
                result = self.tool(*arguments.format(signature=signature).split())
                printed = (result.stdout + re.sub("(?m)^error: ", "!", result.stderr)).removesuffix("\n")
                self.assertRegex(printed, r"(?s)\A" + re.escape("\n".join(lines)).replace(r"\.\.\.", ".*") + r"\Z")
                self.assertEqual(result.returncode, status)
                self.assertNotIn("sesame", printed)

    def test_a_signing_key_that_others_could_change_is_named_with_the_reason(self):
        package = self.directory / "text"
        package.write_text("some text\n")
        signer = packages.Signer(self.directory)
        signer.trust(self.directory)
        key = self.directory / "package-signing-key.pem"
        os.chown(key, hostile.NOBODY, hostile.NOBODY)
        refusal = f"{key}: it belongs to another user"
        for tool, status, stderr in [
            ("signature", "", f"error: {refusal}\nerror: signature was NOT verified!\n"),
            ("install", "vxaAdminFunctionPackageInstall terminated with -3\n",
             f"error: the package was not installed: {refusal}\n"),
        ]:
            with self.subTest(tool):
                result = self.tool(tool, "--filename", package, "--signature", signer.sign(package))
                self.assertEqual((result.stdout, result.stderr), (status, stderr))
                self.assertEqual(result.returncode, 1)

    def test_an_unknown_option_stops_every_tool_that_has_options(self):
        for name in sorted({arguments.split()[0] for arguments, *_ in CASES if arguments} - {"t", "pri", "ssh"}):
            with self.subTest(name):
                result = self.tool(name, "--bogus")
                self.assertEqual(result.returncode, 1)
                self.assertIn("--bogus: ", result.stderr)


class InterruptionTest(ToolTestCase):
    def test_temporary_addresses_last_until_sigint(self):
        for address, bits in ("192.0.2.7", 28), ("2001:db8::7", 64):
            arguments = "--address", address, "--bits", bits, "--interface", "lo"
            with self.subTest(address), self.running_tool("temporary", *arguments) as tool:
                self.assertRegex(tool.stderr.readline(), r"temporary in address \S+ has gone to state up!")
                self.assertIn(f" {address}/{bits} ", output_of("ip", "address", "show", "lo"))
                tool.send_signal(signal.SIGINT)
                self.assertEqual(tool.wait(TIMEOUT), 1)
                self.assertNotIn(address, output_of("ip", "address", "show", "lo"))

    def test_an_interrupted_command_is_no_success_and_runs_on_after_the_tool(self):
        started, gate, finished = (self.directory / name for name in ("started", "gate", "finished"))
        os.mkfifo(gate)
        command = f": >{started}; read word <{gate}; echo more; echo $word >{finished}"
        # The first writes after the tool has ended, and so needs its output read on; the second has closed it.
        for arguments, systemctl, job in [
            (["update", "--single-shot"], f"[ $1 != start ] || {{ {command}; }}", "vxaAdminFunctionSystemUpdate"),
            (["execute", "--cmd", f"exec >/dev/null 2>&1; {command}"], "exit 1", "vxaAdminExecute"),
        ]:
            started.unlink(missing_ok=True)
            finished.unlink(missing_ok=True)
            with self.subTest(arguments[0]), script("systemctl", systemctl), self.running_tool(*arguments) as tool:
                eventually(lambda: self.assertTrue(started.exists()))
                tool.send_signal(signal.SIGINT)
                self.assertEqual(tool.wait(TIMEOUT), 1)
                self.assertEqual(tool.stdout.readlines()[-1], f"{job} terminated with -1\n")
                # Refused at once if nobody reads.
                with open(os.open(gate, os.O_WRONLY | os.O_NONBLOCK), "w") as writer:
                    writer.write("done\n")
                eventually(lambda: self.assertEqual(finished.exists() and finished.read_text(), "done\n"))

    def test_a_daemonized_command_logs_beside_its_script(self):
        (self.directory / "job.log").write_text("an older run's\n")
        with script(self.directory / "job.sh", "echo done") as job, \
                self.running_tool("execute", "--daemonize", "--cmd", job) as tool:
            read_until(tool.stdout, f"logging into {job.with_suffix('.log')}")
            eventually(lambda: self.assertEqual(job.with_suffix(".log").read_text(), "done\n"))
            tool.send_signal(signal.SIGINT)
            self.assertEqual(tool.wait(TIMEOUT), 0)

    def test_no_log_that_another_user_left_in_a_shared_directory_gets_a_daemonized_command_s_output(self):
        shared = hostile.shared_directory(self)
        private = self.directory / "private"
        private.write_text("root's\n")
        ran = self.directory / "ran"
        for index, (what, plant, reason) in enumerate(hostile.PLANTS):
            log = shared / f"job{index}.log"
            with self.subTest(what), script(log.with_suffix(".sh"), f"touch {ran}") as job:
                plant(log, private)
                result = self.tool("execute", "--daemonize", "--cmd", job)
                self.assertEqual(result.stderr, f"error: cannot write the log {log}: {reason}\n")
                self.assertEqual(result.returncode, 1)
                self.assertFalse(ran.exists())
        self.assertEqual(private.read_text(), "root's\n")
        self.assertEqual((shared / "job1.log").read_text(), "mine\n")


class PackageTest(ToolTestCase):
    def setUp(self):
        super().setUp()
        packages.prepare_package_manager()

    def test_update_upgrades_from_a_repository(self):
        output_of("rpm", "--install", packages.build_package(self.directory, "demo", "1.0"))
        packages.build_package(self.directory, "demo", "2.0")
        packages.publish_repository(self.directory)
        self.addCleanup(os.unlink, "/etc/yum.repos.d/tests.repo")
        result = self.tool("update")
        self.assertEqual(result.returncode, 0, result)
        self.assertRegex(result.stdout, r"(?s)^> dnf check-update\n.*> dnf update --assumeyes\n.*terminated with 0\n$")
        self.assertEqual(packages.installed_version("demo"), "2.0")

    def test_the_product_s_own_package_is_installed_once_the_host_has_ended(self):
        package = packages.build_package(self.directory, "vornixad", payload=os.urandom(200_000))
        signer = packages.Signer(self.directory)
        signer.trust(self.directory)
        pid_file, report = self.directory / "pid", self.directory / "report"
        os.mkfifo(report)
        self.enterContext(script("yum", f"""files=$(ls /proc/$(cat {pid_file})/task/*/fd/* 2>/dev/null | wc -l)
                                            /usr/bin/dnf "$@"; echo $files $? >{report}"""))

        result = run("sh", "-c", f'echo $$ >{pid_file}; exec "$@"', "sh", HOST, "tool", "vxa_admin", "install",
                     "--filename", package, "--signature", signer.sign(package), env=self.env)
        self.assertEqual(result.returncode, 0, result)
        self.assertEqual(output_of("cat", report), "0 0\n", "the host's open files when yum began, and yum's status")
        self.assertEqual(packages.installed_version("vornixad"), "1.0")
        self.assertIn("Complete!", (self.directory / "temp/vxadmin/vornixad-1.0.log").read_text())


class ArchiveTest(ToolTestCase):
    def setUp(self):
        super().setUp()
        self.target = self.directory / "outer/target"
        self.target.mkdir(parents=True)

    def extract(self, archive):
        result = self.tool("ar", "--name", archive, "--extract", cwd=self.target)
        return result.returncode, [line.split(" ")[1] for line in result.stdout.splitlines()]

    def test_a_debian_package_is_extracted_as_the_system_s_ar_does_it(self):
        tree, archive = self.directory / "tree", self.directory / "demo.deb"
        (tree / "DEBIAN").mkdir(parents=True)
        (tree / "DEBIAN/control").write_text("Package: demo\nVersion: 1\nArchitecture: all\n")
        output_of("dpkg-deb", "--build", tree, archive)
        members = sorted(output_of("ar", "t", archive).split())
        self.assertEqual(self.extract(archive), (0, members))

        output_of("ar", "x", archive, cwd=tree)
        for member in members:
            self.assertEqual((self.target / member).read_bytes(), (tree / member).read_bytes())

    def test_nothing_is_written_outside_the_current_directory(self):
        names = ["", ".", "..", "../escaped", "/tmp/escaped", "..\\escaped", "link", "sub/file"]
        archive = self.directory / "hostile.a"
        members = (f"{name:16}{0:<12}{0:<6}{0:<6}{644:<8}{2:<10}`\nx\n" for name in names)
        archive.write_text("!<arch>\n" + "".join(members))
        (self.target / "link").symlink_to("../escaped")
        (self.target / "sub").mkdir()

        self.assertEqual(self.extract(archive), (1, sorted(names)))
        self.assertEqual(list(self.target.parent.iterdir()), [self.target])
        self.assertEqual(list((self.target / "sub").iterdir()), [])
        self.assertEqual((self.target / "link").read_text(), "x\n")
        self.assertFalse(Path("/tmp/escaped").exists())


if __name__ == "__main__":
    unittest.main()
