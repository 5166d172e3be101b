"""The administration functions over IPC, judged by the system's own tools."""
import ctypes
import fcntl
import os
import signal
import unittest
from pathlib import Path

from support import BIN_DIR, HOST, wire
from support.machine import output_of, script, small_file_system
from support.programs import TIMEOUT, read_until, run, running
from support.server import Installation, ServerTestCase

SSHD = "/var/cache/vornixad-tests/sshd/usr/sbin/sshd"  # from scripts/setup
SSHD_CONFIG = Path("/etc/ssh/sshd_config")

DONE = {"success": "true"}
CHANGED = {"success": "true", "rebootRequired": "true"}
REFUSED = {"success": "false"}

FIXED_CAPABILITIES = {"REBOOT", "SHUTDOWN", "SYSTEM_UPDATE", "SET_TIMEZONE", "SET_HOSTNAME", "SET_DOMAIN",
                      "PACKAGE_INSTALL"}


class AdminTestCase(ServerTestCase):
    def call(self, function, **arguments):
        return self.client.call_store("vxaAdmin" + function, arguments)

    def flags(self, function, key, prefix):
        return {name.removeprefix(prefix) for name in self.call(function)[key].split("|") if name}

    def capabilities(self):
        return self.flags("Capabilities", "capabilities", "VXA_ADMIN_CAPABILITY_")


