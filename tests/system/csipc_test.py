"""The configuration and status database, as IPC clients see it."""
import unittest

from support import machine, wire
from support.programs import TIMEOUT
from support.puppet import PuppetTestCase
from support.wire import boolean, identifier, integer, optional, store, string

CHANNEL = wire.new_identifier()
HALTED = integer(2)
TERMINATE = "csipcControlTerminateSetDesired"


def setUpModule():
    unittest.enterModuleContext(machine.without_services())


def module_status(items):
    return integer(1) + optional(store, items)


def object_status(sort, items):
    return integer(0) + optional(string, sort) + optional(store, items)


class QueryTest(PuppetTestCase):
    def query(self, function, payload):
        return wire.decode_store(self.client.call("csipc" + function, payload))

    def test_status_and_information(self):
        self.assertEqual(self.query("ObjectStatus", string("stack")), {"inStackAddress": "127.0.0.1", "up": "true"})
        self.assertNotEqual(self.query("ModuleInfo", string("in")), {})
        self.assertEqual(self.query("ModuleConfig", string("ipc") + boolean(True) + boolean(False)), {})

        self.pull("Configure", name="client", sort="IPC_CLIENT")
        self.assertEqual(self.query("ObjectStatus", string("client")), {})
        self.assertEqual(self.query("ModuleStatus", string("ipc")), {})
        self.assertEqual(self.query("ModuleStatus", string("puppet")), {}, "a status without items")
        self.pull("Report", mood="calm")
        self.assertEqual(self.query("ModuleStatus", string("puppet")), {"mood": "calm"})

    def test_normalising_and_migrating_a_configuration(self):
        head = string("IPC_CLIENT") + store({"host": "a.test", "port": 0, "unknown": 1})
        self.assertEqual(self.query("SortNormalizeConfig", head + boolean(False) + boolean(True) + b"ignored"),
                         {"host": "a.test"})
        self.assertEqual(self.query("SortNormalizeConfig", head + boolean(True) + boolean(False))["port"], "12100")

        old = {"objects": {"a": {"sort": "IPC_SERVER", "config": {"inTlsStackName": "tls"}}}}
        self.assertEqual(self.query("Update", store(old))["objects"]["a"]["config"]["insStackName"], "tls")

    def test_bad_payloads_fail(self):
        flags = boolean(False) * 2
        channel = identifier(CHANNEL)
        cases = {
            "ModuleConfig": [string("In") + flags, string("in") + flags[:1], string("in") + flags + b"\x00"],
            "ModuleInfo": [string(""), string("in") + b"\x00"],
            "ModuleStatus": [string("unknown"), string("Ipc"), string("ipc") + b"\x00"],
            "ObjectStatus": [string("unknown"), string("a b"), string("stack") + b"\x00"],
            "SortNormalizeConfig": [string(sort) + store({}) + flags for sort in ["ipc_client", "UNKNOWN"]],
            "Update": [store({}) + b"\x00"],
            "ControlTerminateSetDesired": [string("a" * 32), string(wire.new_identifier())],
            "ModuleStatusStartObserve": [identifier("a" * 32) + string("in"), channel, channel + string("In")],
            "ObjectStatusStartObserve": [channel + string("a b"), channel + string("stack") + b"\x00"],
            "ModuleStatusStopObserve": [channel + b"\x00"],
            "ObjectStatusStopObserve": [identifier("A" * 31)],
        }
        for function, payloads in cases.items():
            for payload in [b"", *payloads]:
                with self.subTest(function=function, payload=payload):
                    self.assert_fails("csipc" + function, payload)


