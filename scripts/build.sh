#!/usr/bin/env bash
# Installs what is missing and builds into build/ (or $BUILD_DIR): every
# target, or only those BUILD_TARGETS names and what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" "$@" >/dev/null
targets=()
[ -n "${BUILD_TARGETS:-}" ] && read -ra targets <<<"--target $BUILD_TARGETS"
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
