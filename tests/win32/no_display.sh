#!/usr/bin/env bash
# Starts the game where Wine has no display to open: it must end with exit code 1 and say why,
# rather than crash or end silently.  no_display.sh CMD [ARGS...]
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$out" 2>&1
rc=$?
if [[ $rc -ne 1 ]] || ! grep -q 'cannot open its window' "$out"; then
  echo "no_display: expected exit code 1 and a line about the window, got $rc:" >&2
  sed 's/^/  /' "$out" >&2
  exit 1
fi
echo "no_display: $(cat "$out")"
