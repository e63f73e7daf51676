#!/usr/bin/env bash
# Checks the built vorlan.mdb, and every round-trip case written by mdbwrite,
# with the JavaScript reader mdb-reader. Skipped (77) when node is absent.
# usage: mdbreader_test.sh MDBWRITE WRITECASES NODE_MODULES WORKDIR VORLAN CSV TYPES
set -euo pipefail
mdbwrite=$1 writecases=$2 modules=$3 work=$4 vorlan=$5 csv=$6 types=$7
here=$(cd "$(dirname "$0")" && pwd)
command -v node >/dev/null 2>&1 || { echo "node is absent: skipped"; exit 77; }
check() { node "$here/mdbreader_check.mjs" "$modules" "$@"; }

check "$vorlan" Tesmarin "$csv" "$types"
rm -rf "$work" && mkdir -p "$work"
"$writecases" "$work"
while IFS=$'\t' read -r name table; do
  "$mdbwrite" --table "$table" --types "@$work/$name.types" "$work/$name.csv" "$work/$name.mdb"
  check "$work/$name.mdb" "$table" "$work/$name.csv" "$work/$name.types"
done < "$work/cases.txt"
