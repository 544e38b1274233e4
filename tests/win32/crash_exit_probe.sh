#!/usr/bin/env bash
# Runs the probe that crashes on purpose: it passes only when the probe really ran and crashed
# and the crash filter ended it with its own exit code 3 and its line about the access
# violation; a Wine that is missing or fails to start the probe fails it too.
#   crash_exit_probe.sh CMD [ARGS...]
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
rc=$?
if [[ $rc -ne 3 ]] || ! grep -q 'unhandled exception 0xc0000005' "$out"; then
  echo "crash_exit_probe: expected exit code 3 and the crash filter's line about an access" \
    "violation, got exit code $rc:" >&2
  sed 's/^/  /' "$out" >&2
  exit 1
fi
echo "crash_exit_probe: exit code $rc, $(tr -d '\r' <"$out")"
