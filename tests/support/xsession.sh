# Sourced by the real-window tests. start_x_session WORKDIR starts an Xvfb of
# its own at 96 dots per inch (Xvfb picks a free display itself, so parallel
# tests never share one) and openbox on it, exports DISPLAY, and adds both
# processes to the caller's `pids` array, which the caller ends on exit.
start_x_session() {
  local work=$1 _
  Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}
