#!/usr/bin/env bash
# Start-up benchmark: (a) the program's main window on the bundled database,
# ending on its first paint with the first row shown, against (b) a plain Qt
# window with as many tabs and labels, no data and no pictures, ending on its
# first paint. Both offscreen and under Xvfb + openbox. Prints the median
# times (hyperfine), the ratio a/b and the peak memory of each
# (/usr/bin/time -f %M, median of 5 runs). Then the row-step QBENCHMARK.
# Usage: bench/run.sh [BUILD_DIR]   (default build; builds what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j4 --target tesmarin_firstpaint bench_plain_window bench_rowstep >/dev/null
bin=$(cd "$build/bin" && pwd)
program="$bin/tesmarin_firstpaint"
plain="$(cd "$build/bench" && pwd)/bench_plain_window"
runs=${BENCH_RUNS:-40}
source tests/support/scratch.sh
cd "$bin" # vorlan.mdb and the reading process are here

median_kb() {
  for _ in 1 2 3 4 5; do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 3p
}

measure() {
  local where=$1
  "$program" >/dev/null 2>&1 || { echo "the program's window did not show its first row ($where)" >&2; exit 1; }
  hyperfine -N --style none --warmup 5 --runs "$runs" --export-json "$work/$where.json" \
    -n program "$program" -n plain "$plain" >/dev/null 2>&1
  local a_kb b_kb
  a_kb=$(median_kb "$program")
  b_kb=$(median_kb "$plain")
  python3 - "$work/$where.json" "$where" "$a_kb" "$b_kb" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
a, b = results["program"]["median"], results["plain"]["median"]
ka, kb = int(sys.argv[3]), int(sys.argv[4])
print(f"{sys.argv[2]:>9}: time  program {a*1000:7.1f} ms  plain {b*1000:7.1f} ms  ratio {a/b:.2f}")
print(f"{'':>9}  peak  program {ka/1024:7.1f} MB  plain {kb/1024:7.1f} MB  ratio {ka/kb:.2f}")
PY
}

echo "start-up to the first paint (median of $runs runs):"
QT_QPA_PLATFORM=offscreen measure offscreen

start_x_session "$work"
QT_QPA_PLATFORM=xcb measure Xvfb

echo "one row step (QBENCHMARK, offscreen):"
QT_QPA_PLATFORM=offscreen "$bin/bench_rowstep" 2>/dev/null | grep -A1 '^RESULT' | grep -v '^--' | paste - - |
  sed -E 's/RESULT : BenchRowStep::([a-zA-Z]+)\(\):[[:space:]]+/  \1: /' | tee "$work/step.txt"
awk '/boundLabels/ {a=$2} /plainLabels/ {b=$2} END {if (b > 0) printf "  ratio bound/plain %.2f\n", a/b}' "$work/step.txt"
