"""What a server keeps of the memory that the output of remote jobs took, once they are over. Each job's lines are
allocated by a thread of that job's and freed by others, once they are sent."""
import unittest

from support import SANITIZED, SANITIZER_ALLOCATOR_ENV
from support.burst import resident_bytes
from support.jobs import EXIT_VALUE, LINE, LINES, printing_command, read_jobs
from support.programs import TIMEOUT, eventually
from support.server import Installation

CLIENTS = 4
ROUNDS = 3
MB = 1_000_000


class RemoteJobMemoryTest(unittest.TestCase):
    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.installation.configure()
        env = SANITIZER_ALLOCATOR_ENV if SANITIZED else None
        # Under a sanitizer, rounds of jobs take minutes.
        self.server = self.enterContext(self.installation.serve(timeout=5 * TIMEOUT, env=env))
        self.enterContext(printing_command())

    def read_jobs(self, clients=CLIENTS):
        for received, exit_value in read_jobs(self.installation, clients):
            self.assertEqual(exit_value, EXIT_VALUE)
            self.assertGreater(received, LINES * len(LINE))

    def jobs_one_after_another(self):
        for _ in range(CLIENTS):
            self.read_jobs(clients=1)

    def test_an_idle_server_gives_back_what_the_output_of_jobs_took(self):
        idle = resident_bytes(self.server)
        if SANITIZED:
            # A sanitizer's allocator stands in for the C library's and keeps what is freed for its next blocks, so
            # what the server holds after jobs at once depends on how they happened to overlap. Only this holds there:
            # jobs one after another take again what those before them freed.
            self.jobs_one_after_another()
            after_first = resident_bytes(self.server)
            self.jobs_one_after_another()
            self.assertLess(resident_bytes(self.server) - after_first, (after_first - idle) / 2)
            return

        for _ in range(ROUNDS):
            self.read_jobs()
            # Were the lines to stay in the heaps of the threads that read them, each round would leave more.
            eventually(lambda: self.assertLess(resident_bytes(self.server), idle + 32 * MB), timeout=10)


if __name__ == "__main__":
    unittest.main()
