"""A server of the test's own. Most tests derive from ServerTestCase; one that needs more control does this:

    installation = self.enterContext(Installation())
    installation.initialize("--tcp", "--port", 4000)
    with installation.serve() as server, installation.connect() as client:
        ...
"""
import contextlib
import pathlib
import ssl
import tempfile
import textwrap
import unittest

from support import store_text, wire
from support.programs import TIMEOUT, read_until, run_host, running_host

TCP_ADDRESS = ("127.0.0.1", 12101)


def _pem(label, base64):
    return "\n".join([f"-----BEGIN {label}-----", *textwrap.wrap(base64, 64), f"-----END {label}-----", ""])


class Installation:
    """A data directory, with a configuration and perhaps an access file, until the block ends."""

    def __init__(self):
        self._temporary = tempfile.TemporaryDirectory()
        self.directory = pathlib.Path(self._temporary.name)
        self.configuration_file = self.directory / "configuration.qxstore"
        self.access_file = self.directory / "ipc.qxaccess"
        self.abort_directory = self.directory / "abort"
        self.abort_directory.mkdir()
        # What a program needs in its environment to belong to this installation.
        self.env = {"QX_VORNIXAD_DATA_PATH": self.directory, "QX_VORNIXAD_ABORT_PATH": self.abort_directory}

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._temporary.cleanup()

    def tool(self, *arguments, **options):
        """Runs `vornixad-ldr tool`, and gives the CompletedProcess."""
        return run_host("tool", *arguments, env=self.env, **options)

    def initialize(self, *arguments, **options):
        result = self.tool("ipc", "initialize", *arguments, **options)
        assert result.returncode == 0, result.stdout + result.stderr

    def configure(self, objects=None, **server_options):
        """Writes, without any tool, a configuration with the IN_STACK "stack" and the IPC_SERVER "server" on
        TCP_ADDRESS. Further objects are given as `{name: (sort, options)}`."""
        objects = {
            "stack": ("IN_STACK", {"address": TCP_ADDRESS[0]}),
            "server": ("IPC_SERVER", {"transport": "IPC_TRANSPORT_TCP", "inStackName": "stack", **server_options}),
            **(objects or {}),
        }
        records = {name: {"sort": sort, "config": options} for name, (sort, options) in objects.items()}
        self.configuration_file.write_text(store_text.dumps({"objects": records}))
        self.configuration_file.chmod(0o600)

    @contextlib.contextmanager
    def serve(self, *arguments, trace=None, env=None, **options):
        """Gives the Popen of `vornixad-ldr serve` once it listens. When the block ends, it is asked to stop unless it
        has, and must exit cleanly. `trace` names a file for its trace."""
        objects = store_text.load(self.configuration_file)["objects"]
        name = next(name for name, record in objects.items() if record["sort"] == "IPC_SERVER")
        log = self.directory / "server.log"
        command = [*(["--trace", trace] if trace else []), "serve", *arguments]
        with log.open("w") as stderr, running_host(*command, env={**self.env, **(env or {})},
                                                   stderr=stderr, **options) as process:
            try:
                process.greeting = read_until(process.stdout, f"{name}: up")
                yield process
                process.terminate()
                assert process.wait(TIMEOUT) == 0, f"the server's exit status is {process.returncode}"
                assert not any(self.abort_directory.iterdir()), "there is an abort report"
            except Exception as error:
                error.add_note("The server's standard error:\n" + log.read_text())
                raise

    def tls_context(self, identity=True):
        """Trusts the server of the access file, and shows that file's client certificate. `identity` may instead be
        another installation, whose certificate is shown, or false for none."""
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.check_hostname = False  # the certificate is pinned, and bears no name
        certificate = store_text.load(self.access_file)["serverCertificate"]
        context.load_verify_locations(cadata=_pem("CERTIFICATE", certificate["der"]))
        if identity:
            access = store_text.load((self if identity is True else identity).access_file)
            with tempfile.NamedTemporaryFile("w") as pair:
                pair.write(_pem("CERTIFICATE", access["clientCertificate"]["der"]))
                pair.write(_pem("PRIVATE KEY", access["clientPrivateKey"]["privateKeyInfo"]))
                pair.flush()
                context.load_cert_chain(pair.name)
        return context

    def connect(self, identity=True, timeout=TIMEOUT):
        """A client as the access file describes it; without that file, one for TCP_ADDRESS."""
        if not self.access_file.exists():
            return wire.Client(TCP_ADDRESS, timeout=timeout)
        access = store_text.load(self.access_file)
        tls = self.tls_context(identity) if access["transport"] == "IPC_TRANSPORT_TLS" else None
        port = int(access.get("port", 12100 if tls else 12101))
        return wire.Client((access.get("address") or access["host"], port), tls, timeout)


class ServerTestCase(unittest.TestCase):
    """Gives each test a fresh `installation`, its running `server` and a connected `client`."""

    SERVER_TIMEOUT = TIMEOUT  # how long the server may run, in seconds

    def prepare(self, installation):
        """Override this for another configuration, or to change the machine before the server starts."""
        installation.configure()

    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.prepare(self.installation)
        self.server = self.enterContext(self.installation.serve(timeout=self.SERVER_TIMEOUT))
        self.client = self.connect()

    def connect(self):
        return self.enterContext(self.installation.connect())