class ObserverTest(PuppetTestCase):
    def observe(self, kind, name):
        """Gives the notifications that came ahead of the answer, as does `stop`."""
        self.client.call(f"csipc{kind}StatusStartObserve", identifier(CHANNEL) + string(name))
        return self.take_notifications()

    def stop(self, kind):
        self.client.call(f"csipc{kind}StatusStopObserve", identifier(CHANNEL))
        return self.take_notifications()

    def take_notifications(self):
        return [self.next() for _ in range(len(self.client.notifications))]

    def next(self):
        channel, payload = self.client.notification()
        self.assertEqual(channel, CHANNEL)
        return payload

    def wait_for(self, payload):
        """A stack may report a change in several steps."""
        while self.next() != payload:
            pass

    def test_a_stack_is_followed_as_it_comes_changes_is_replaced_and_goes(self):
        self.assertEqual(self.observe("Object", "late"), [])
        self.pull("Configure", name="late", sort="IN_STACK", config={"address": "127.0.0.1"})
        self.wait_for(object_status("IN_STACK", {"inStackAddress": "127.0.0.1", "up": True}))
        self.pull("Configure", name="late", config={"interface": "missing0"})
        self.wait_for(object_status("IN_STACK", {"up": False}))

        for _ in range(2):
            self.pull("Configure", name="late", sort="IPC_CLIENT")
            self.assertEqual(self.next(), object_status("IPC_CLIENT", None))
        self.pull("Configure", name="late")
        self.assertEqual(self.next(), object_status(None, None))
        self.assertEqual(self.stop("Object"), [HALTED])

    def test_a_module_is_followed_until_its_status_ends(self):
        self.pull("Report", mood="calm")
        self.assertEqual(self.observe("Module", "puppet"), [module_status({"mood": "calm"})])
        self.pull("Report", mood="calm")
        self.pull("Report", mood="wild")
        self.assertEqual(self.next(), module_status({"mood": "wild"}))
        self.pull("Report")
        self.assertEqual(self.next(), module_status(None))

    def test_a_channel_carries_one_observer(self):
        self.pull("Report", mood="calm")
        self.assertEqual(self.observe("Module", "ipc"), [])
        self.assertEqual(self.observe("Object", "server"), [HALTED, object_status("IPC_SERVER", {"up": True})])
        self.assertEqual(self.observe("Module", "puppet"), [HALTED, module_status({"mood": "calm"})])
        self.assertEqual(self.stop("Object"), [])

        self.assert_fails("csipcObjectStatusStartObserve", identifier(CHANNEL) + string("not a name"))
        self.assertEqual(self.take_notifications(), [HALTED])
        self.assertEqual(self.stop("Module"), [])

    def test_the_modules_halt_ends_observers_and_refuses_new_ones(self):
        self.observe("Object", "server")
        self.pull("HaltCsipc")
        self.assertEqual(self.next(), HALTED)
        for client in [self.client, self.client, self.connect()]:
            self.assert_fails("csipcObjectStatusStartObserve", identifier(CHANNEL) + string("server"), client)
        self.client.call("csipcObjectStatus", string("server"))


class TerminationTest(PuppetTestCase):
    def prepare(self, installation):
        installation.initialize("--tcp")

    def run_identifier(self):
        return self.server.greeting[0].removeprefix("termination identifier: ")

    def execute(self, *arguments):
        result = self.installation.tool("ipc", "execute", TERMINATE, *arguments)
        return result.returncode, (result.stdout + result.stderr).strip()

    def test_the_execute_ends_a_server_with_observers_and_control_sessions_open(self):
        controllable = self.pull("Create", features="IPC_CONTROLLABLE_FEATURE_REQUEST")["identifier"]
        session = identifier(wire.new_identifier())
        self.client.call("ipcControlStart", integer(0) + session + identifier(controllable))
        self.client.start("ipcControlRequest", session + string("neverAnswered"))
        for kind, name in [("Module", "puppet"), ("Object", "ipcAccessToolInitializeIpcServer")]:
            self.client.call(f"csipc{kind}StatusStartObserve", identifier(wire.new_identifier()) + string(name))

        for arguments, complaint in [([], "argv invalid"), (["a", "b"], "argv invalid"),
                                     ([wire.new_identifier()], "ipcClientRequestError(): true")]:
            status, output = self.execute(*arguments)
            self.assertEqual(status, 1)
            self.assertIn(complaint, output)

        self.assertEqual(self.execute(self.run_identifier()), (0, ""))
        self.assertEqual(self.server.wait(TIMEOUT), 0)

    def test_a_client_that_stays_connected_gets_its_answer_but_does_not_keep_the_server(self):
        self.assertEqual(self.client.call(TERMINATE, string(self.run_identifier())), b"")
        self.assertEqual(self.server.wait(TIMEOUT), 0)


if __name__ == "__main__":
    unittest.main()