class SystemFilesTest(AdminTestCase):
    OTHER_HOSTS = b"127.0.0.1   localhost  # caf\xe9\x0c\n"
    SETTERS = {
        "SetHostname": {"newHostname": "gate"},
        "SetDomain": {"newDomain": "corp.example"},
        "SetTimezone": {"newTimezone": "Europe/Berlin"},
        "SetSshdConfig": {"config": {"addresses": [{"port": 2222}]}},
        "SetRepositoryProxy": {"repositoryProxy": {"http": {"hostname": "gate", "port": "3128",
                                                            "username": "ann", "passwordBase64": "c2VjcmV0"}}},
    }

    def setUp(self):
        super().setUp()
        self.enterContext(small_file_system("/etc"))
        Path("/etc/hostname").write_text("box\n")
        Path("/etc/hosts").write_bytes(self.OTHER_HOSTS + b"10.0.0.5 box.lab box loghost\n")
        Path("/etc/nsswitch.conf").write_text("hosts: files\n")
        Path("/etc/timezone").write_text("Etc/UTC\n")
        Path("/etc/localtime").symlink_to("/usr/share/zoneinfo/Etc/UTC")
        Path("/etc/dnf.conf").write_text("[main]\n")
        Path("/etc/yum.conf").symlink_to("dnf.conf")
        SSHD_CONFIG.parent.mkdir()
        SSHD_CONFIG.write_text("Port 22\n")

    @staticmethod
    def files():
        return {path: path.read_bytes() for path in Path("/etc").rglob("*") if path.is_file()}

    def test_the_resolver_knows_the_new_name_and_domain(self):
        os.chown("/etc/hosts", 1, 2)
        os.chmod("/etc/hosts", 0o664)
        self.assertEqual(self.call("SetHostname", newHostname="gate"), CHANGED)
        self.assertEqual(output_of("getent", "hosts", "gate").split(), ["10.0.0.5", "gate.lab", "gate", "loghost"])
        self.assertEqual(self.call("SetDomain", newDomain="corp.example"), CHANGED)
        self.assertEqual(output_of("getent", "hosts", "gate").split(), ["10.0.0.5", "gate.corp.example", "gate"])

        self.assertEqual(self.call("Hostname"), {"currentHostname": "gate"})
        self.assertEqual(self.call("Domain"), {"currentDomain": "corp.example"})
        self.assertEqual(self.call("SetHostname", newHostname="GATE"), {**DONE, "rebootRequired": "false"})
        self.assertTrue(Path("/etc/hosts").read_bytes().startswith(self.OTHER_HOSTS))
        status = os.stat("/etc/hosts")
        self.assertEqual((status.st_uid, status.st_gid, status.st_mode & 0o777), (1, 2, 0o664))

    def test_date_knows_the_new_time_zone(self):
        self.assertEqual(self.call("SetTimezone", newTimezone="Europe/Berlin"), CHANGED)
        self.assertEqual(output_of("env", "-u", "TZ", "date", "-d", "@0", "+%H %Z"), "01 CET\n")
        self.assertEqual(Path("/etc/timezone").read_text(), "Europe/Berlin")
        self.assertEqual(self.call("Timezone"), {"currentTimezone": "Europe/Berlin"})

    def test_both_zone_lists_use_the_same_keys(self):
        names = self.call("TimezonesList")["timezones"]
        zones = self.call("TimezonesListEx")["timezonesEx"]
        self.assertEqual(list(names), [f"{index:03}" for index in range(len(names))])
        self.assertLessEqual({(key, zone["name"]) for key, zone in zones.items()}, set(names.items()))
        self.assertIn({"name": "Asia/Tokyo", "delta": "540"}, zones.values())
        self.assertIn({"name": "Pacific/Honolulu", "delta": "-600"}, zones.values())

    def test_the_proxy_is_written_through_the_link_and_reads_back(self):
        proxy = self.SETTERS["SetRepositoryProxy"]
        self.assertEqual(self.call("SetRepositoryProxy", **proxy), DONE)
        self.assertEqual(self.call("RepositoryProxy"), proxy)
        self.assertIn("proxy=http://gate:3128\n", Path("/etc/dnf.conf").read_text())

    def test_getters_leave_out_what_cannot_be_read(self):
        for path in self.files():
            path.unlink()
        for function in "Hostname", "Domain", "AdminState", "SshdState", "SshdConfig", "RepositoryProxy":
            self.assertEqual(self.call(function), {}, function)

    def test_a_full_file_system_leaves_the_old_files(self):
        self.assertIn("No space", run("dd", "if=/dev/zero", "of=/etc/ballast", "bs=4k", "count=1000").stderr)
        before = self.files()
        for function, arguments in self.SETTERS.items():
            with self.subTest(function):
                self.assertEqual(self.call(function, **arguments), REFUSED)
                self.assertEqual(self.files(), before)

    def test_a_bad_request_changes_nothing(self):
        requests = [
            ("SetHostname", wire.store({"newHostname": "x" * 64})),
            ("SetHostname", wire.store({"newHostname": "gate\n"})),
            ("SetDomain", wire.store({"newDomain": "corp..example"})),
            ("SetTimezone", wire.store({"newTimezone": "zone.tab"})),
            ("SetRepositoryProxy", wire.store({"repositoryProxy": {"http": {"hostname": "gate", "port": 65536}}})),
            ("SetRepositoryProxy", wire.store({"repositoryProxy": {"http": {"hostname": "gate", "port": 3128},
                                                                   "https": {"hostname": "gate", "port": 443}}})),
            # The bytes FF FE, which are no UTF-8 and so no password that could be written.
            ("SetRepositoryProxy", wire.store({"repositoryProxy": {"http": {"hostname": "gate", "port": 3128,
                                                                            "username": "ann",
                                                                            "passwordBase64": "//4="}}})),
        ]
        for function, arguments in self.SETTERS.items():
            valid = wire.store(arguments)
            requests += [(function, payload) for payload in (b"", valid[:-1], valid + b"\0", wire.store({"other": 1}))]
        before = self.files()
        for function, payload in requests:
            with self.subTest(function, payload=payload):
                self.assertEqual(wire.decode_store(self.client.call("vxaAdmin" + function, payload)), REFUSED)
                self.assertEqual(self.files(), before)


    def test_only_names_of_letters_digits_and_inner_hyphens_are_taken(self):
        refused = [("SetHostname", "newHostname", name) for name in ("-gate", "gate-", "-rf", "$(id)", "a;id", "a_b")]
        refused += [("SetDomain", "newDomain", name)
                    for name in ("-corp.example", "corp.example-", "corp.-x", "a;id.example", "$(id).x", "_sip.x")]
        before = self.files()
        for function, key, name in refused:
            with self.subTest(function, name=name):
                self.assertEqual(self.call(function, **{key: name}), REFUSED)
                self.assertEqual(self.files(), before)
        self.assertEqual(self.call("SetHostname", newHostname="gate-2"), CHANGED)
        self.assertEqual(self.call("SetDomain", newDomain="x-1.Corp9.example."), CHANGED)
        self.assertEqual(self.call("Domain"), {"currentDomain": "x-1.Corp9.example."})


