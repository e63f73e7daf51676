#!/usr/bin/env bash
# What `cmake --install` puts in place for the desktop: the program, its
# desktop entry and its icon.
# Usage: installed.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$prefix/bin/tesmarin" ] || fail "bin/tesmarin missing"
entry="$prefix/share/applications/tesmarin.desktop"
[ -f "$entry" ] || fail "desktop entry missing"
[ "$(head -n1 "$entry")" = "[Desktop Entry]" ] || fail "desktop entry has no [Desktop Entry] group first"
for line in Type=Application Name=Tesmarin Exec=tesmarin Icon=tesmarin; do
    grep -qx "$line" "$entry" || fail "desktop entry lacks $line"
done

icon="$prefix/share/icons/hicolor/32x32/apps/tesmarin.png"
[ -f "$icon" ] || fail "icon missing"
[ "$(identify -format '%m %wx%h' "$icon")" = "PNG 32x32" ] || fail "icon is not a 32x32 PNG"
# Transparent around the picture, as the window icon is.
[ "$(convert "$icon" -format '%[fx:p{0,0}.a]' info:)" = "0" ] || fail "icon corner is not transparent"
echo PASS
