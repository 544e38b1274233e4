#!/usr/bin/env bash
# Starts the game where it cannot play, and where it can despite junk settings.
#   bad_environments.sh GAME
# Where it cannot play, a player expects to be told why in one line and to get the prompt back:
# exit code 1 within a few seconds, never a hang and never an abort with a core dump. The display
# going away mid-game ends the game the same way. Settings that do not matter to the game (home,
# locale, runtime folder) must not stop it.
set -uo pipefail

if (($# != 1)); then
  echo "usage: $0 GAME" >&2
  exit 2
fi
game=$1
for tool in Xvfb xdotool import md5sum; do
  command -v "$tool" >/dev/null || { echo "bad_environments: '$tool' is missing" >&2; exit 2; }
done

# In the sanitizer build, leaks are for the other tests to find. These runs end where Qt and the
# system libraries it loads still hold memory by design (Qt ends the program from inside its X
# connection, a platform plugin gives up half-started), which the leak check would turn into an
# abort that is not the game's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
xvfb_pid='' pid=''
# shellcheck source=../support/virtual_display.sh
source "$(dirname "$0")/../support/virtual_display.sh"
cleanup() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  KillDisplay
  rm -rf "$work"
}
trap cleanup EXIT

passed=0 failed=0
Pass() {
  echo "bad_environments: $1: ok: $2"
  passed=$((passed + 1))
}
Fail() {
  echo "bad_environments: $1: FAILED: $2" >&2
  [[ -s $work/out ]] && sed 's/^/  | /' "$work/out" >&2
  failed=$((failed + 1))
}

# Waits for the game started as `pid` to end by itself within `ms`, and checks that it ended
# with an exit code from 1 to 127 (not a signal) and a line matching `pattern`.
EndsClearly() {
  local name=$1 pattern=$2 ms=$3
  if ! WaitExit "$pid" "$ms"; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=''
    Fail "$name" "still running after $((ms / 1000)) s"
    return
  fi
  pid=''
  if ((rc == 0 || rc > 127)); then
    Fail "$name" "exit code $rc (above 127: killed by a signal)"
  elif ! grep -qE "$pattern" "$work/out"; then
    Fail "$name" "exit code $rc but no line matching /$pattern/"
  else
    Pass "$name" "exit code $rc: $(grep -E "$pattern" "$work/out" | head -n1)"
  fi
}

# Runs `env ARGS...` and expects the game to refuse at once with exit code 1.
Refused() {
  local name=$1 pattern=$2
  shift 2
  env "$@" >"$work/out" 2>&1 &
  pid=$!
  EndsClearly "$name" "$pattern" 15000
}

# Polls a crop of the board until it differs from how it first looked, for up to `ms`.
BoardMoves() {
  local ms=$1 first t0 geometry X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$win")"
  geometry="140x210+$((X + 22))+$((Y + 17))"
  first=$(import -window root -crop "$geometry" rgb:- | md5sum)
  t0=$(now)
  while (($(elapsed_ms "$t0") < ms)); do
    [[ $(import -window root -crop "$geometry" rgb:- | md5sum) != "$first" ]] && return 0
    sleep 0.05
  done
  return 1
}

StartDisplay || exit 1

# A display that works, so that what fails is the platform asked for.
Refused "unknown platform in QT_QPA_PLATFORM" '^fallorix: .*"bogus"' \
  QT_QPA_PLATFORM=bogus "$game"
Refused "unknown platform as -platform" '^fallorix: .*"bogus"' "$game" -platform bogus
Refused "platform that finds no screen" '^fallorix: .*"linuxfb' \
  QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0 "$game"

# Junk in settings the game does not need: it plays all the same.
name="junk home, locale and runtime folder"
env HOME=/nonexistent LANG=xx_XX.BOGUS LC_ALL=xx_XX.BOGUS XDG_RUNTIME_DIR=/nonexistent/run \
  "$game" >"$work/out" 2>&1 &
pid=$!
if ! WaitWindow "$pid" 30000; then
  Fail "$name" "no window within 30 s"
elif ! BoardMoves 3000; then
  Fail "$name" "the board did not move within 3 s"
else
  Pass "$name" "the window opened and the piece falls"
fi
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=''

# Arguments the game does not know: one line names them and the game plays; Qt still takes its
# own options, which are not named.
name="unknown arguments"
"$game" --fast -platform xcb 'stray word' >"$work/out" 2>&1 &
pid=$!
if ! WaitWindow "$pid" 30000; then
  Fail "$name" "no window within 30 s"
elif ! BoardMoves 3000; then
  Fail "$name" "the board did not move within 3 s"
elif (($(grep -c '^fallorix:' "$work/out") != 1)) ||
  ! grep '^fallorix:' "$work/out" | grep -q -- '"--fast", "stray word"' ||
  grep '^fallorix:' "$work/out" | grep -q -- '-platform\|xcb'; then
  Fail "$name" "not one line naming \"--fast\" and \"stray word\" alone"
else
  Pass "$name" "the game plays; $(grep '^fallorix:' "$work/out")"
fi
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=''

# The X server stops while a game runs: the game must end, not hang on a dead connection.
"$game" >"$work/out" 2>&1 &
pid=$!
if WaitWindow "$pid" 30000 && BoardMoves 3000; then
  KillDisplay
  EndsClearly "display lost mid-game" 'X11|display' 10000
else
  Fail "display lost mid-game" "the game did not start playing"
fi

# And while the game-over box is up, inside the box's own event loop.
StartDisplay || exit 1
"$game" >"$work/out" 2>&1 &
pid=$!
name="display lost with the game-over box up"
if WaitWindow "$pid" 30000; then
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  t0=$(now)
  # Soft drops pile the pieces up in the middle until one has no room.
  until (($(TitledWindows | wc -l) >= 2)) || (($(elapsed_ms "$t0") > 60000)); do
    xdotool key --delay 30 Down Down Down Down Down Down Down Down Down Down
  done
  if (($(TitledWindows | wc -l) >= 2)); then
    KillDisplay
    EndsClearly "$name" 'X11|display' 10000
  else
    Fail "$name" "no game-over box within 60 s"
  fi
else
  Fail "$name" "no window within 30 s"
fi

echo "bad_environments: $passed passed, $failed failed"
((failed == 0))