class AccountTest(AdminTestCase):
    PASSWORD = "Sésame: 'ouvre' \"$toi\""

    def prepare(self, installation):
        super().prepare(installation)
        output_of("useradd", "vxadmin")
        self.addCleanup(output_of, "userdel", "vxadmin")

    def state(self):
        return self.flags("AdminState", "userState", "VXA_ADMIN_USER_STATE_")

    def password_matches(self):
        stored = output_of("getent", "shadow", "vxadmin").split(":")[1].encode()
        crypt = ctypes.CDLL("libcrypt.so.1").crypt
        crypt.restype = ctypes.c_char_p
        return crypt(self.PASSWORD.encode(), stored) == stored

    def test_the_account_is_given_a_password_locked_and_unlocked(self):
        self.assertEqual(self.capabilities(), FIXED_CAPABILITIES | {"CONFIGURE_ADMIN_USER"})
        self.assertEqual(self.call("SetAdminState", enabled=True), REFUSED, "it has no password yet")
        self.assertEqual(self.call("SetAdminPassword", newPassword=self.PASSWORD), DONE)
        self.assertEqual((self.state(), self.password_matches()), ({"ENABLED"}, True))
        self.assertEqual(self.call("SetAdminState", enabled=False), DONE)
        self.assertEqual((self.state(), self.password_matches()), (set(), False))
        self.assertEqual(self.call("SetAdminState", enabled="perhaps"), REFUSED)
        self.assertEqual(self.call("SetAdminState", enabled=1), DONE)
        self.assertEqual((self.state(), self.password_matches()), ({"ENABLED"}, True))


class SecrecyTest(unittest.TestCase):
    def test_the_password_is_in_no_argument_list_trace_or_message(self):
        installation = self.enterContext(Installation())
        installation.configure()
        trace, arguments = installation.directory / "trace.txt", installation.directory / "arguments"
        output_of("useradd", "vxadmin")
        self.addCleanup(output_of, "userdel", "vxadmin")
        self.enterContext(script("chpasswd", f"ps -eww -o args >{arguments}; exec /usr/sbin/chpasswd"))

        with installation.serve(trace=trace) as server, installation.connect() as client:
            self.assertEqual(client.call_store("vxaAdminSetAdminPassword", {"newPassword": "swordfish"}), DONE)
            server.terminate()
            messages = server.stdout.read() + (installation.directory / "server.log").read_text()

        self.assertIn("chpasswd", arguments.read_text())
        self.assertIn("chpasswd", trace.read_text())
        seen = arguments.read_text() + trace.read_text() + messages
        self.assertNotIn("swordfish", seen)
        self.assertNotIn(b"swordfish".hex(), "".join(seen.lower().split()))


