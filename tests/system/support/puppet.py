"""A server that has loaded fixtures/puppet.cpp."""
import unittest

from support import BIN_DIR, FIXTURE_MODULES_DIR, wire
from support.server import Installation


class PuppetTestCase(unittest.TestCase):
    """Gives each test an `installation`, its running `server`, a `client`, and `pull` to call the fixture."""

    def prepare(self, installation):
        installation.configure()

    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.prepare(self.installation)
        directory = self.installation.directory
        for library in [*BIN_DIR.glob("*.so"), FIXTURE_MODULES_DIR / "libvornixad-puppet.so"]:
            (directory / library.name).symlink_to(library)
        env = {"QX_VORNIXAD_BIN_PATH": directory}
        self.server = self.enterContext(self.installation.serve("ipc", "puppet", env=env))
        self.client = self.connect()
        self._strings = self.connect()

    def connect(self):
        return self.enterContext(self.installation.connect())

    def pull(self, action, **arguments):
        return self._strings.call_store("puppet" + action, arguments)

    def assert_fails(self, function, payload, client=None):
        with self.assertRaises(wire.Failure):
            (client or self.client).call(function, payload)
