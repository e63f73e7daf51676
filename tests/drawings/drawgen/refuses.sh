#!/usr/bin/env bash
# refuses.sh DRAWGEN SHAPES OUT MESSAGE: drawgen must fail on SHAPES with
# MESSAGE and remove OUT, so that no stale picture is taken for a new one.
drawgen=$1 shapes=$2 out=$3 expected=$4
echo stale > "$out"
message=$("$drawgen" "$shapes" "$out" 2>&1)
status=$?
echo "$message"
[ "$status" -eq 1 ] || { echo "exit status $status, not 1"; exit 1; }
grep -qF -- "$expected" <<<"$message" || { echo "message lacks: $expected"; exit 1; }
[ ! -e "$out" ] || { echo "$out left behind"; exit 1; }
