#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# mdb-reader, a JavaScript Access reader that the writer's tests compare with.
if command -v npm >/dev/null 2>&1 && [ ! -f build/node/node_modules/mdb-reader/package.json ]; then
  npm install --prefix build/node --no-audit --no-fund --no-save --silent mdb-reader@3.2.0 >/dev/null
fi
ctest --test-dir build --output-on-failure -j"$(nproc)"
