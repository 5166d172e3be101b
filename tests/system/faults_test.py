"""The server on a machine that lets it down."""
import itertools
import resource
import ssl
import time
import unittest
from pathlib import Path

from support import wire
from support.programs import descriptors, eventually, read_until, running_host, share_of_a_core
from support.server import Installation, ServerTestCase

HOSTNAME, HOSTS = Path("/etc/hostname"), Path("/etc/hosts")


class DescriptorShortageTests:
    """For either transport."""

    # Longer than the network stacks wait before they look at the interfaces again.
    AT_THE_LIMIT = 6  # seconds

    def test_at_the_limit_sessions_go_on_and_newcomers_are_turned_away_at_once_until_there_is_room(self):
        HOSTNAME.write_text("box\n")
        self.client.call("ipcVersion")
        limit = max(descriptors(self.server)) + 10
        resource.prlimit(self.server.pid, resource.RLIMIT_NOFILE, (limit, limit))
        crowd = []
        while len(crowd) < 20 and (session := self.try_session()):
            crowd.append(session)
        eventually(lambda: self.assertEqual(len(descriptors(self.server)), limit))

        self.assertLess(share_of_a_core(self.server, 0.5), 0.5, "it spins at the limit")
        self.assertEqual(self.client.call_store("vxaAdminSetHostname", {"newHostname": "gate"}), {"success": "false"})
        self.assertEqual(self.client.call_store("vxaAdminSetAdminState", {"enabled": True}), {"success": "false"})
        deadline = time.monotonic() + self.AT_THE_LIMIT
        while time.monotonic() < deadline:
            self.assertIsNone(self.try_session(), "a newcomer was served at the limit")
            time.sleep(0.1)

        for session in crowd:
            session.close()
        # The listener gives up its spare descriptor for a moment each time that it meets the limit, so one fewer
        # than the limit does not yet mean that there is room.
        eventually(lambda: self.assertLessEqual(len(descriptors(self.server)), limit - len(crowd)))
        client = self.enterContext(self.installation.connect())
        self.assertEqual(client.call_store("vxaAdminHostname"), {"currentHostname": "box"})

    def try_session(self):
        """A new client that the server serves, or None if it turned it away at once."""
        try:
            client = self.enterContext(self.installation.connect(timeout=5))
            client.call("ipcVersion")
            return client
        except ConnectionRefusedError:
            raise AssertionError("the listener has gone") from None
        except (ConnectionError, ssl.SSLError):
            return None


class TcpDescriptorShortageTest(DescriptorShortageTests, ServerTestCase):
    pass


class TlsDescriptorShortageTest(DescriptorShortageTests, ServerTestCase):
    def prepare(self, installation):
        installation.initialize()


class KillTest(unittest.TestCase):
    NAMES = ["box", "a-much-longer-name"]
    IN_FLIGHT = 100  # as many requests as one session may have unanswered (docs/protocol.md)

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
                    names = itertools.cycle(reversed(self.NAMES))
                    client.send(b"".join(self.renaming(next(names)) for _ in range(self.IN_FLIGHT)))
                    # This also shows that the lock of the server killed before is free.
                    self.assertEqual(wire.decode_store(client.receive().payload)["rebootRequired"], "true")
                    # Whatever a reader sees meanwhile is what a kill at that moment would have left.
                    for _ in range(50 * attempt):
                        client.send(self.renaming(next(names)))  # for the one answered, so that renames go on
                        self.assert_files_are_whole()
                        client.receive()
                    server.kill()
            self.assert_files_are_whole()


if __name__ == "__main__":
    unittest.main()
