#!/usr/bin/env bash
# Runs a command on a display of its own: Xvfb at 96 dpi with openbox.
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -u
source "$(dirname "$0")/../support/scratch.sh"
start_x_session "$work" || exit 1
"$@"
