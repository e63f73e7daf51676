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
  # openbox may die while it starts on a loaded machine: start it again then.
  local end
  for _ in 1 2 3; do
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    pids+=($!)
    end=$((SECONDS + 20))
    while ((SECONDS < end)) && kill -0 "${pids[-1]}" 2>/dev/null; do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      sleep 0.05
    done
    kill "${pids[-1]}" 2>/dev/null
  done
  echo "openbox did not start:" >&2
  cat "$work/openbox.log" >&2
  return 1
}

# frame_geometry WINDOW prints "x y width height" of the window with its
# decorations: xwininfo gives the client area, _NET_FRAME_EXTENTS what the
# window manager puts around it (xdotool's geometry counts the decorations
# twice under openbox).
frame_geometry() {
  local info x y w h left right top bottom
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -e 's/.*= //' -e 's/,//g')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# frame_centred WINDOW: true when the middle of the window's frame lies
# within two pixels of the middle of the screen.
frame_centred() {
  local fx fy fw fh sw sh
  read -r fx fy fw fh < <(frame_geometry "$1")
  read -r sw sh < <(xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
  local dx=$((fx + fw / 2 - sw / 2)) dy=$((fy + fh / 2 - sh / 2))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}
