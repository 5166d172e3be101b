"""Tiny RPM packages, their signatures and a repository, all made with the real tools."""
import base64
import pathlib
import shutil
import subprocess
import tempfile

from support.programs import TIMEOUT

_RECIPE = """\
Name: {name}
Version: {version}
Release: 1
Summary: A package for tests
License: none
BuildArch: noarch
%description
%install
install -D -m 644 {payload} %{{buildroot}}/opt/{name}/payload
%files
/opt/{name}
"""


def _output(*command):
    return subprocess.run(list(map(str, command)), check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          timeout=TIMEOUT).stdout


def prepare_package_manager():
    """Makes this system's dnf work like the appliance's, under the name yum too, and without any repository."""
    pathlib.Path("/etc/dnf/vars").mkdir(parents=True, exist_ok=True)
    pathlib.Path("/etc/dnf/vars/releasever").write_text("10\n")
    if not shutil.which("yum"):
        pathlib.Path("/usr/bin/yum").symlink_to("dnf")


def build_package(directory, name, version="1.0", payload=b"payload\n"):
    """The path of a new package in the directory, which installs /opt/NAME/payload and is not compressed."""
    package = pathlib.Path(directory) / f"{name}-{version}.rpm"
    with tempfile.TemporaryDirectory() as work:
        payload_file, recipe = pathlib.Path(work, "payload"), pathlib.Path(work, "recipe")
        payload_file.write_bytes(payload)
        recipe.write_text(_RECIPE.format(name=name, version=version, payload=payload_file))
        macros = {"_topdir": work, "_rpmdir": package.parent.resolve(), "_rpmfilename": package.name,
                  "_binary_payload": "w.ufdio", "__os_install_post": "%{nil}"}
        _output("rpmbuild", "-bb", recipe, *(f"--define={macro} {value}" for macro, value in macros.items()))
    return package


def installed_version(name):
    """None unless the package is installed."""
    query = subprocess.run(["rpm", "--query", "--queryformat", "%{VERSION}", name], check=False, capture_output=True,
                           encoding="utf-8", timeout=TIMEOUT)
    return query.stdout if query.returncode == 0 else None


def publish_repository(directory):
    """Makes the packages in the directory the system's only repository. Call it again after adding one."""
    _output("createrepo_c", directory)
    definition = pathlib.Path("/etc/yum.repos.d/tests.repo")
    definition.parent.mkdir(exist_ok=True)
    definition.write_text(f"[tests]\nname=tests\nbaseurl=file://{directory}\ngpgcheck=0\nmetadata_expire=0\n")


class Signer:
    """A new key pair, whose private half is kept in the directory."""

    def __init__(self, directory):
        self._key = pathlib.Path(directory) / "private-key.pem"
        _output("openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", self._key)

    def trust(self, product_directory):
        """Makes the public half the key that the product checks packages with."""
        public_key = pathlib.Path(product_directory) / "package-signing-key.pem"
        public_key.parent.mkdir(parents=True, exist_ok=True)
        _output("openssl", "pkey", "-in", self._key, "-pubout", "-out", public_key)

    def sign(self, package):
        """The detached signature, in base64."""
        return base64.b64encode(_output("openssl", "dgst", "-sha256", "-sign", self._key, package)).decode()

    def sign_digest(self, digest):
        """The same for a package whose SHA-256 digest is known, as that of a big one may be."""
        with tempfile.NamedTemporaryFile() as file:
            file.write(digest)
            file.flush()
            return base64.b64encode(_output("openssl", "pkeyutl", "-sign", "-inkey", self._key,
                                            "-pkeyopt", "digest:sha256", "-in", file.name)).decode()
