#!/usr/bin/env bash
# What `cmake --install` puts in place for the desktop: the program, its
# data, its desktop entry and its icon; then the installed program started
# from its desktop entry as a desktop menu starts it (from another folder),
# read over AT-SPI as a screen reader reads it: the first row is shown and no
# message; and the same program started in an empty folder reports that
# folder's vorlan.mdb as not found.
# Usage (under dbus-run-session): installed.sh BUILD_DIR A11YTREE TESMARIN_CSV
set -euo pipefail
build=$(realpath "$1") a11ytree=$(realpath "$2") csv=$(realpath "$3")

source "$(dirname "$0")/../support/scratch.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The entry names the prefix the files will run from, not where DESTDIR
# stages them. A space in the prefix, as a user's folder may have.
prefix="$work/my prefix"
for install in "|$prefix" "$work/stage|/opt/tesmarin"; do
  destdir=${install%%|*} final=${install#*|}
  root="$destdir$final"
  DESTDIR=$destdir cmake --install "$build" --prefix "$final" >/dev/null

  for f in tesmarin tesmarin-mdbread; do
    [ -x "$root/bin/$f" ] || fail "$root: bin/$f missing"
  done
  cmp -s "$root/share/tesmarin/vorlan.mdb" "$build/bin/vorlan.mdb" || fail "$root: share/tesmarin/vorlan.mdb is not the built one"

  entry="$root/share/applications/tesmarin.desktop"
  [ -f "$entry" ] || fail "$root: desktop entry missing"
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry invalid: $report"
  [ -z "$report" ] || fail "desktop-file-validate: $report"
  [ "$(head -n1 "$entry")" = "[Desktop Entry]" ] || fail "desktop entry has no [Desktop Entry] group first"
  for line in Type=Application Name=Tesmarin Icon=tesmarin \
      "Exec=\"$final/bin/tesmarin\"" "Path=$final/share/tesmarin"; do
    grep -qxF "$line" "$entry" || fail "$root: desktop entry lacks $line"
  done

  icon="$root/share/icons/hicolor/32x32/apps/tesmarin.png"
  [ -f "$icon" ] || fail "icon missing"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG 32x32" ] || fail "icon is not a 32x32 PNG"
  # Transparent around the picture, as the window icon is.
  [ "$(convert "$icon" -format '%[fx:p{0,0}.a]' info:)" = "0" ] || fail "icon corner is not transparent"
done
entry="$prefix/share/applications/tesmarin.desktop"
data=$(sed -n 's/^Path=//p' "$entry")

start_x_session "$work" || fail "no X session"
unset QT_QPA_PLATFORM
# Accessibility on, as with a screen reader running.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.a11y.Bus.GetAddress >/dev/null || fail "no AT-SPI bus"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# window PATTERN: the id of the first visible window so named, waited for.
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n1; }

# 1. From the desktop entry, launched from a home folder without vorlan.mdb.
mkdir "$work/home"
(cd "$work/home" && HOME="$work/home" gio launch "$entry") || fail "gio launch failed"
main=$(window '^Morvalen') || fail "no main window from the desktop entry"
pid=$(xdotool getwindowpid "$main")
pids+=("$pid")
[ "$(readlink "/proc/$pid/exe")" = "$prefix/bin/tesmarin" ] || fail "the entry started $(readlink "/proc/$pid/exe")"
[ "$(readlink "/proc/$pid/cwd")" = "$data" ] || fail "the entry started the program in $(readlink "/proc/$pid/cwd")"
sleep 1 # the table is read and shown, or a message is up
tree=$("$a11ytree" "$pid") || fail "cannot read the window"
message=$(grep '^application/alert message/label	' <<<"$tree" || true)
[ -z "$message" ] || fail "a message is shown: $message"
# The nominal-size boxes of all five tabs show the table's first row.
[ "$(head -n1 "$csv" | cut -d, -f1,2)" = "A,B" ] || fail "$csv does not start with A and B"
IFS=, read -r first_a first_b _ < <(sed -n 2p "$csv")
for value in "$first_a" "$first_b"; do
  [ "$(awk -F'\t' -v v="$value" '$1 ~ /\/label$/ && $2 == v' <<<"$tree" | wc -l)" = 5 ] ||
    fail "the first row's $value is not shown on every tab: $(grep -E 'label	(A|B)$' <<<"$tree" | head -n2)"
done
kill "$pid"

# 2. The same program started by hand in an empty folder.
mkdir "$work/empty"
(cd "$work/empty" && exec "$prefix/bin/tesmarin") >"$work/log" 2>&1 &
pid=$!
pids+=("$pid")
window '^Tesmarin$' >/dev/null || fail "no message in an empty folder: $(cat "$work/log")"
tree=$("$a11ytree" "$pid") || fail "cannot read the message"
message=$(grep '^application/alert message/label	' <<<"$tree" || true)
grep -qF "ファイル: $work/empty/vorlan.mdb\\n原因: ファイルが見つかりません。" <<<"$message" ||
  fail "not the file-not-found message for $work/empty: ${message:-none}"
echo PASS
