#!/usr/bin/env bash
# Starts the built program as a user would, in a directory holding
# vorlan.mdb, under its own Xvfb and openbox, and checks the real window:
# exact title, no maximise, centred on the screen, the table read (no error
# box), Esc and Alt+F4 ending the process with status 0; without a database
# one error box over the working window.
# usage: window_test.sh TESMARIN VORLAN_MDB [SCREENSHOT_DIR]
set -euo pipefail
program=$(realpath "$1")
database=$(realpath "$2")
shots=${3:-}
expected_title='Morvalen【Tesmarin】 JIS B 2210・2220・2313'

source "$(dirname "$0")/../support/scratch.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

start_x_session "$work" || fail "no X session"

# start DIR: runs the program in DIR; sets app and window.
start() {
  (cd "$1" && exec "$program") >"$work/log" 2>&1 &
  app=$!
  pids+=($app)
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Morvalen" | head -n1) ||
    fail "no main window: $(cat "$work/log")"
  sleep 1 # let the window manager settle and the window centre itself
}

# error_box: the id of a shown error box of the program, if any.
error_box() { xdotool search --onlyvisible --name '^Tesmarin$' 2>/dev/null | head -n1 || true; }

# ends KEYS: the keys end the program at once with status 0.
ends() {
  xdotool windowactivate --sync "$window" key "$1"
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app" 2>/dev/null && fail "$1 did not end the program"
  local status=0
  wait "$app" || status=$?
  [ "$status" = 0 ] || fail "$1: exit status $status"
}

# 1. With vorlan.mdb in the current directory.
mkdir "$work/run"
cp "$database" "$work/run/vorlan.mdb"
start "$work/run"

title=$(xprop -id "$window" -notype _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//')
[ "$title" = "$expected_title" ] || fail "title is '$title'"

xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "the window can be maximised"

# Centred: the frame's middle is the screen's middle (within a pixel or two).
frame_centred "$window" || fail "not centred: frame at $(frame_geometry "$window")"
WIDTH=$(xwininfo -id "$window" | awk '/^ *Width:/ {print $NF}')
[ "$WIDTH" = 471 ] || fail "client width $WIDTH"

[ -z "$(error_box)" ] || fail "an error box is shown"

if [ -n "$shots" ]; then
  mkdir -p "$shots"
  # Tabs: one row of five across the 469-pixel tab control, 20 pixels high,
  # under the 18-pixel menu bar. Step four rows on first with Data1's "next".
  xdotool mousemove --window "$window" 438 505 click 1 sleep 0.2 click 1 sleep 0.2 click 1 sleep 0.2 click 1
  for tab in 0 1 2 3 4; do
    xdotool mousemove --window "$window" $((tab * 94 + 47)) 28 click 1
    sleep 0.3
    read -r fx fy fw fh < <(frame_geometry "$window")
    import -window root -crop "${fw}x${fh}+${fx}+${fy}" "$shots/tab$tab.png"
  done
fi
ends Escape

# 2. The close box's way: Alt+F4 through the window manager.
start "$work/run"
ends alt+F4

# 3. No database: one error box over a working window; Esc still ends it.
mkdir "$work/empty"
start "$work/empty"
box=$(error_box)
[ -n "$box" ] || fail "no error box without a database"
[ "$(xdotool search --onlyvisible --name '^Tesmarin$' | wc -l)" = 1 ] || fail "more than one error box"
xdotool windowactivate --sync "$box" key Return
sleep 0.5
[ -z "$(error_box)" ] || fail "the error box came back"
kill -0 "$app" 2>/dev/null || fail "the program ended with the error box"
ends Escape
echo "PASS"
