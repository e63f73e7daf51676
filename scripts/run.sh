#!/usr/bin/env bash
# Installs, builds the program, its reading process and the bundled
# vorlan.mdb (nothing else), and starts it where that file lies.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TARGETS="tesmarin tesmarin-mdbread vorlan_mdb" bash scripts/build.sh
cd build/bin
exec ./tesmarin
