#!/bin/sh
# Runs a test program as an ordinary user (nobody) when started as root, so
# that a file without read permission really is unreadable. The program runs
# from a copy, beside its reading process, in a folder of its own: the build
# tree may lie in a folder that only its owner can enter.
# Usage: as_user.sh PROGRAM [ARGS...]
set -eu
program=$1
shift
[ "$(id -u)" = 0 ] || exec "$program" "$@"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
chmod 755 "$dir"
cp "$program" "$(dirname "$program")/tesmarin-mdbread" "$dir/"
# A LeakSanitizer suppressions file goes with the copy, for the same reason.
case ${LSAN_OPTIONS:-} in
*suppressions=*)
  cp "$(printf '%s\n' "$LSAN_OPTIONS" | sed -n 's/.*suppressions=\([^:]*\).*/\1/p')" "$dir/lsan.supp"
  LSAN_OPTIONS=$(printf '%s\n' "$LSAN_OPTIONS" | sed "s|suppressions=[^:]*|suppressions=$dir/lsan.supp|")
  export LSAN_OPTIONS
  ;;
esac
cd "$dir"
setpriv --reuid=65534 --regid=65534 --clear-groups "./$(basename "$program")" "$@"
