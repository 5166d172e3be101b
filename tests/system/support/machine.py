"""Changing the sandbox's own system for the length of one test."""
import contextlib
import fcntl
import os
import pathlib

from support.programs import run

# Ahead of the system's directories in the PATH of the test and of all that it starts.
STAND_INS = pathlib.Path("/tmp/stand-ins")
os.environ["PATH"] = f"{STAND_INS}:{os.environ['PATH']}:/usr/sbin"


def output_of(*command, **options):
    """Of a program that must succeed."""
    result = run(*command, **options)
    assert result.returncode == 0, result
    return result.stdout


@contextlib.contextmanager
def script(path, body):
    """A shell script at the path, or for a bare name in the place of that program."""
    path = STAND_INS / path
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(f"#!/bin/sh\n{body}\n")
    path.chmod(0o755)
    try:
        yield path
    finally:
        path.unlink()


@contextlib.contextmanager
def closed_gate(path):
    """Stand-ins that take a shared lock on the path wait at it until the block ends, which removes it."""
    with path.open("w") as gate:
        fcntl.flock(gate, fcntl.LOCK_EX)
        try:
            yield
        finally:
            path.unlink()


def without_services():
    """Spares each program that loads `ipc` the half second in which systemctl lists its units."""
    return script("systemctl", "exit 1")


@contextlib.contextmanager
def small_file_system(directory, size="1m"):
    """An empty one, which hides the directory, and is as private as a data directory."""
    output_of("mount", "-t", "tmpfs", "-o", f"size={size},mode=0700", "tmpfs", directory)
    try:
        yield
    finally:
        output_of("umount", directory)
