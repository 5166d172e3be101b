"""Every function that the server lists gets empty, cut and mutated payloads, and the server stays up."""
import random
import re
import unittest
from pathlib import Path

from support import wire
from support.machine import output_of, script
from support.puppet import PuppetTestCase
from support.server import TCP_ADDRESS
from support.wire import NOTIFY, Reader, boolean, buffer, identifier, integer

# The first two end the server by design, and the fixture trusts its caller.
SPARED = ("vxaAdminShutdown", "csipcControlTerminateSetDesired", "puppet")
COMMANDS = {"chpasswd": "cat", "systemctl": "true", "usermod": "true", "yum": "true"}
SYSTEM_FILES = {
    Path("/etc/hostname"): "box\n",
    Path("/etc/hosts"): "127.0.0.1 localhost\n10.0.0.5 box.lab box\n",
    Path("/etc/ssh/sshd_config"): "Port 22\n",
    Path("/etc/yum.conf"): "[main]\n",
}

AWKWARD_TEXTS = ["", " ", "\0", "a\nb", "../..", "%s%o", "é\U0010FFFF", "\uD800", "A" * 5000,
                 "-1", "0", "65536", str(2**63 - 1), str(2**63)]
AWKWARD_BYTES = [0x00, 0x01, 0x08, 0x7F, 0x80, 0x88, 0xFF]
DAMAGED_OFFSETS = 16

ID = identifier("0123456789ABCDEF" * 2)


def encode(values):
    """Of texts and stores. Other values are already bytes."""
    encoders = {str: wire.string, dict: wire.store, bytes: bytes}
    return b"".join(encoders[type(value)](value) for value in values)


def variants(value):
    """The value with one thing in it wrong: a text, the kind of an entry, or its absence."""
    if isinstance(value, str):
        yield from AWKWARD_TEXTS
    elif isinstance(value, dict):
        for key, entry in value.items():
            yield {other: value[other] for other in value if other != key}
            for changed in [*variants(entry), "text" if isinstance(entry, dict) else {}]:
                yield {**value, key: changed}


def bad_payloads(values):
    for index, value in enumerate(values):
        for changed in variants(value):
            yield encode([*values[:index], changed, *values[index + 1:]])

    valid = encode(values)
    chance = random.Random(1)
    yield from (b"", valid, valid + b"\0")
    for offset in chance.sample(range(len(valid)), min(len(valid), DAMAGED_OFFSETS)):
        yield valid[:offset]
        for byte in chance.choice(AWKWARD_BYTES), chance.randrange(256):
            yield valid[:offset] + bytes([byte]) + valid[offset + 1:]


def credentials():
    """A certificate and its key, as stores."""
    pem = output_of("openssl", "req", "-x509", "-newkey", "rsa:2048", "-noenc", "-keyout", "-", "-subj", "/CN=box")
    key, certificate = ("".join(body.split()) for body in re.findall(r"-----\n([^-]+)-----END", pem))
    return {"der": certificate}, {"privateKeyInfo": key}


