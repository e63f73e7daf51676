#!/usr/bin/env bash
# Runs a command on a display of its own: Xvfb at 96 dpi with openbox.
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -u
xvfb_pid= wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# The first display number whose lock is free; Xvfb refuses a taken one, so
# parallel runs that pick the same number try the next.
for n in $(seq 90 189); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -S "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
  xvfb_pid=
done
[ -n "${display:-}" ] || { echo "no free display for Xvfb" >&2; exit 1; }

export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5
"$@"
