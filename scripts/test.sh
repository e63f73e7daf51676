#!/usr/bin/env bash
# Installs, builds and runs every test: the suite in build/, the same suite
# built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/,
# a bounded fuzz run of the database reading (scripts/fuzz.sh), the plain
# suite in a clone with nothing beside it (scripts/test-alone.sh), and the
# normal suite once more, whose summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# mdb-reader, a JavaScript Access reader that the writer's tests compare with.
if command -v npm >/dev/null 2>&1 && [ ! -f build/node/node_modules/mdb-reader/package.json ]; then
  npm install --prefix build/node --no-audit --no-fund --no-save --silent mdb-reader@3.2.0 >/dev/null
fi
jobs=$(nproc)
status=0

echo "== sanitizers (build-asan)"
cmake -S . -B build-asan -DTESMARIN_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs" >/dev/null
if [ -d build/node ] && [ ! -e build-asan/node ]; then ln -s ../build/node build-asan/node; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600 || status=1

echo "== fuzzing the database reading"
bash scripts/fuzz.sh || status=1

echo "== a clone with no ../shared beside it"
bash scripts/test-alone.sh || status=1

echo "== tests (build)"
ctest --test-dir build --output-on-failure -j"$jobs" || status=1
exit $status