def valid_requests(controllable):
    """The values in a good payload, for each function that takes any."""
    certificate, key = credentials()
    access = {"transport": "IPC_TRANSPORT_TLS", "address": TCP_ADDRESS[0], "host": "localhost", "port": "1",
              "serverCertificate": certificate, "clientCertificate": certificate, "clientPrivateKey": key}
    proxy = {"hostname": "gate", "port": "3128", "username": "ann", "passwordBase64": "c2VjcmV0"}
    place = {"user": "VXA_ADMIN_CERTIFICATE_STORE_USER_LOCAL_MACHINE",
             "location": "VXA_ADMIN_CERTIFICATE_STORE_LOCATION_TRUSTED"}
    package = {"fileName": "a.rpm", "fileSize": "9", "signature": "c2ln", "initiator": "vornix", "product": "vornix"}
    job = {"command": "packageInstall", "parameters": package, "requestTimeout": "1"}
    server = {"sort": "IPC_SERVER", "config": {"inTlsStackName": "tls", "port": "1"}}
    return {
        "csipcModuleConfig": ["in", boolean(True), boolean(False)],
        "csipcModuleInfo": ["in"],
        "csipcModuleStatus": ["in"],
        "csipcModuleStatusStartObserve": [ID, "in"],
        "csipcModuleStatusStopObserve": [ID],
        "csipcObjectStatus": ["stack"],
        "csipcObjectStatusStartObserve": [ID, "stack"],
        "csipcObjectStatusStopObserve": [ID],
        "csipcSortNormalizeConfig": ["IPC_CLIENT", {"host": "a.test", "port": "1"}, boolean(True), boolean(False)],
        "csipcUpdate": [{"objects": {"server": server}}],
        "ipcAccessProbe": [access],
        "ipcControlRequest": [ID, "name", b"body"],
        "ipcControlSetNotify": [ID, "IPC_CONTROL_NOTIFY_FLAG_STATE|IPC_CONTROL_NOTIFY_FLAG_END"],
        "ipcControlStart": [integer(0), ID, identifier(controllable)],
        "ipcControlState": [ID],
        "ipcControlStop": [ID],
        "ipcControlTerminate": [ID],
        "vxaAdminCertificateStoreAdd": [{**place, "certificate": certificate, "privateKey": key,
                                         "chain": {"0": certificate}}],
        "vxaAdminCertificateStoreDelete": [{**place, "hash": "00FF"}],
        "vxaAdminCertificateStoreEnum": [{**place, "subject": "box"}],
        "vxaAdminFileSystemStats": [{"path": "/tmp"}],
        "vxaAdminRexecServerRead": ["job"],
        "vxaAdminRexecServerStart": ["job", job],
        "vxaAdminRexecServerStop": ["job"],
        "vxaAdminRexecServerWrite": ["job", buffer(b"123456789")],
        "vxaAdminSetAdminPassword": [{"newPassword": "swordfish"}],
        "vxaAdminSetAdminState": [{"enabled": "true"}],
        "vxaAdminSetDomain": [{"newDomain": "corp.example"}],
        "vxaAdminSetHostname": [{"newHostname": "gate"}],
        "vxaAdminSetRepositoryProxy": [{"repositoryProxy": {"http": proxy, "https": {**proxy, "password": "secret"}}}],
        "vxaAdminSetSshdConfig": [{"config": {"addresses": {"0": {"address": "::1", "port": "22"}}}}],
        "vxaAdminSetSshdState": [{"serviceState": "VXA_ADMIN_SERVICE_STATE_STARTED"}],
        "vxaAdminSetTimezone": [{"newTimezone": "Europe/Berlin"}],
    }


class BadPayloadsTest(PuppetTestCase):
    def prepare(self, installation):
        super().prepare(installation)
        output_of("useradd", "vxadmin")
        self.addCleanup(output_of, "userdel", "vxadmin")
        for command, body in COMMANDS.items():
            self.enterContext(script(command, body))
        for path, content in SYSTEM_FILES.items():
            path.parent.mkdir(exist_ok=True)
            path.write_text(content)

    def setUp(self):
        super().setUp()
        controllable = self.pull("Create", features="0xf")["identifier"]
        self.valid = valid_requests(controllable)

    def calls_around(self, function, payload):
        """A function that works on a session or a channel finds one open, and leaves none."""
        for family in "ipcControl", "vxaAdminRexecServer":
            if function.startswith(family):
                start, stop = ((name, encode(self.valid[name])) for name in (family + "Start", family + "Stop"))
                return [*([] if function == start[0] else [start]), (function, payload), stop]
        return [(function, payload)]

    def send_bad_payloads(self, function):
        with self.installation.connect() as client:
            unanswered = {client.start(*call)
                          for payload in sorted(set(bad_payloads(self.valid.get(function, []))))
                          for call in self.calls_around(function, payload)}
            last = client.start("ipcVersion")
            unanswered.add(last)
            while unanswered:
                message = client.receive()
                if message.type != NOTIFY:
                    unanswered.remove(message.key)
                if message.key == last:
                    self.answer_the_controllable_s_requests()

    def answer_the_controllable_s_requests(self):
        while self.pull("Echo"):
            pass

    def assert_each_request_is_answered_once(self, is_chosen):
        functions, = wire.decode(self.client.call("ipcFunctionTable"), Reader.strings)
        for function in functions:
            if is_chosen(function) and not function.startswith(SPARED):
                with self.subTest(function):
                    self.send_bad_payloads(function)
                self.client.call("ipcVersion")

    def test_functions_that_change_the_machine(self):
        self.assert_each_request_is_answered_once(lambda function: function.startswith("vxaAdminSet"))

    def test_all_other_functions(self):
        self.assert_each_request_is_answered_once(lambda function: not function.startswith("vxaAdminSet"))


if __name__ == "__main__":
    unittest.main()
