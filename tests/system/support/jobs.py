"""Remote jobs whose command prints much, started by several clients at once, each reading the output as fast as it
can. The server reads each command's lines on a thread of that job's, and frees them on others once they are sent.

    with printing_command():
        read_jobs(installation, clients=4)      # [(bytes read, exit value)] for each client
"""
import concurrent.futures

from support import wire
from support.machine import script

LINES = 60_000
LINE = "x" * 200  # with its end, 201 bytes: 12 MB a job
EXIT_VALUE = 3
# The read that ends a job holds this key and nothing else; the lines never do. Decoding each answer instead would
# make the client, not the server, the bottleneck.
EXIT_KEY = wire.string("exitValue")


def printing_command(lines=LINES):
    """Stands in for systemctl, which the job "systemUpdate" runs."""
    return script("systemctl", f"yes {LINE} | head -n {lines}; exit {EXIT_VALUE}")


def read_job(connection):
    """Starts "systemUpdate", and reads it to its end."""
    def call(verb, payload=b""):
        return connection.call("vxaAdminRexecServer" + verb, wire.string("job") + payload)

    call("Start", wire.store({"command": "systemUpdate"}))
    received = 0
    while EXIT_KEY not in (answer := call("Read")):
        received += len(answer)
    call("Stop")
    return received, int(wire.decode_store(answer)["exitValue"])


def read_jobs(installation, clients):
    """Each client runs one job at the same time as the others."""
    def client():
        with installation.connect() as connection:
            return read_job(connection)

    with concurrent.futures.ThreadPoolExecutor(clients) as pool:
        return [done.result() for done in [pool.submit(client) for _ in range(clients)]]
