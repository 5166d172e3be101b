"""What the server's trace says of a request that a bound refuses."""
import resource
import unittest

from support import wire
from support.server import Installation

MAX_STARTED = 100  # remote jobs of one session, as docs/protocol.md gives it


class JobDescriptorsTraceTest(unittest.TestCase):
    LIMIT = 1000  # descriptors of the server, of which the jobs may hold half: about 70 uploads

    def test_a_start_past_the_descriptors_of_jobs_is_traced_with_the_reason(self):
        installation = self.enterContext(Installation())
        installation.configure()
        trace = installation.directory / "trace.txt"
        with installation.serve(trace=trace) as server, installation.connect() as client:
            hard = resource.prlimit(server.pid, resource.RLIMIT_NOFILE)[1]
            resource.prlimit(server.pid, resource.RLIMIT_NOFILE, (self.LIMIT, hard))
            uploads = [wire.string(f"job{index}") + wire.store(
                {"command": "packageInstall", "parameters": {"fileName": f"{index}.rpm", "fileSize": 10,
                                                              "initiator": "test", "signature": "AAAA"}})
                for index in range(MAX_STARTED)]
            numbers = client.start_all("vxaAdminRexecServerStart", uploads)
            answers = [client.receive().type for _ in numbers]
            self.assertIn(wire.ERROR, answers)
        text = trace.read_text()
        # Before, only "vxaAdmin___RexecFunctionBackendTryCreatePeer( packageInstall ) failed".
        self.assertEqual(text.count("no descriptors left for jobs"), answers.count(wire.ERROR))


if __name__ == "__main__":
    unittest.main()
