"""Clients that ask the server at once to normalise large configurations, and then leave.

    burst(installation, payloads(), lambda calls: calls < 4)      # each client calls four times
"""
import concurrent.futures
import pathlib
import re

from support.wire import boolean, store, string

CLIENTS = 8
SMALLEST, LARGEST = 46_000, 1_860_000  # bytes of an encoded configuration


def configuration(size):
    """The payload of csipcSortNormalizeConfig for an IPC_CLIENT whose configuration, of many small entries in groups
    of a hundred, takes about so many bytes."""
    group = {f"e{index:02}": "value" for index in range(100)}
    groups = max(1, size // len(store(group)))
    entries = {"host": "a.test", "port": 12100, "extra": {f"g{index:05}": group for index in range(groups)}}
    return string("IPC_CLIENT") + store(entries) + boolean(False) + boolean(False)


def payloads():
    """One size for each client, from the smallest to the largest in equal steps of their ratio."""
    step = (LARGEST / SMALLEST) ** (1 / (CLIENTS - 1))
    return [configuration(round(SMALLEST * step**index)) for index in range(CLIENTS)]


def burst(installation, payloads, keep_going):
    """Each client calls with its payload until `keep_going(calls)` is false, then leaves."""
    def client(payload):
        with installation.connect() as connection:
            calls = 0
            while keep_going(calls):
                connection.call("csipcSortNormalizeConfig", payload)
                calls += 1

    with concurrent.futures.ThreadPoolExecutor(len(payloads)) as pool:
        for done in [pool.submit(client, payload) for payload in payloads]:
            done.result()


def resident_bytes(process, field="VmRSS"):
    """Or, with the field VmHWM, the most that it has held."""
    status = pathlib.Path(f"/proc/{process.pid}/status").read_text()
    return int(re.search(rf"{field}:\s*(\d+) kB", status)[1]) * 1024
