#!/usr/bin/env bash
# Installs the pinned mdb-reader into PREFIX/node_modules once. Skipped (77)
# when node or npm is absent.
set -euo pipefail
prefix=$1
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || { echo "node or npm is absent: skipped"; exit 77; }
[ -f "$prefix/node_modules/mdb-reader/package.json" ] && exit 0
mkdir -p "$prefix"
npm install --prefix "$prefix" --no-audit --no-fund --no-save --silent mdb-reader@3.2.0
