#!/usr/bin/env bash
# The real window while its database is read, under its own Xvfb and
# openbox. A copy of the program runs beside a stand-in reading process
# (reader_double.cpp) that sets the real process's bounds and then hangs or
# grabs memory, as the database file's first word says.
#  1. While the reading hangs, a tab click takes effect, and Esc (1 s after the
#     window appears), Alt+F4 or File › 終了 end the program within 0.5 s with
#     status 0, leaving no reading process behind.
#  2. Killed outright while the reading hangs, the program takes its reading
#     process with it.
#  3. A reading process that grabs memory is stopped by its limit; the
#     largest reply the program takes in is held; a larger one is refused:
#     program and reading process together stay under 200 MB; a message box
#     shows.
#  4. Started in a folder removed before it looks, the program reads nothing
#     (no reading process starts) and shows one message (its words are
#     checked in tst_form1), over a window that works.
# usage: reading_test.sh TESMARIN READER_DOUBLE [SANITIZED]
set -euo pipefail
program=$(realpath "$1")
double=$(realpath "$2")
sanitized=${3:-0}

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../support/scratch.sh" # $work, pids ended on exit
start_x_session "$work" || fail "no X session"

# The program copied beside the stand-in: it starts the reading process found beside itself.
mkdir "$work/bin"
cp "$program" "$work/bin/tesmarin"
cp "$double" "$work/bin/tesmarin-mdbread"
log="$work/bin/reads.log"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# gone PID: no such process, or only its exit status left for a parent to collect.
gone() { [ ! -e "/proc/$1" ] || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# start DIR [SHELL-STEP]: runs the program in DIR (after the step); sets app, window, shown (ms).
start() {
  : >"$log"
  (cd "$1" && eval "${2:-:}" && exec "$work/bin/tesmarin") >"$work/out" 2>&1 &
  app=$!
  pids+=($app)
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Morvalen" | head -n1) ||
    fail "no main window: $(cat "$work/out")"
  shown=$(now_ms)
}

# hanging: the pid of the stand-in once it waits, its bounds set.
hanging() {
  local _
  for _ in $(seq 100); do
    grep -q '^hanging ' "$log" && { awk '/^hanging / {print $2}' "$log"; return; }
    sleep 0.05
  done
  fail "the reading process did not start: $(cat "$log")"
}

# error_box: the id of a shown message box of the program, if any.
error_box() { xdotool search --onlyvisible --name '^Tesmarin$' 2>/dev/null | head -n1 || true; }
wait_box() {
  local _ box
  for _ in $(seq 200); do box=$(error_box); [ -n "$box" ] && { echo "$box"; return; }; sleep 0.05; done
  fail "no message box"
}

# status_bar: a picture of the status bar, below the 18-pixel menu bar.
status_bar() { import -window "$window" -crop 471x21+0+523 +repage "$1"; }

# ends_at_once KEYS: the keys end the program within 0.5 s with status 0.
ends_at_once() {
  xdotool windowactivate --sync "$window"
  local t0 sent t1 status=0
  t0=$(now_ms)
  xdotool key "$@"
  sent=$(now_ms)
  while kill -0 "$app" 2>/dev/null && [ $(($(now_ms) - t0)) -lt 3000 ]; do
    [ "$(awk '{print $3}' "/proc/$app/stat" 2>/dev/null)" = Z ] && break
    sleep 0.01
  done
  t1=$(now_ms)
  wait "$app" || status=$?
  [ "$status" = 0 ] || fail "$*: exit status $status"
  echo "  $*: ended $((t1 - t0)) ms after the key was sent (xdotool took $((sent - t0)) ms of it)"
  (((t1 - t0) <= 500)) || fail "$*: took $((t1 - t0)) ms"
}

mkdir "$work/hang"
echo hang >"$work/hang/vorlan.mdb"

# 1. Tab click and the ways to end while the reading hangs.
for way in Escape alt+F4 "alt+f Return"; do
  start "$work/hang"
  reader=$(hanging)
  if [ "$way" = Escape ]; then
    status_bar "$work/before.png"
    xdotool mousemove --window "$window" $((4 * 94 + 47)) 28 click 1
    sleep 0.3
    status_bar "$work/after.png"
    changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt 0 ] 2>/dev/null || fail "a tab click while reading changed nothing"
    gone "$reader" && fail "the reading ended before the test could act"
    sleep $(awk -v s=$(($(now_ms) - shown)) 'BEGIN {print (s < 1000 ? (1000 - s) / 1000 : 0)}')
  fi
  # shellcheck disable=SC2086
  ends_at_once $way
  sleep 0.2
  gone "$reader" || fail "$way left the reading process $reader"
done

# 2. The program killed outright: its reading process ends with it.
start "$work/hang"
reader=$(hanging)
kill -9 "$app"
wait "$app" 2>/dev/null || true
for _ in $(seq 40); do gone "$reader" && break; sleep 0.05; done
gone "$reader" || fail "the reading process $reader outlived the program"
echo "  killed program: its reading process ended too"

# 3. A reading process that grabs memory, and one whose reply makes the
#    program hold the most it can: both together stay under 200 MB.
if [ "$sanitized" = 1 ]; then
  echo "  memory: skipped (sanitizers lift the reading process's limit)"
else
  for what in grab rows flood; do
    mkdir "$work/$what"
    echo "$what" >"$work/$what/vorlan.mdb"
    start "$work/$what"
    box=$(wait_box)
    noted=$(grep -E '^(grabbed|replying) ' "$log") || fail "$what: the reading process did not report: $(cat "$log")"
    reader_kb=$(awk '{print $(NF - 1)}' <<<"$noted")
    program_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$app/status")
    total_mb=$(((reader_kb + program_kb) / 1024))
    echo "  memory, $what: program $((program_kb / 1024)) MB + reading process $((reader_kb / 1024)) MB" \
      "= $total_mb MB (${noted%%,*})"
    ((total_mb < 200)) || fail "$what: program and reading process together took $total_mb MB"
    xdotool windowactivate --sync "$box" key Return
    sleep 0.3
    ends_at_once Escape
  done
fi

# 4. The current folder removed before the program looks.
mkdir "$work/gone"
start "$work/gone" 'rmdir "$PWD"'
box=$(wait_box)
sleep 0.5
[ -s "$log" ] && fail "a reading process was started: $(cat "$log")"
[ "$(xdotool search --onlyvisible --name '^Tesmarin$' | wc -l)" = 1 ] || fail "more than one message box"
xdotool windowactivate --sync "$box" key Return
sleep 0.3
[ -z "$(error_box)" ] || fail "the message box came back"
ends_at_once Escape
echo "PASS"