class SshdTest(AdminTestCase):
    """Without a running systemd, the real systemctl can list, enable and disable, but not start or stop."""

    SYSTEMCTL = """case $1 in
        start | stop) echo $1 >>/tmp/sshd-history ;;
        status) [ "$(tail -1 /tmp/sshd-history)" = start ] && echo "   Active: active (running) since Monday" ;;
        *) exec /usr/bin/systemctl "$@" ;;
    esac"""

    def prepare(self, installation):
        super().prepare(installation)
        self.history = Path("/tmp/sshd-history")
        self.history.write_text("")
        unit = Path("/usr/lib/systemd/system/sshd.service")
        unit.write_text("[Service]\nExecStart=/bin/true\n[Install]\nWantedBy=multi-user.target\n")
        self.addCleanup(unit.unlink)
        self.addCleanup(output_of, "systemctl", "disable", "sshd")
        self.enterContext(script("systemctl", self.SYSTEMCTL))
        SSHD_CONFIG.parent.mkdir(exist_ok=True)

    def state(self):
        return self.flags("SshdState", "serviceState", "VXA_ADMIN_SERVICE_STATE_")

    def set_state(self, flags):
        text = "|".join("VXA_ADMIN_SERVICE_STATE_" + flag for flag in flags)
        self.assertEqual(self.call("SetSshdState", serviceState=text), DONE)

    def test_the_service_reaches_each_state(self):
        self.assertEqual(self.capabilities(), FIXED_CAPABILITIES | {"CONFIGURE_SSHD"})
        for flags in {"ENABLED"}, {"STARTED"}, {"ENABLED", "STARTED"}, set():
            self.set_state(flags)
            self.assertEqual(self.state(), flags)
            self.assertEqual(run("systemctl", "is-enabled", "sshd").returncode == 0, "ENABLED" in flags)

    def test_sshd_accepts_the_addresses_in_a_file_with_a_match_block(self):
        original = "ListenAddress 10.9.9.9\nMatch User ann\n    X11Forwarding no\n"
        SSHD_CONFIG.write_text(original)
        config = {"addresses": {"0": {"port": "2222"}, "1": {"address": "10.0.0.5", "port": "22"},
                                "2": {"address": "::1"}}}
        self.assertEqual(self.call("SetSshdConfig", config=config), DONE)
        self.assertEqual(self.call("SshdConfig"), {"config": config})
        self.assertEqual(self.history.read_text(), "", "a stopped service stays so")

        key = self.installation.directory / "host-key"
        output_of("openssl", "ecparam", "-genkey", "-name", "prime256v1", "-noout", "-out", key)
        run("useradd", "--system", "sshd")  # which the machine may have already
        Path("/run/sshd").mkdir(exist_ok=True)
        settings = output_of(SSHD, "-T", "-h", key).splitlines()
        self.assertEqual([line for line in settings if line.startswith("listenaddress")],
                         ["listenaddress 10.0.0.5:22", "listenaddress [::1]:2222"])

        written = SSHD_CONFIG.read_text()
        self.set_state({"ENABLED", "STARTED"})
        self.assertEqual(self.call("SetSshdConfig", config=config), DONE)
        self.assertEqual(SSHD_CONFIG.read_text(), written)
        self.assertEqual(SSHD_CONFIG.with_suffix(".bak").read_text(), original)
        self.assertEqual(self.history.read_text().split(), ["start", "stop", "start"])
        self.assertEqual(self.state(), {"ENABLED", "STARTED"})


class QueriesTest(AdminTestCase):
    def test_a_bare_machine_has_the_fixed_capabilities(self):
        self.assertEqual(self.capabilities(), FIXED_CAPABILITIES)

    def test_file_system_statistics(self):
        Path("/tmp/small").mkdir()
        with small_file_system("/tmp/small"):
            Path("/tmp/small/file").write_bytes(bytes(4096))
            self.assertEqual(self.call("FileSystemStats", path="/tmp/small"),
                             {"path": "/tmp/small", "total": str(2**20), "free": str(2**20 - 4096)})
        for arguments in {}, {"path": "/../no/path"}:
            self.assertEqual(self.call("FileSystemStats", **arguments)["path"], f"{self.installation.directory}/")
        for payload in b"", wire.store({"path": "/missing"}):
            self.assertRaises(wire.Failure, self.client.call, "vxaAdminFileSystemStats", payload)

    def test_the_certificate_store_refuses(self):
        arguments = {"user": "VXA_ADMIN_CERTIFICATE_STORE_USER_LOCAL_MACHINE", "hash": "00FF", "certificate": {},
                     "location": "VXA_ADMIN_CERTIFICATE_STORE_LOCATION_TRUSTED"}
        for verb in "Add", "Delete", "Enum":
            self.assertRaises(wire.Failure, self.call, "CertificateStore" + verb, **arguments)


