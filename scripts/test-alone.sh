#!/usr/bin/env bash
# Clones the committed tree into an empty folder, where nothing lies beside
# it (no real Access files), and builds and runs the plain suite there: the
# project's own files must be enough. Prints that suite's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
git rev-parse --verify --quiet HEAD >/dev/null || { echo "alone: not a git checkout, skipped"; exit 0; }
jobs=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet --no-hardlinks . "$work/tesmarin"
git -C "$work/tesmarin" checkout --quiet --detach "$(git rev-parse HEAD)"
# mdb-reader, if this checkout has it, saves the clone a second download.
mkdir -p "$work/tesmarin/build"
[ -d build/node ] && ln -s "$PWD/build/node" "$work/tesmarin/build/node"
log=$work/log
status=0
{ cmake -S "$work/tesmarin" -B "$work/tesmarin/build" &&
  cmake --build "$work/tesmarin/build" -j"$jobs" &&
  ctest --test-dir "$work/tesmarin/build" --output-on-failure -j"$jobs"; } >"$log" 2>&1 || status=$?
if ((status != 0)); then
  cat "$log"
  echo "alone: the clone with no ../shared failed" >&2
  exit 1
fi
sed -n '/tests passed/,$p' "$log"
