"""What a server keeps of the memory that large requests took, once they are over."""
import unittest

from support import SANITIZED
from support.burst import burst, payloads, resident_bytes
from support.programs import TIMEOUT, eventually
from support.server import Installation

CALLS = 4 if SANITIZED else 10  # by each client
MB = 1_000_000


class IdleMemoryTest(unittest.TestCase):
    def setUp(self):
        self.installation = self.enterContext(Installation())
        self.installation.initialize()
        self.server = self.enterContext(self.installation.serve(timeout=5 * TIMEOUT))
        self.payloads = payloads()

    def burst(self):
        burst(self.installation, self.payloads, lambda calls: calls < CALLS)

    def test_an_idle_server_gives_back_what_bursts_of_large_requests_took(self):
        idle = resident_bytes(self.server)
        self.burst()
        if SANITIZED:
            # A sanitizer's allocator holds freed blocks back by rules of its own (hundreds of megabytes after one
            # burst), so only this holds there: a second burst mostly takes again what the first one freed.
            after_first = resident_bytes(self.server)
            self.burst()
            self.assertLess(resident_bytes(self.server) - after_first, (after_first - idle) / 2)
            return

        after_first = self.resident_once_below(idle + 32 * MB)
        self.burst()
        self.resident_once_below(after_first + 16 * MB)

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
