#!/usr/bin/env bash
# Starts the game where there is no display to open, and where the display named does not
# answer: each time it must print one line saying what is needed and end with exit code 1,
# rather than abort. Asked for --help or --version there, it answers and ends with exit code 0,
# never looking for a display; the version is FALLORIX_VERSION's when that is set.
#   no_display.sh CMD [ARGS...]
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

# answers WHAT CHECK CMD...: the command must end with exit code 0, with nothing on standard
# error, and its standard output must pass CHECK, a command given the output's file.
answers() {
  local what=$1 check=$2
  shift 2
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$out" 2>"$out.err"
  local rc=$?
  if [[ $rc -ne 0 || -s $out.err ]] || ! $check "$out"; then
    echo "no_display: $what: expected the answer on standard output and exit code 0, got $rc:" >&2
    sed 's/^/  /' "$out" "$out.err" >&2
    status=1
  else
    echo "no_display: $what: $(head -n 1 "$out")"
  fi
  rm -f "$out.err"
}
# The checks are called by name from answers.
# shellcheck disable=SC2317
is_version() {
  if [[ -n ${FALLORIX_VERSION:-} ]]; then
    [[ $(cat "$1") == "fallorix $FALLORIX_VERSION" && $(wc -l <"$1") -eq 1 ]]
  else
    grep -Eqx 'fallorix [0-9]+\.[0-9]+\.[0-9]+' "$1" && [[ $(wc -l <"$1") -eq 1 ]]
  fi
}
# shellcheck disable=SC2317
is_help() {
  local word
  for word in 'Usage: fallorix' --minimized --maximized --version Left Up Down 'Pause or P'; do
    grep -qF -- "$word" "$1" || return 1
  done
}

check "no DISPLAY" env -u DISPLAY "$@"
check "DISPLAY=$absent unreachable" env DISPLAY="$absent" "$@"
answers "--version, no DISPLAY" is_version env -u DISPLAY "$@" --version
answers "--help, DISPLAY=$absent" is_help env DISPLAY="$absent" "$@" --minimized --help
answers "-v, no DISPLAY" is_version env -u DISPLAY "$@" -v
answers "-h, DISPLAY=$absent" is_help env DISPLAY="$absent" "$@" -h
# An answer that cannot be written is said so, and fails.
if env -u DISPLAY "$@" --version >/dev/full 2>"$out"; then
  echo "no_display: --version into a full disk: ended with exit code 0" >&2
  status=1
elif [[ $(grep -c . "$out") -ne 1 ]]; then
  echo "no_display: --version into a full disk: expected one line, got:" >&2
  sed 's/^/  /' "$out" >&2
  status=1
else
  echo "no_display: --version into a full disk: $(cat "$out")"
fi
exit $status
