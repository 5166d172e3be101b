"""Reads the JSON that vornixad-bench writes, and prints each figure beside its reference and its target."""
import json
import sys

# What is measured, our benchmark, its reference, and the highest acceptable ratio of their times.
COMPARISONS = [
    ("IPC round trip, TCP / ping-pong", "ipcEcho/tcp", "socketEcho/small", 3.5),
    ("IPC round trip, TLS / ping-pong", "ipcEcho/tls", "socketEcho/small", 4),
    ("IPC request, 64 in flight / ping-pong", "ipcEcho/pipelined", "socketEcho/small", 1 / 3),
    ("IPC echo of 1 MiB / bare socket", "ipcEcho/large", "socketEcho/large", 3),
    ("TLS round trip, 1,000 idle sessions / none", "ipcEcho/crowded/iterations:20000", "ipcEcho/tls", 1.5),
    ("UTF-8 to a string / iconv", "utf8Decode", "iconvDecode", 1),
    ("NFC / utf8proc", "nfc", "utf8procNfc", 1 / 5),
    ("NFC from and to UTF-8 / utf8proc", "nfcOfUtf8", "utf8procNfc", 1 / 5),
    ("JSON, 10,000 objects / nlohmann", "jsonDecode", "nlohmannDecode", 1.6),
    ("Create and free / malloc and free", "objectCreateAndFree", "mallocAndFree", 4),
    ("Vector, append / deque", "vectorAppend", "dequeAppend", 3),
    ("Vector, pop to empty / deque", "vectorPopToEmpty", "dequePopToEmpty", 3),
    ("Vector, unshift to empty / deque", "vectorUnshiftToEmpty", "dequeUnshiftToEmpty", 3),
    ("Vector, queue of 1,000 / deque", "vectorQueue", "dequeQueue", 4.5),
    ("Binary store entry, n = 10^6 / 10^3", "storeDecode/binary/1000000", "storeDecode/binary/1000", 4),
    ("Text store entry, n = 10^6 / 10^3", "storeDecode/text/1000000", "storeDecode/text/1000", 4),
]


def read_times(stream):
    """Nanoseconds by benchmark: the median where there were repetitions."""
    times = {}
    for run in json.load(stream)["benchmarks"]:
        if run.get("error_occurred"):
            sys.exit(f"{run['name']}: {run['error_message']}")
        if run.get("aggregate_name", "median") == "median":
            times[run["run_name"].removesuffix("/real_time")] = run["real_time"]
    return times


def duration(nanoseconds):
    for unit, size in (("ms", 1e6), ("us", 1e3)):
        if nanoseconds >= size:
            return f"{nanoseconds / size:.1f} {unit}"
    return f"{nanoseconds:.1f} ns"


def main():
    times = read_times(sys.stdin)
    print(f"{'Work / reference':<44}{'Ours':>10}{'Reference':>11}{'Ratio':>7}{'Target':>8}")
    for title, ours, reference, target in COMPARISONS:
        if ours in times and reference in times:
            ratio = times[ours] / times[reference]
            print(f"{title:<44}{duration(times[ours]):>10}{duration(times[reference]):>11}{ratio:>7.2f}{target:>8.2f}"
                  + ("" if ratio <= target else "  missed"))


if __name__ == "__main__":
    main()
