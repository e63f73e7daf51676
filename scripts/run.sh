#!/usr/bin/env bash
# Installs, builds and starts the program where the bundled vorlan.mdb lies.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build/bin
exec ./tesmarin
