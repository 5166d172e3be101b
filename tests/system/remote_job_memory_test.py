"""What a server keeps of the memory that the output of remote jobs took, once they are over. Each job's lines are
allocated by a thread of that job's and freed by others, once they are sent."""
import unittest

from support import SANITIZED
from support.burst import resident_bytes
from support.jobs import EXIT_VALUE, LINE, LINES, printing_command, read_jobs
from support.programs import eventually
from support.server import ServerTestCase

CLIENTS = 4
ROUNDS = 3
MB = 1_000_000


class RemoteJobMemoryTest(ServerTestCase):
    def setUp(self):
        super().setUp()
        self.enterContext(printing_command())

    def read_jobs(self):
        for received, exit_value in read_jobs(self.installation, CLIENTS):
            self.assertEqual(exit_value, EXIT_VALUE)
            self.assertGreater(received, LINES * len(LINE))

    def test_an_idle_server_gives_back_what_the_output_of_jobs_took(self):
        idle = resident_bytes(self.server)
        if SANITIZED:
            # A sanitizer's allocator holds freed blocks back by rules of its own, so only this holds there: later
            # rounds mostly take again what the first one freed.
            self.read_jobs()
            after_first = resident_bytes(self.server)
            for _ in range(ROUNDS - 1):
                self.read_jobs()
            self.assertLess(resident_bytes(self.server) - after_first, (after_first - idle) / 2)
            return

        for _ in range(ROUNDS):
            self.read_jobs()
            # Were the lines to stay in the heaps of the threads that read them, each round would leave more.
            eventually(lambda: self.assertLess(resident_bytes(self.server), idle + 32 * MB), timeout=10)


if __name__ == "__main__":
    unittest.main()
