"""The tool "initialize", mostly over plain TCP since keys are slow to make. ipc_first_run_test.py covers TLS."""
import itertools
import os
import signal
import unittest

from support import HOST, machine, store_text
from support.programs import TIMEOUT, run, run_host
from support.server import Installation

SAFE_MODE = "configuration and/or access file already present and operating in safe mode"

STACK = "ipcAccessToolInitializeInStack"
SERVER = "ipcAccessToolInitializeIpcServer"


def setUpModule():
    unittest.enterModuleContext(machine.without_services())


class InitializeTest(unittest.TestCase):
    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.configuration = self.installation.configuration_file
        self.access = self.installation.access_file

    def initialize(self, *arguments, status=0):
        result = self.installation.tool("ipc", "initialize", *arguments)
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
            "--tcp --configuration-file /tmp/absent/c --access-file /tmp/absent/a":
                "failed to save configuration: [/tmp/absent/c]: the directory that holds it does not exist; "
                "run 'install -d -m 0700 /tmp/absent/'",
        }
        for arguments, message in cases.items():
            with self.subTest(arguments):
                self.assertIn(message, self.initialize(*arguments.split(), status=1))
                self.assertFalse(self.configuration.exists() or self.access.exists())

    def test_tcp_needs_no_keys(self):
        self.initialize("--tcp", "--port", "4711")
        self.assertCountEqual(store_text.load(self.configuration)["objects"], [STACK, SERVER])
        self.assertEqual(store_text.load(self.access), {"transport": "IPC_TRANSPORT_TCP", "address": "127.0.0.1",
                                                        "host": "localhost", "port": "4711"})
        with self.installation.serve(), self.installation.connect() as client:
            client.call("ipcVersion")

    def test_safe_mode_and_merge_leave_a_file_that_does_not_load(self):
        self.initialize("--tcp")
        of_another_type = self.configuration.read_text()
        self.configuration.unlink()
        self.access.unlink()

        for file, content in (self.configuration, "objects {"), (self.access, of_another_type):
            with self.subTest(file.name):
                file.write_text(content)
                self.assertIn(SAFE_MODE, self.initialize("--tcp"))
                self.initialize("--tcp", "--merge", status=1)
                self.assertEqual({path.name: path.read_text() for path in self.installation.directory.glob("*.qx*")},
                                 {file.name: content})
                file.unlink()

    def test_merge_names_a_file_that_another_user_could_have_changed_and_why(self):
        self.initialize("--tcp")
        for file in self.access, self.configuration:
            with self.subTest(file.name):
                os.chown(file, 65534, 65534)
                self.assertIn(f"{file}]: it belongs to another user", self.initialize("--tcp", "--merge", status=1))
                os.chown(file, 0, 0)

    def test_merge_keeps_what_is_not_the_tools_and_overwrite_drops_it(self):
        modules = {"cs": {"config": {"systemIdentifier": "OLD", "other": "kept"}}}
        objects = {"foreign": {"sort": "IN_FILTER"}, STACK: {"config": {"interface": "stale"}}}
        self.configuration.write_text(store_text.dumps({"modules": modules, "objects": objects}))
        self.configuration.chmod(0o600)

        self.initialize("--tcp", "--merge")
        merged = store_text.load(self.configuration)
        self.assertEqual(merged["modules"], modules)
        self.assertCountEqual(merged["objects"], ["foreign", STACK, SERVER])
        self.assertEqual(merged["objects"][STACK]["config"], {"flags": "IN_FLAG_LOOPBACK_ONLY"})

        self.initialize("--tcp", "--merge", "--reset-sysid")
        self.assertEqual(store_text.load(self.configuration)["modules"], {"cs": {"config": {"other": "kept"}}})

        self.initialize("--tcp", "--overwrite")
        self.assertCountEqual(store_text.load(self.configuration)["objects"], [STACK, SERVER])

    def test_a_full_disk_leaves_the_old_pair_which_the_tools_still_reach(self):
        directory = self.installation.directory
        self.enterContext(machine.small_file_system(directory, "256k"))
        self.installation.abort_directory.mkdir()
        self.initialize("--tcp")
        old = {file.name: file.read_bytes() for file in (self.configuration, self.access)}
        # Room for the new configuration, with its keys, but not for the access file as well.
        filler = directory / "filler"
        free = os.statvfs(directory)
        filler.write_bytes(bytes(free.f_bavail * free.f_frsize - 8192))

        self.assertIn(f"error: failed to save access file: [{self.access}]: No space left on device",
                      self.initialize("--overwrite", status=1))
        filler.unlink()
        self.assertEqual({file.name: file.read_bytes() for file in directory.iterdir() if file.is_file()}, old)
        with self.installation.serve() as server:
            identifier = server.greeting[0].removeprefix("termination identifier: ")
            result = self.installation.tool("ipc", "execute", "csipcControlTerminateSetDesired", identifier)
            self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
            self.assertEqual(server.wait(TIMEOUT), 0)

    def test_a_read_only_file_system_is_named(self):
        self.enterContext(machine.small_file_system(self.installation.directory))
        run("mount", "-o", "remount,ro", self.installation.directory).check_returncode()
        self.assertIn(f"failed to save configuration: [{self.configuration}]: Read-only file system",
                      self.initialize("--tcp", status=1))

    def test_a_save_that_fails_gives_its_own_reason(self):
        """A name that ends in a slash names a directory. Earlier lookups that failed had other reasons."""
        directory = self.installation.directory
        for configuration, access, refusal in [
            ("c/", "a", "failed to save configuration: [{}/c/]: Is a directory"),
            ("c", "a/", "failed to save access file: [{}/a/]: Is a directory"),
        ]:
            with self.subTest(refusal):
                output = self.initialize("--tcp", "--configuration-file", f"{directory}/{configuration}",
                                         "--access-file", f"{directory}/{access}", status=1)
                self.assertIn(f"error: {refusal.format(directory)}\n", output)
                self.assertEqual([path.name for path in directory.iterdir() if path.is_file()], [])

    def test_it_writes_nothing_where_the_readers_would_refuse_it(self):
        """Nor does it replace what another user owns, as root with that user's HOME would be asked to."""
        base = self.installation.directory

        def directory(name, mode=0o700, owner=0, files=False):
            path = base / name
            path.mkdir()
            path.chmod(mode)
            for file in ("configuration.qxstore", "ipc.qxaccess") if files else ():
                (path / file).write_text("theirs")
                (path / file).chmod(0o600)
                os.chown(path / file, 65534, 65534)
            os.chown(path, owner, owner)
            return path

        shared = directory("tmp", 0o1777)
        (shared / "link").symlink_to(directory("private"))
        cases = [
            (directory("group", 0o775), "group or others may write to the directory that holds it; "
                                        f"run 'chmod go-w {base}/group'"),
            (shared, "group or others may write to the directory that holds it\n"),
            (shared / "link", "it is reached through a link in a directory that others may write"),
            (directory("home", owner=65534, files=True), "the directory that holds it belongs to another user"),
            (directory("theirs", files=True), "it belongs to another user"),
            (directory("stranger", owner=65534) / "data",
             "the directory that holds it does not exist, and would lie in another user's directory"),
            (base / "missing" / "deeper", "the directory that holds it does not exist; "
                                          f"run 'install -d -m 0700 {base}/missing/deeper/'"),
        ]
        for data, reason in cases:
            with self.subTest(data.name):
                before = {path: (path.read_bytes(), path.stat().st_uid) for path in base.rglob("*") if path.is_file()}
                env = {**self.installation.env, "QX_VORNIXAD_DATA_PATH": f"{data}/"}
                for mode in "--safe", "--overwrite":
                    result = run_host("tool", "ipc", "initialize", "--tcp", mode, env=env)
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"error: failed to save configuration: [{data}/configuration.qxstore]: {reason}",
                                  result.stdout + result.stderr)
                    self.assertEqual({path: (path.read_bytes(), path.stat().st_uid)
                                      for path in base.rglob("*") if path.is_file()}, before)

    def test_a_save_cut_short_between_its_renames_is_finished_or_undone(self):
        """The configuration and the access file are staged, and then renamed one after the other."""
        staged_configuration = self.configuration.with_name(".configuration.qxstore.new")
        staged_access = self.access.with_name(".ipc.qxaccess.new")
        self.initialize("--tcp", "--port", "4001")
        old = {file: file.read_bytes() for file in (self.configuration, self.access)}
        self.initialize("--tcp", "--port", "4002", "--configuration-file", staged_configuration,
                        "--access-file", staged_access)
        new = {file: file.read_bytes() for file in (staged_configuration, staged_access)}

        # Killed before the first rename: the old pair stands.
        self.assertIn(SAFE_MODE, self.initialize("--tcp"))
        self.assertEqual({file: file.read_bytes() for file in self.installation.directory.glob("*.qx*")}, old)
        self.assertFalse(staged_configuration.exists() or staged_access.exists())

        # Killed between the renames: the new access file follows the new configuration.
        self.configuration.write_bytes(new[staged_configuration])
        staged_access.write_bytes(new[staged_access])
        staged_access.chmod(0o600)
        output = self.initialize("--tcp")
        self.assertIn(f"[{self.access}]: finished the replacement that was cut short", output)
        self.assertIn(SAFE_MODE, output)
        self.assertEqual(self.access.read_bytes(), new[staged_access])
        self.assertFalse(staged_access.exists())
        with self.installation.serve(), self.installation.connect() as client:
            client.call("ipcVersion")

    def test_what_a_killed_save_leaves_is_removed_by_the_next_run_and_its_copies_by_the_servers_start(self):
        """Each new file is made without a name, named, and renamed to be staged; then the staged files are renamed.
        A kill after the naming leaves a copy of the file, with the client's private key in the access file's."""
        directory = self.installation.directory

        def hidden(prefix="."):
            return sorted(entry for entry in os.listdir(directory) if entry.startswith(prefix))

        for kill_at, then in itertools.product(("renameat:when=1", "renameat:when=2", "rename:when=1", "rename:when=2"),
                                               ("initialize", "serve")):
            with self.subTest(kill_at=kill_at, then=then):
                self.initialize("--tcp", "--port", "4001", "--overwrite")
                injection = "inject=" + kill_at.replace(":", ":signal=KILL:")
                killed = run("strace", "-f", "-o", "/dev/null", "-e", injection, HOST, "tool", "ipc", "initialize",
                             "--tcp", "--port", "4002", "--overwrite", env=self.installation.env)
                self.assertEqual(killed.returncode, -signal.SIGKILL, killed.stderr)
                self.assertNotEqual(hidden(), [])

                if then == "serve":
                    with self.installation.serve():
                        self.assertEqual(hidden(".replace-"), [])
                    continue
                self.assertIn(SAFE_MODE, self.initialize("--tcp"))
                self.assertEqual(hidden(), [])
                port = store_text.load(self.access)["port"]
                self.assertEqual(store_text.load(self.configuration)["objects"][SERVER]["config"]["port"], port)

    def test_an_interface_gives_the_address_that_the_stack_prefers(self):
        for address in "169.254.0.1/16", "192.0.2.1/24":
            run("ip", "address", "add", address, "dev", "lo").check_returncode()
            self.addCleanup(run, "ip", "address", "del", address, "dev", "lo")
        self.initialize("--tcp", "--interface", "lo")
        self.assertEqual(store_text.load(self.access)["address"], "192.0.2.1")

        self.initialize("--tcp", "--interface", "lo", "--loopback-only", "--overwrite")
        self.assertEqual(store_text.load(self.access)["address"], "127.0.0.1")


if __name__ == "__main__":
    unittest.main()
