"""`vornixad-ldr serve` with a module whose objects depend on each other."""
import os
import pathlib
import signal
import tempfile
import unittest

from support import BIN_DIR, FIXTURE_MODULES_DIR, hostile
from support.programs import read_until, run_host, running_host


def follower(name, leader, extra=""):
    return f'{name} {{\n sort TEST_FOLLOWER\n config {{\n follows {leader}\n {extra}\n }}\n}}\n'


class ServeTest(unittest.TestCase):
    def setUp(self):
        self.directory = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        for library in [*BIN_DIR.glob("*.so"), FIXTURE_MODULES_DIR / "libvornixad-followers.so"]:
            (self.directory / library.name).symlink_to(library)
        self.env = {"QX_VORNIXAD_BIN_PATH": f"{self.directory}/", "QX_VORNIXAD_DATA_PATH": f"{self.directory}/"}
        self.configuration = self.directory / "configuration.qxstore"

    def configure(self, *objects):
        self.configuration.write_text("objects {\n" + "".join(objects) + "}\n")

    def test_objects_find_each_other_in_either_order_and_go_at_shut_down(self):
        self.configure(follower("a", "b"), follower("b", "a"), follower("c", "nobody"), "d { sort UNKNOWN }\n")
        trace = self.directory / "trace.txt"
        with running_host("--trace", trace, "serve", "followers", env=self.env) as host:
            self.assertRegex(host.stdout.readline(), "^termination identifier: [0-9A-F]{32}$")
            self.assertCountEqual(read_until(host.stdout, ": ") + read_until(host.stdout, ": "), ["a: up", "b: up"])
            host.send_signal(signal.SIGTERM)
            # An object left alive would keep its module from unloading.
            self.assertEqual(host.wait(), 0)
            self.assertEqual(host.stdout.read(), "")
            self.assertIn("d: cannot create an object of sort UNKNOWN", host.stderr.read())
        self.assertIn("csStatusItems = {up=true}", trace.read_text())

    def test_a_module_can_end_the_host(self):
        self.configure(follower("a", "a", "terminates true"))
        self.assertEqual(run_host("serve", "followers", env=self.env).returncode, 0)

    def test_it_says_where_the_configuration_fails_and_what_to_do(self):
        for content, where, advice in [(None, "no such file", "tool ipc initialize'"),
                                       ("objects {\n a 1\n a 2\n}\n", "[^0-9]3[^0-9]", "--overwrite'")]:
            if content:
                self.configuration.write_text(content)
            result = run_host("serve", "followers", env=self.env)
            self.assertEqual(result.returncode, 1)
            self.assertRegex(result.stderr, f"{self.configuration}.*{where}")
            self.assertIn(advice, result.stderr)

    def test_a_configuration_that_others_could_change_is_refused(self):
        """It says who may reach the server and how, so it must be root's own, and so must its directory."""
        self.configure(follower("a", "a", "terminates true"))
        cases = [(lambda: os.chown(self.configuration, 65534, 65534), "it belongs to another user"),
                 (lambda: self.configuration.chmod(0o622), "its group or others may write to it"),
                 (lambda: self.directory.chmod(0o777), "group or others may write to the directory that holds it")]
        for change, reason in cases:
            with self.subTest(reason):
                change()
                result = run_host("serve", "followers", env=self.env)
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"{self.configuration}]: {reason}", result.stderr)
                os.chown(self.configuration, 0, 0)
                self.configuration.chmod(0o600)
                self.directory.chmod(0o700)
        self.assertEqual(run_host("serve", "followers", env=self.env).returncode, 0)

    def test_no_link_that_another_user_planted_leads_the_trace(self):
        target = self.directory / "target"
        target.mkdir()
        (target / "trace").write_text("root's\n")
        shared = self.directory / "shared"
        shared.mkdir(mode=0o1777)
        shared.chmod(0o1777)
        planted = "it is reached through a link that another user owns"
        for link, link_target, trace, reason in [
            (self.directory / "trace", target / "trace", self.directory / "trace", "it is a symbolic link"),
            (shared / "logs", target, shared / "logs" / "trace", planted),
            (shared / "new", target, shared / "new" / "other", planted),
        ]:
            with self.subTest(trace):
                link.symlink_to(link_target)
                os.lchown(link, hostile.NOBODY, hostile.NOBODY)
                result = run_host("--trace", trace, "serve", "followers", env=self.env)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, f"vornixad-ldr: cannot write the trace to {trace}: {reason}\n")
                self.assertEqual({path.name: path.read_text() for path in target.iterdir()}, {"trace": "root's\n"})

    def test_no_file_that_another_user_left_in_a_shared_directory_gets_the_trace(self):
        """Root would wait in open(2) for good at a FIFO, and that user could read what it appends to theirs."""
        self.configure(follower("a", "a", "terminates true"))
        shared = hostile.shared_directory(self)
        private = self.directory / "private"
        private.write_text("root's\n")
        for index, (what, plant, reason) in enumerate(hostile.PLANTS):
            with self.subTest(what):
                trace = shared / f"trace{index}"
                plant(trace, private)
                result = run_host("--trace", trace, "serve", "followers", env=self.env)
                self.assertEqual(result.stderr, f"vornixad-ldr: cannot write the trace to {trace}: {reason}\n")
                self.assertEqual(result.returncode, 1)
        self.assertEqual(private.read_text(), "root's\n")
        self.assertEqual((shared / "trace1").read_text(), "mine\n")

    def test_a_trace_goes_through_root_s_own_links_and_up_a_relative_name(self):
        self.configure(follower("a", "a", "terminates true"))
        target = self.directory / "target"
        target.mkdir()
        (self.directory / "logs").symlink_to(target)
        shared = hostile.shared_directory(self)
        (shared / "root's").write_text("")
        theirs = self.directory / "theirs"
        theirs.write_text("")
        os.chown(theirs, hostile.NOBODY, hostile.NOBODY)
        # Only root could have put another user's file into root's own directory.
        for trace, written in [(self.directory / "logs" / "trace", target / "trace"),
                               ("../trace.txt", self.directory / "trace.txt"),
                               (shared / "new", shared / "new"), (shared / "root's", shared / "root's"),
                               (theirs, theirs)]:
            with self.subTest(trace):
                result = run_host("--trace", trace, "serve", "followers", env=self.env, cwd=target)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(written.read_text())

    def test_a_trace_file_that_cannot_be_written_stops_it(self):
        result = run_host("--trace", "/nowhere/trace", "serve", "followers", env=self.env)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "vornixad-ldr: cannot write the trace to /nowhere/trace: "
                                        "the directory that holds it does not exist\n")


if __name__ == "__main__":
    unittest.main()
