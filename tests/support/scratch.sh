# Sourced by the scripts that drive real windows: a scratch directory $work,
# the child processes in `pids` (ended, the last started first, on exit), and
# the X session helpers of xsession.sh (start_x_session "$work").

work=$(mktemp -d)
pids=()
session_cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for i in "${pids[@]}"; do wait "$i" 2>/dev/null || true; done
  rm -rf "$work"
}
trap session_cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
