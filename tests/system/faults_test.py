"""The server on a machine that lets it down."""
import concurrent.futures
import resource
import socket
import unittest
from pathlib import Path

from support import wire
from support.programs import TIMEOUT, descriptors, eventually, read_until, running_host, share_of_a_core
from support.server import Installation, ServerTestCase

HOSTNAME, HOSTS = Path("/etc/hostname"), Path("/etc/hosts")


class DescriptorShortageTests:
    """For either transport."""

    def test_sessions_go_on_and_a_connection_that_waited_is_served_afterwards(self):
        HOSTNAME.write_text("box\n")
        self.client.call("ipcVersion")
        limit = max(descriptors(self.server)) + 10
        resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE, (limit, limit))
        crowd = [self.enterContext(socket.create_connection(self.client.socket.getpeername(), TIMEOUT))
                 for _ in range(40)]
        eventually(lambda: self.assertEqual(len(descriptors(self.server)), limit))
        # Once its attempt has failed, no new connection wakes the listener for it: the server must try again itself.
        waiting = self.enterContext(concurrent.futures.ThreadPoolExecutor(1)).submit(self.installation.connect)

        self.assertLess(share_of_a_core(self.server, 0.5), 0.5, "it spins on the connections that wait")
        self.assertEqual(self.client.call_store("vxaAdminSetHostname", {"newHostname": "gate"}), {"success": "false"})
        self.assertEqual(self.client.call_store("vxaAdminSetAdminState", {"enabled": True}), {"success": "false"})

        for connection in crowd:
            connection.close()
        client = self.enterContext(waiting.result())
        self.assertEqual(client.call_store("vxaAdminHostname"), {"currentHostname": "box"})


class TcpDescriptorShortageTest(DescriptorShortageTests, ServerTestCase):
    pass


class TlsDescriptorShortageTest(DescriptorShortageTests, ServerTestCase):
    def prepare(self, installation):
        installation.initialize()


class KillTest(unittest.TestCase):
    NAMES = ["box", "a-much-longer-name"]

    @staticmethod
    def hosts(name):
        """Long enough that writing it takes a while."""
        return f"10.0.0.5\t{name}.lab\t{name}\n" + f"#{'-' * 999}\n" * 50

    @staticmethod
    def renaming(name):
        return wire.frame(wire.request(0, "vxaAdminSetHostname", wire.store({"newHostname": name})))

    def assert_files_are_whole(self):
        self.assertIn(HOSTNAME.read_text(), [name + "\n" for name in self.NAMES])
        self.assertTrue(HOSTS.read_text() in map(self.hosts, self.NAMES), "/etc/hosts is torn")

    def test_a_kill_during_host_name_changes_tears_no_file(self):
        installation = self.enterContext(Installation())
        installation.configure()
        for attempt in range(4):
            HOSTNAME.write_text("box\n")
            HOSTS.write_text(self.hosts("box"))
            with running_host("serve", env=installation.env) as server:
                read_until(server.stdout, "server: up")
                with installation.connect() as client:
                    client.send(b"".join(map(self.renaming, reversed(self.NAMES))) * 500)
                    # This also shows that the lock of the server killed before is free.
                    self.assertEqual(wire.decode_store(client.receive().payload)["rebootRequired"], "true")
                    # Whatever a reader sees meanwhile is what a kill at that moment would have left.
                    for _ in range(50 * attempt):
                        self.assert_files_are_whole()
                    server.kill()
            self.assert_files_are_whole()


if __name__ == "__main__":
    unittest.main()
