#!/usr/bin/env bash
# The always-on-top commands and the About command against a real window
# manager: Xvfb + openbox of our own, the program, and another client window.
# Usage: ontop.sh TESMARIN OTHER_WINDOW [SHOT_DIR]
set -euo pipefail

program=$(readlink -f "$1")
other_program=$(readlink -f "$2")
shot_dir=${3:-}
source "$(dirname "$0")/../support/scratch.sh"

fail() {
    echo "FAIL: $*" >&2
    [ -n "${DISPLAY:-}" ] && xprop -root _NET_CLIENT_LIST_STACKING >&2 || true
    exit 1
}

# Polls a command for up to five seconds.
until_true() {
    local tries=100
    until "$@"; do
        ((--tries > 0)) || return 1
        sleep 0.05
    done
}

start_x_session "$work" || fail "no X session"
echo "display $DISPLAY"

# The program runs where its database lies, as it is meant to.
cd "$(dirname "$program")"
"$program" >"$work/tesmarin.log" 2>&1 &
tesmarin_pid=$!
pids+=($tesmarin_pid)

find_window() { # find_window PID TITLE_REGEX -> first visible window id
    { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null || true; } | head -n1
}
main=""
find_main() { main=$(find_window "$tesmarin_pid" '^Morvalen'); [ -n "$main" ]; }
until_true find_main || fail "the main window did not appear"
echo "main window $main"
sleep 0.5 # the window centres itself once its frame is known

# A message about the database, if any, is not what this test is about.
box=$(find_window "$tesmarin_pid" '^Tesmarin$')
if [ -n "$box" ]; then
    echo "closing a message box: $(xprop -id "$box" WM_NAME)"
    timeout 5 xdotool windowactivate --sync "$box" || true
    xdotool key Return
    sleep 0.3
fi

geometry() { xdotool getwindowgeometry "$main" | sed -n 's/^ *\(Position\|Geometry\): *\([0-9x,]*\).*/\2/p' | tr '\n' ' '; }
place=$(geometry)
echo "main window at $place"
check_place() { [ "$(geometry)" = "$place" ] || fail "$1: the main window moved or resized: $(geometry), was $place"; }

above() { xprop -id "$main" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE'; }
not_above() { ! above; }

# Position of a client in the stacking order, bottom first.
stack_index() {
    local n=0 w
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' ' '); do
        n=$((n + 1))
        if (($(printf '%d' "$w") == $1)); then
            echo "$n"
            return
        fi
    done
    echo 0
}
main_above_other() { [ "$(stack_index "$main")" -gt "$(stack_index "$other")" ]; }
other_above_main() { [ "$(stack_index "$other")" -gt "$(stack_index "$main")" ]; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

press() { # press WINDOW KEYS...: activates the window and types the keys
    local w=$1
    shift
    xdotool windowactivate --sync "$w"
    until_true active_is "$w" || fail "window $w could not be activated"
    xdotool key "$@"
}

# At start: not topmost.
not_above || fail "the main window is topmost at start"

# F4: topmost, and it stays in front of another window that is activated.
press "$main" F4
until_true above || fail "F4 did not set _NET_WM_STATE_ABOVE"
check_place "after F4"
shot() { [ -z "$shot_dir" ] || { mkdir -p "$shot_dir" && import -window root "$shot_dir/$1.png"; }; }

"$other_program" "ontop-other" 0 0 1024 768 >"$work/other.log" 2>&1 &
pids+=($!)
other=""
find_other() { other=$({ xdotool search --onlyvisible --name '^ontop-other$' 2>/dev/null || true; } | head -n1); [ -n "$other" ]; }
until_true find_other || fail "the other window did not appear"
xdotool windowactivate --sync "$other"
until_true active_is "$other" || fail "the other window could not be activated"
sleep 0.3
main_above_other || fail "after F4, the activated other window covers the main window"
above || fail "activating the other window cleared the main window's state"
check_place "with the other window active"
shot on-top

# F5: no longer topmost; the other window, activated, covers it.
press "$main" F5
until_true not_above || fail "F5 did not clear _NET_WM_STATE_ABOVE"
xdotool windowactivate --sync "$other"
until_true other_above_main || fail "after F5, the activated other window does not cover the main window"
check_place "after F5"

# The About command from the menu, while topmost: state cleared, dialog shown.
press "$main" F4
until_true above || fail "F4 did not set _NET_WM_STATE_ABOVE again"
xdotool key alt+h
sleep 0.3
xdotool key Return
dialog=""
find_dialog() { dialog=$(find_window "$tesmarin_pid" '^information$'); [ -n "$dialog" ]; }
until_true find_dialog || fail "the About dialog did not appear"
until_true not_above || fail "the About command left the main window topmost"
until_true active_is "$dialog" || fail "the About dialog is not the active window"
check_place "with the About dialog open"

# The dialog's frame stands centred on the screen, as the main window's does.
dialog_centred() { frame_centred "$dialog"; }
until_true dialog_centred || fail "the About dialog is not centred: frame at $(frame_geometry "$dialog")"
frame_centred "$main" || fail "the main window is not centred: frame at $(frame_geometry "$main")"

# While it is open, F4 sent to the main window changes nothing.
xdotool key --window "$main" F4 || true
sleep 0.3
not_above || fail "F4 reached the main window while the About dialog was open"

shot about-dialog

# Moved away, then closed with Esc; the main window takes input again.
xdotool windowmove "$dialog" 10 10
sleep 0.3
frame_centred "$dialog" && fail "the About dialog could not be moved"
xdotool windowactivate --sync "$dialog"
xdotool key Escape
gone() { [ -z "$(find_window "$tesmarin_pid" '^information$')" ]; }
until_true gone || fail "Esc did not close the About dialog"
until_true active_is "$main" || fail "the main window did not become active again"
xdotool key F4
until_true above || fail "F4 no longer works after the About dialog"
check_place "after the About dialog"

# Opened again: centred again, wherever it was moved to before.
xdotool key alt+h
sleep 0.3
xdotool key Return
until_true find_dialog || fail "the About dialog did not appear a second time"
until_true dialog_centred || fail "the About dialog is not centred the second time: frame at $(frame_geometry "$dialog")"
xdotool windowactivate --sync "$dialog"
xdotool key Escape
until_true gone || fail "Esc did not close the About dialog the second time"

echo "PASS"