class StartUpTest(unittest.TestCase):
    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.installation.configure()

    def test_versions_come_from_each_product_s_loader(self):
        awkward = Path("/tmp/it's $(false) here")
        loaders = {
            awkward / "vornix-ldr": "echo vornix; echo 'vornix-ldr/1.2 (vornix, rhel 9, Generic MIPS, Release)'",
            "/opt/drevisk/vornixmon/bin/vornixmon-ldr":
                "[ $1 = --version ] && echo 'vornixmon/4.0 (a, Debian 14, Z80, b)' || echo 'productVersion: 9'",
            "/opt/drevisk/vornixtr/bin/vornixtr-ldr": f"exec {HOST} --runtime-version-information",
            "/opt/drevisk/vornixfe/bin/vornixfe-ldr": "echo 'vornixfe-ldr/1.2 (vornix, RHEL 9, Generic MIPS)'",
        }
        for path, body in loaders.items():
            self.enterContext(script(path, body))
        env = {"QX_VORNIX_BIN_PATH": awkward, "QX_VORNIXMON_BIN_PATH": "/moved", "QX_VORNIXAD_BIN_PATH": BIN_DIR}
        with self.installation.serve(env=env), self.installation.connect() as client:
            self.assertEqual(client.call_store("vxaAdminVersions"), {
                "vornix": {"version": "1.2", "os": "rhel9", "cpu": "mips"},
                "vornixmon": {"version": "4.0", "os": "unknown (Debian 14)", "cpu": "unknown (Z80)"},
                "vornixad": {"version": "4.14.13", "os": "rhel10", "cpu": "x64"},
            })

    def test_the_working_directory_is_emptied_unless_it_is_held(self):
        directory = self.installation.directory / "temp/vxadmin"
        (directory / "nested").mkdir(parents=True)
        (directory / "nested/upload.rpm").touch()
        (directory / "link").symlink_to(self.installation.directory)

        holder = os.open(directory, os.O_RDONLY)
        fcntl.flock(holder, fcntl.LOCK_SH)
        with self.installation.serve():
            self.assertTrue((directory / "nested/upload.rpm").exists())
        os.close(holder)
        os.chown(directory, 65534, 65534)  # nobody
        with self.installation.serve():
            self.assertTrue((directory / "nested/upload.rpm").exists())
        os.chown(directory, 0, 0)
        with self.installation.serve():
            self.assertEqual(list(directory.iterdir()), [])
        self.assertTrue(self.installation.configuration_file.exists())


class ShutdownTest(unittest.TestCase):
    """In a PID namespace other than the machine's, the kernel ends the namespace's first process instead of the
    machine, and reports a restart as SIGHUP and a power-off as SIGINT."""

    def assert_isolated(self, wrapper):
        server = Path("/proc", output_of("pgrep", "--parent", wrapper.pid).strip())
        for namespace in "ns/user", "ns/pid":
            self.assertNotEqual((server / namespace).readlink(), Path("/proc/self", namespace).readlink())
        self.assertRegex((server / "status").read_text(), r"NSpid:\t\d+\t1\n")

    def test_only_a_valid_request_ends_the_namespace(self):
        installation = self.enterContext(Installation())
        installation.configure()
        isolated = ["unshare", "--user", "--map-root-user", "--pid", "--kill-child", HOST, "serve"]
        for kind, reported in ("REBOOT", signal.SIGHUP), ("HALT", signal.SIGINT):
            with self.subTest(kind), running(*isolated, env=installation.env) as wrapper:
                read_until(wrapper.stdout, "server: up")
                self.assert_isolated(wrapper)
                valid = wire.store({"shutdownType": "VXA_ADMIN_SHUTDOWN_TYPE_" + kind})
                with installation.connect() as client:
                    for payload in b"", valid + b"\0", wire.store({"shutdownType": "SUSPEND"}):
                        self.assertRaises(wire.Failure, client.call, "vxaAdminShutdown", payload)
                    self.assertRaises(ConnectionError, client.call, "vxaAdminShutdown", valid)
                self.assertEqual(wrapper.wait(TIMEOUT), -reported)


if __name__ == "__main__":
    unittest.main()
