#!/usr/bin/env bash
# wine-run --test against a stand-in for Wine that plays a script of starts: a start Wine ends
# before the exe runs is tried again and logged, at most three starts in all; an exe that started
# keeps its exit code, a failure included, and is never started twice.
#   wine_run_starts.sh WINE_RUN
set -uo pipefail
wine_run=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/dir/prefix-null"
touch "$work/dir/prefix-null/.fallorix-ready"  # no prefix is made: the stand-in never runs one
# The stand-in: start N reads line N of the script, "silent RC" (ends with RC before the exe runs)
# or "ran RC" (the exe leaves its mark and ends with RC).
cat >"$work/bin/wine" <<'STANDIN'
#!/usr/bin/env bash
echo start >>"$STARTS"
read -r how rc < <(sed -n "$(wc -l <"$STARTS")p" "$SCRIPT")
[[ $how == ran ]] && touch "${FALLORIX_WINE_STARTED#Z:}"
exit "$rc"
STANDIN
chmod +x "$work/bin/wine"
status=0

# Case NAME EXPECTED_RC EXPECTED_STARTS EXPECTED_LOGGED SCRIPT_LINES...
Case() {
  local name=$1 want_rc=$2 want_starts=$3 want_logged=$4
  shift 4
  printf '%s\n' "$@" >"$work/script"
  rm -f "$work/starts" "$work/dir/failed-starts.log"
  PATH=$work/bin:$PATH STARTS=$work/starts SCRIPT=$work/script \
    "$wine_run" --test "$work/dir" probe.exe >/dev/null 2>"$work/stderr"
  local rc=$? starts logged
  starts=$(wc -l <"$work/starts")
  logged=$(cat "$work/dir/failed-starts.log" 2>/dev/null | wc -l)
  if [[ $rc != "$want_rc" || $starts != "$want_starts" || $logged != "$want_logged" ]]; then
    echo "FAIL $name: exit code $rc, $starts starts, $logged logged;" \
      "expected $want_rc, $want_starts, $want_logged" >&2
    sed 's/^/  /' "$work/stderr" >&2
    status=1
  else
    echo "ok $name"
  fi
}

Case "a passing test runs once" 0 1 0 "ran 0"
Case "a failing test keeps its code and is not run again" 5 1 0 "ran 5"
Case "a failed start is tried again" 0 2 1 "silent 1" "ran 0"
Case "a start ended with code 0 is no pass" 7 3 2 "silent 0" "silent 0" "ran 7"
Case "three failed starts fail, the last ending with 0" 1 3 3 "silent 1" "silent 1" "silent 0" "ran 0"
exit $status
