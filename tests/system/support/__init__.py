"""What the system tests share. Importing any of it ends a test that runs outside the sandbox."""
import os
import pathlib
import sys

if not os.path.exists("/run/vornixad-sandbox"):
    sys.exit("This test can change the machine. Run it through scripts/sandbox.")

SOURCE_DIR = pathlib.Path(os.environ["VORNIXAD_SOURCE_DIR"])
BUILD_DIR = pathlib.Path(os.environ["VORNIXAD_BUILD_DIR"])
BIN_DIR = BUILD_DIR / "bin"
FIXTURE_MODULES_DIR = BUILD_DIR / "tests/system/fixtures"

HOST = BIN_DIR / "vornixad-ldr"
SANITIZED = b"san.so" in HOST.read_bytes()
# The address sanitizer holds 256 MB of freed blocks back before it takes them again.
SANITIZER_ALLOCATOR_ENV = {"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=1"}
