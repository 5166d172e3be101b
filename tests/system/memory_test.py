"""What a server keeps of the memory that large requests took, once they are over."""
import unittest

from support import SANITIZED, SANITIZER_ALLOCATOR_ENV
from support.burst import burst, payloads, resident_bytes
from support.programs import TIMEOUT, eventually
from support.server import Installation

CALLS = 10  # by each client
MB = 1_000_000
# The server gives freed memory back to the system once so much has been freed, so up to that may stay after a burst.
GIVEN_BACK_STEP = 16 << 20


class IdleMemoryTest(unittest.TestCase):
    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.installation.initialize()
        env = SANITIZER_ALLOCATOR_ENV if SANITIZED else None
        self.server = self.enterContext(self.installation.serve(timeout=5 * TIMEOUT, env=env))
        self.payloads = payloads()

    def burst(self):
        burst(self.installation, self.payloads, lambda calls: calls < CALLS)

    def clients_one_after_another(self):
        """Each calls once."""
        for payload in self.payloads:
            burst(self.installation, [payload], lambda calls: calls < 1)

    def test_an_idle_server_gives_back_what_bursts_of_large_requests_took(self):
        idle = resident_bytes(self.server)
        if SANITIZED:
            # A sanitizer's allocator stands in for the C library's and keeps what is freed for its next blocks, so
            # what the server holds after clients at once depends on how their requests happened to overlap. Only this
            # holds there: requests one after another take again what those before them freed.
            self.clients_one_after_another()
            after_first = resident_bytes(self.server)
            self.clients_one_after_another()
            self.assertLess(resident_bytes(self.server) - after_first, (after_first - idle) / 2)
            return

        self.burst()
        after_first = self.resident_once_below(idle + 32 * MB)
        self.burst()
        self.resident_once_below(after_first + GIVEN_BACK_STEP)

    def resident_once_below(self, bound):
        """What the server holds once it is less than the bound, which it must come to soon: without one, hundreds of
        megabytes stayed."""
        def below():
            resident = resident_bytes(self.server)
            self.assertLess(resident, bound)
            return resident

        return eventually(below, timeout=10)


if __name__ == "__main__":
    unittest.main()
