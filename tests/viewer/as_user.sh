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
if [ -n "${LSAN_OPTIONS:-}" ]; then
  options=
  IFS=:
  for option in $LSAN_OPTIONS; do
    case $option in
    suppressions=*)
      cp "${option#suppressions=}" "$dir/lsan.supp"
      option=suppressions=$dir/lsan.supp
      ;;
    esac
    options=${options:+$options:}$option
  done
  unset IFS
  export LSAN_OPTIONS="$options"
fi
cd "$dir"
setpriv --reuid=65534 --regid=65534 --clear-groups "./$(basename "$program")" "$@"
