#!/usr/bin/env bash
# Runs a command on a display of its own: Xvfb at 96 dpi with openbox.
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -u
source "$(dirname "$0")/../support/xsession.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session "$work" || exit 1
"$@"
