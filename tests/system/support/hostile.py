"""What another local user can leave in a shared directory, such as /tmp, at a name where root is to write."""
import subprocess
import tempfile
from pathlib import Path

from support.programs import TIMEOUT

NOBODY = 65534
ANOTHER_USERS_FILE = "it belongs to another user and lies in a directory that others may write"


def shared_directory(test):
    """A new directory that everyone may write to, and sticky, as /tmp is."""
    directory = Path(test.enterContext(tempfile.TemporaryDirectory(dir="/tmp")))
    directory.chmod(0o1777)
    return directory


def as_nobody(*command):
    subprocess.run(command, user=NOBODY, group=NOBODY, check=True, timeout=TIMEOUT)


def plant_fifo(path):
    """A writer that opens it without waiting for a reader waits for good."""
    as_nobody("mkfifo", "-m", "0666", path)


def plant_file(path):
    as_nobody("sh", "-c", 'umask 0; echo mine >"$0"', path)


def plant_link(path, target):
    as_nobody("ln", "-s", target, path)


# What nobody leaves at the name, and the reason that root gives as it refuses to write there. Each row is a function
# of the name and of a file that only root may write.
PLANTS = [
    ("a FIFO", lambda path, _: plant_fifo(path), "it is not a regular file"),
    ("another user's file", lambda path, _: plant_file(path), ANOTHER_USERS_FILE),
    ("a link to root's file", plant_link, "it is a symbolic link"),
]
