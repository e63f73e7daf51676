#!/usr/bin/env python3
"""Time to answer on damaged databases.

Makes copies of a database with 3 to 20 random bytes changed (seeded, so the
same copies come back on every run), reads each with the program's reading
process `tesmarin-mdbread FILE Tesmarin` under the program's 5-s deadline,
and prints how long the answers took and what they were (a table with fewer rows
than the undamaged file's is counted apart: a short table given as whole).

Two sets: the bundled database (BUILD/bin/vorlan.mdb) and a real Access file
from the fixtures folder (skipped, with the reason, when that folder is
absent).

Usage: bench/damaged_files.py [--build DIR] [--copies N] [--seed S]
                              [--jobs J] [--keep DIR] [--real NAME]
"""
import argparse
import concurrent.futures
import os
import random
import struct
import subprocess
import sys
import tempfile
import time

DEADLINE = 5.0  # seconds, as the program allows its reading process
KINDS = {0: "rows", 1: "not found", 2: "not a file", 3: "unreadable", 4: "empty", 5: "not Access",
         6: "no table", 7: "damaged", 8: "timed out", 9: "helper failed",
         10: "link loop"}
BANDS = [("< 0.1 s", 0.1), ("< 0.5 s", 0.5), ("< 1 s", 1.0), (">= 1 s", DEADLINE)]


def fixtures_folder(source, build):
    """The folder the tests use: the CMake cache's choice, else beside the checkout."""
    if os.environ.get("TESMARIN_ACCESS_FIXTURES"):
        return os.environ["TESMARIN_ACCESS_FIXTURES"]
    cache = os.path.join(build, "CMakeCache.txt")
    if os.path.exists(cache):
        with open(cache, encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith("TESMARIN_ACCESS_FIXTURES:"):
                    return line.split("=", 1)[1].strip()
    return os.path.normpath(os.path.join(source, "..", "shared", "fixtures", "access"))


def mutate(data, rng):
    out = bytearray(data)
    for _ in range(rng.randint(3, 20)):
        at = rng.randrange(len(out))
        out[at] = (out[at] + rng.randint(1, 255)) % 256  # always a different byte
    return bytes(out)


def row_count(reply):
    """Rows in a reply of the reading process ("TMR1" u32 error, str detail, u32 fields, str..., u32 rows)."""
    def skip_str(at):
        return at + 4 + struct.unpack_from("<I", reply, at)[0]
    at = skip_str(8)
    fields = struct.unpack_from("<I", reply, at)[0]
    at += 4
    for _ in range(fields):
        at = skip_str(at)
    return struct.unpack_from("<I", reply, at)[0]


def answer_kind(stdout, returncode, whole_rows):
    if returncode < 0:
        return f"crashed (signal {-returncode})"
    if len(stdout) >= 8 and stdout[:4] == b"TMR1":
        code = struct.unpack_from("<I", stdout, 4)[0]
        if code == 0 and whole_rows is not None:
            rows = row_count(stdout)
            if rows < whole_rows:
                return "rows, fewer than the undamaged file's (silently short)"
        return KINDS.get(code, f"code {code}")
    return f"no answer (status {returncode})"


def read_once(reader, path, whole_rows=None):
    start = time.monotonic()
    try:
        p = subprocess.run([reader, path, "Tesmarin"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                           timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        return None, "timed out"
    return time.monotonic() - start, answer_kind(p.stdout, p.returncode, whole_rows)


def run_set(label, original, args, reader, work):
    with open(original, "rb") as f:
        data = f.read()
    paths = []
    for i in range(args.copies):
        rng = random.Random(f"{args.seed}:{os.path.basename(original)}:{i}")
        path = os.path.join(work, f"{label}-{i:03d}.mdb")
        with open(path, "wb") as f:
            f.write(mutate(data, rng))
        paths.append(path)
    # What the undamaged file holds, to tell a short table from a whole one.
    p = subprocess.run([reader, original, "Tesmarin"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                       timeout=DEADLINE)
    whole_rows = row_count(p.stdout) if p.stdout[:4] == b"TMR1" and p.stdout[4:8] == bytes(4) else None
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda path: read_once(reader, path, whole_rows), paths))

    bands = {name: 0 for name, _ in BANDS}
    bands["timed out"] = 0
    kinds = {}
    slow = []
    for path, (seconds, kind) in zip(paths, results):
        kinds[kind] = kinds.get(kind, 0) + 1
        if seconds is None:
            bands["timed out"] += 1
            slow.append((os.path.basename(path), "timed out"))
            continue
        for name, limit in BANDS:
            if seconds < limit or limit == DEADLINE:
                bands[name] += 1
                break
        if seconds >= 1.0:
            slow.append((os.path.basename(path), f"{seconds:.2f} s"))
    print(f"{label}: {len(paths)} copies of {original}")
    print("  time to answer: " + ", ".join(f"{name} {n}" for name, n in bands.items()))
    print("  answers: " + ", ".join(f"{k} {n}" for k, n in sorted(kinds.items(), key=lambda kv: -kv[1])))
    if slow:
        print("  1 s or more: " + ", ".join(f"{name} ({t})" for name, t in slow))
    return bands


def main():
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(source, "build"))
    ap.add_argument("--copies", type=int, default=300)
    ap.add_argument("--seed", default="10")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--keep", help="keep the damaged copies in this folder")
    ap.add_argument("--real", default="test2V2000.mdb", help="Access file in the fixtures folder")
    args = ap.parse_args()

    reader = os.path.join(args.build, "bin", "tesmarin-mdbread")
    bundled = os.path.join(args.build, "bin", "vorlan.mdb")
    for needed in (reader, bundled):
        if not os.path.exists(needed):
            sys.exit(f"{needed} is missing: build the project first (cmake --build {args.build})")

    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        work_ctx = None
        work = args.keep
    else:
        work_ctx = tempfile.TemporaryDirectory(prefix="tesmarin-damaged-")
        work = work_ctx.name

    print(f"seed {args.seed}, deadline {DEADLINE:g} s, {args.jobs} reading at a time")
    run_set("bundled", bundled, args, reader, work)
    fixtures = fixtures_folder(source, args.build)
    real = os.path.join(fixtures, args.real)
    if os.path.exists(real):
        run_set("real", real, args, reader, work)
    else:
        print(f"real: skipped, {real} is absent (the fixtures folder lies beside the checkout: "
              "../shared/fixtures/access, or set TESMARIN_ACCESS_FIXTURES)")
    if work_ctx:
        work_ctx.cleanup()


if __name__ == "__main__":
    main()
