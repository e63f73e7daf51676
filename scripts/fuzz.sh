#!/usr/bin/env bash
# Builds the database-reading fuzz target with clang into build-fuzz/ and runs
# it for FUZZ_SECONDS (default 150) on the saved seeds, the regression inputs
# and, where there are any, the real Access files. New inputs collect in
# build-fuzz/corpus; an input that finds a fault lands in build-fuzz/artifacts/
# and the script fails.
# FUZZ_JOBS=N runs N workers in parallel (for longer runs by hand).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-150}
jobs=${FUZZ_JOBS:-1}
build=${FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
mkdir -p "$build/corpus" "$build/artifacts"
seeds=(tests/fuzz/corpus tests/fuzz/regressions)
# The real Access files are an extra seed where there are any: the folder
# TESMARIN_ACCESS_FIXTURES names (as in the build; empty for none), by default
# the one beside the checkout.
fixtures=${TESMARIN_ACCESS_FIXTURES-../shared/fixtures/access}
[ -n "$fixtures" ] && [ -d "$fixtures" ] && seeds+=("$fixtures")
# The reading process may take 5 s and 64 MB of address space; the same
# bounds hold per input here (RSS allows for AddressSanitizer's own overhead).
options=(-timeout=5 -malloc_limit_mb=64 -rss_limit_mb=2048 -max_len=400000 -close_fd_mask=3
         -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/artifacts/")
log="$build/fuzz.log"
((jobs > 1)) && options+=(-fork="$jobs")
status=0
"$build/fuzz_readtable" "${options[@]}" "$build/corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
grep -E '^(stat::|Done |#[0-9]+ +DONE)' "$log" || tail -5 "$log"
if ((status != 0)) || compgen -G "$build/artifacts/*" >/dev/null; then
  echo "fuzz: fault found; see $log and $build/artifacts/ (keep the input in tests/fuzz/regressions/)" >&2
  exit 1
fi
echo "fuzz: nothing found in ${seconds}s"
