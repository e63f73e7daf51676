# Sourced by the scripts that drive real windows: a scratch directory $work,
# child processes in pids (all stopped on exit), and start_x_session from
# tests/support/xsession.sh (call it as start_x_session "$work").

work=$(mktemp -d)
pids=()
session_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap session_cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
