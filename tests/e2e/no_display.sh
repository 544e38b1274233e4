#!/usr/bin/env bash
# Starts the game where there is no display to open, and where the display named does not
# answer: each time it must print one line saying what is needed and end with exit code 1,
# rather than abort.  no_display.sh CMD [ARGS...]
set -uo pipefail

if (($# == 0)); then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# A display number with no server behind it.
absent=''
for n in $(seq 900 999); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
    absent=":$n"
    break
  fi
done
[[ -n $absent ]] || { echo "no_display: found no free display number" >&2; exit 1; }

status=0
check() {
  local what=$1
  shift
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$out" 2>&1
  local rc=$?
  local lines
  lines=$(grep -c . "$out")
  if [[ $rc -ne 1 || $lines -ne 1 ]] || ! grep -q 'display' "$out" || ! grep -q 'xvfb-run' "$out"; then
    echo "no_display: $what: expected one line about the display and exit code 1, got $rc:" >&2
    sed 's/^/  /' "$out" >&2
    status=1
  else
    echo "no_display: $what: $(cat "$out")"
  fi
}

check "no DISPLAY" env -u DISPLAY "$@"
check "DISPLAY=$absent unreachable" env DISPLAY="$absent" "$@"
exit $status
