#!/usr/bin/env bash
# The real program under Xvfb and openbox, ended each of its four ways: the
# end button, Esc, File > 終了 and the window's close box. Each run starts on
# a fresh copy of vorlan.mdb, switches tabs, steps rows, turns always on top
# on and off, and opens and closes the About dialog first; afterwards
# the copy's bytes and modification time must be those of before, and the
# program must have ended by itself with status 0.
# Usage: real_endings.sh PROGRAM VORLAN_MDB [SCREENSHOT_DIR]
set -euo pipefail
program=$(realpath "$1") database=$(realpath "$2") shots=${3:-}
source "$(dirname "$0")/../support/scratch.sh"
start_x_session "$work"
unset QT_QPA_PLATFORM

state() { echo "$(sha256sum <"$1") $(stat -c %y "$1")"; }

# Client-area positions (pixels) of the end button, Data1's "next" arrow and the tabs.
end_button=(218 488)
next_arrow=(438 488)
tab_x=(46 140 234 328 422) tab_y=10

# Keys are typed (XTEST) into the focused window, as a user's are.
focus_main() {
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
  xdotool windowfocus --sync "$wid" >/dev/null 2>&1 || true
}
key() { xdotool key "$@" 2>/dev/null || true; }

failures=0
for ending in button esc menu closebox; do
  dir="$work/$ending"
  mkdir -p "$dir"
  cp "$database" "$dir/vorlan.mdb"
  touch -d '2001-01-01 00:00:00' "$dir/vorlan.mdb"
  before=$(state "$dir/vorlan.mdb")

  (cd "$dir" && exec "$program") &
  pid=$!
  pids+=("$pid")
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name 'Tesmarin' | head -1) || true
  if [ -z "$wid" ]; then echo "$ending: no window" >&2; failures=$((failures + 1)); continue; fi
  sleep 1 # the first row is read and shown
  focus_main
  # The menu bar sits above the client area, which is 526 pixels high.
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  menubar=$((HEIGHT - 526))
  for t in 4 3 2 1 0; do
    xdotool mousemove --window "$wid" "${tab_x[$t]}" $((menubar + tab_y)) click 1
    xdotool mousemove --window "$wid" "${next_arrow[0]}" $((menubar + next_arrow[1])) click --repeat 3 --delay 50 1
  done
  # Always on top on (F4) and off (F5); then the About dialog from the Help
  # menu, closed by its cancel button (Esc).
  focus_main
  key F4
  sleep 0.2
  key F5
  key alt+h
  sleep 0.3
  key Return
  windows() { xdotool search --onlyvisible --pid "$pid" '' 2>/dev/null | wc -l; }
  for _ in $(seq 50); do (($(windows) >= 2)) && break; sleep 0.1; done
  if (($(windows) < 2)); then
    echo "$ending: no About dialog" >&2; failures=$((failures + 1)); kill "$pid"; continue
  fi
  [ -n "$shots" ] && import -window root "$shots/about-$ending.png"
  key Escape
  for _ in $(seq 50); do (($(windows) < 2)) && break; sleep 0.1; done
  focus_main
  sleep 0.3
  [ -n "$shots" ] && import -window root "$shots/before-$ending.png"

  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$ending: the program ended before it was asked to" >&2; failures=$((failures + 1)); continue
  fi
  case $ending in
    button) xdotool mousemove --window "$wid" "${end_button[0]}" $((menubar + end_button[1])) click 1 ;;
    esc) key Escape ;;
    menu)
      key alt+f
      sleep 0.5
      [ -n "$shots" ] && import -window root "$shots/menu.png"
      key Return ;;
    closebox)
      # openbox's close box sits at the right end of the title bar.
      frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')
      IFS=', ' read -r _left right top _bottom <<<"$frame"
      x=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
      y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
      xdotool mousemove $((x + WIDTH + right - 12)) $((y - top / 2)) click 1 ;;
  esac

  status=""
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid" && status=0 || status=$?; break; fi
    sleep 0.1
  done
  after=$(state "$dir/vorlan.mdb")
  if [ "$status" != 0 ]; then
    echo "$ending: the program did not end by itself with status 0 (status '${status:-running}')" >&2
    kill "$pid" 2>/dev/null || true
    failures=$((failures + 1))
  elif [ "$after" != "$before" ]; then
    echo "$ending: vorlan.mdb changed: $before -> $after" >&2
    failures=$((failures + 1))
  else
    echo "$ending: ended, vorlan.mdb unchanged"
  fi
done
exit $((failures > 0))
