"""A server that has loaded fixtures/puppet.cpp."""
import contextlib
import unittest

from support import BIN_DIR, FIXTURE_MODULES_DIR, wire
from support.server import Installation


@contextlib.contextmanager
def serving_puppet(installation):
    """Gives the Popen of the installation's server, with the fixture loaded, as `Installation.serve` does."""
    directory = installation.directory
    for library in [*BIN_DIR.glob("*.so"), FIXTURE_MODULES_DIR / "libvornixad-puppet.so"]:
        (directory / library.name).symlink_to(library)
    with installation.serve("ipc", "puppet", env={"QX_VORNIXAD_BIN_PATH": directory}) as server:
        yield server


def pull(connection, action, **arguments):
    """Calls a function of the fixture."""
    return connection.call_store("puppet" + action, arguments)


class PuppetTestCase(unittest.TestCase):
    """Gives each test an `installation`, its running `server`, a `client`, and `pull` to call the fixture."""

    def prepare(self, installation):
        installation.configure()

    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.prepare(self.installation)
        self.server = self.enterContext(serving_puppet(self.installation))
        self.client = self.connect()
        self._strings = self.connect()

    def connect(self):
        return self.enterContext(self.installation.connect())

    def pull(self, action, **arguments):
        return pull(self._strings, action, **arguments)

    def assert_fails(self, function, payload, client=None):
        with self.assertRaises(wire.Failure):
            (client or self.client).call(function, payload)
