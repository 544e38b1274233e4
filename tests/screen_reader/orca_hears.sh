#!/usr/bin/env bash
# The game through a real screen reader: orca_hears.sh TESTBED
#
# Runs the screen reader Orca beside the game's test build, which plays the scripted game this
# script writes, on a virtual display of its own under openbox, with a private session bus and
# accessibility bus. Orca speaks to a speech-dispatcher with the dummy output, so nothing is
# heard, and what it says is read from its debug log: the score after a row is cleared, the pause
# and its end, the game-over box and its OK button, the new game's score. The accessible tree is
# read through pyatspi: the game a frame named by its title, holding the board, an image named
# "Fallorix board" whose description is the state the board shows.
# Skips (exit code 77) when Orca is not installed; every other tool it needs missing is a failure.
set -uo pipefail

if (($# != 1)); then
  echo "usage: $0 TESTBED" >&2
  exit 2
fi
testbed=$1
if ! command -v orca >/dev/null; then
  echo "orca_hears: SKIPPED: the screen reader Orca is not installed (Debian package orca)"
  exit 77
fi
for tool in Xvfb openbox dbus-daemon xdotool /usr/libexec/at-spi-bus-launcher speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "orca_hears: '$tool' is missing" >&2; exit 2; }
done
[[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ]] ||
  { echo "orca_hears: speech-dispatcher's dummy output is missing" >&2; exit 2; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "orca_hears: python3-pyatspi is missing" >&2; exit 2; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid='' bus_pid='' atspi_pid='' wm_pid='' orca_pid='' game_pid=''
# shellcheck source=../support/virtual_display.sh
source "$here/../support/virtual_display.sh"
# shellcheck source=../support/scripted_game.sh
source "$here/../support/scripted_game.sh"
# Ends a process: asked first, and killed if it has not ended within 3 s.
Stop() {
  local t0
  kill "$1" 2>/dev/null || return 0
  t0=$(now)
  while kill -0 "$1" 2>/dev/null && (($(elapsed_ms "$t0") < 3000)); do sleep 0.05; done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  local speech
  speech=$(cat "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*.pid 2>/dev/null || true)
  [[ -n ${FALLORIX_ORCA_LOG:-} && -s $work/orca.log ]] && cp "$work/orca.log" "$FALLORIX_ORCA_LOG"
  for pid in $game_pid $orca_pid $speech $wm_pid $atspi_pid $bus_pid; do Stop "$pid"; done
  KillDisplay
  rm -rf "$work"
}
trap cleanup EXIT
log() { echo "orca_hears: $*"; }
# What Orca has said, one utterance a line, the lines of one utterance joined by " / ".
Spoken() {
  [[ -s $work/orca.log ]] || return 0
  /usr/bin/python3 -c '
import re, sys
text = open(sys.argv[1], errors="replace").read()
for said in re.findall(r"SPEECH OUTPUT: \x27(.*?)\x27 ?\{", text, re.S):
    print(" / ".join(line.strip() for line in said.splitlines()))' "$work/orca.log"
}
fail() {
  echo "orca_hears: FAILED: $*" >&2
  echo "what Orca said:" >&2
  Spoken | sed 's/^/  | /' >&2
  [[ -s $work/game.log ]] && { echo "the game's output:" >&2; sed 's/^/  | /' "$work/game.log" >&2; }
  exit 1
}

# Orca, speech-dispatcher and openbox keep their settings under the home folder: a scratch one
# leaves the user's alone, and sets speech-dispatcher to its dummy output through libao, which
# needs no sound server.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF

StartDisplay || fail "no display"
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid" ||
  fail "no session bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
bus_pid=$(cat "$work/bus.pid")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
atspi_pid=$!
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!

# All that Orca has said as one line, its utterances joined by " / ". Orca 43 says a role and a
# name as one utterance ("notification Score: 10."), Orca 48 as two, and calls a button a "push
# button" where Orca 48 says "button": read this way, both say the same.
Heard() {
  Spoken | awk 'BEGIN { ORS = " / " } { print }' |
    sed 's#notification / #notification #g; s#push button#button#g'
}
# Waits up to $2 seconds for Orca to have said something that holds the text $1.
Said() {
  local t0
  t0=$(now)
  until Heard | grep -qF -- "$1"; do
    (($(elapsed_ms "$t0") < $2 * 1000)) || return 1
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(tail -n 5 "$work/orca.out")"
    sleep 0.1
  done
}
# Orca as its own command starts it, except that its debug log is written a line at a time, so
# that what it says can be read while it runs: it leaves the file's writes to Python's buffer.
/usr/bin/python3 - "$work/orca.log" >"$work/orca.out" 2>&1 <<'PY' &
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def open_lines(file, mode="r", buffering=-1, *args, **kwargs):
    return plain_open(file, mode, 1 if file == log else buffering, *args, **kwargs)
builtins.open = open_lines
sys.argv = ["orca", "--debug-file=" + log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
PY
orca_pid=$!
Said 'Screen reader on' 30 || fail "Orca did not start within 30 s"
log "Orca runs on $DISPLAY"

# The accessible tree as pyatspi reads it, as one line: the frame's role and name, then the
# board's role, name and description. The game's application is found by its name.
Tree() {
  /usr/bin/python3 - <<'PY'
import pyatspi
def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)
apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "fallorix"]
for app in apps:
    for frame in (app.getChildAtIndex(i) for i in range(app.childCount)):
        if frame.name != "Windows Fallorix":
            continue
        boards = [n for n in walk(frame) if n.name == "Fallorix board"]
        for board in boards:
            print("%s|%s|%s|%s|%s" % (frame.getRoleName(), frame.name, board.getRoleName(),
                                       board.name, board.description))
PY
}
# Waits up to 5 s for the tree to read $1.
TreeReads() {
  local t0
  t0=$(now)
  until [[ $(Tree 2>"$work/tree.err") == "$1" ]]; do
    (($(elapsed_ms "$t0") < 5000)) ||
      fail "the accessible tree reads '$(Tree 2>&1)', not '$1'"
    sleep 0.2
  done
}

# The first piece is a square; the game starts as its window shows.
NewScript 'piece 3 0'
"$testbed" >"$work/game.log" 2>&1 &
game_pid=$!
Said 'Windows Fallorix frame' 30 || fail "Orca did not read the game's window within 30 s"
TreeReads 'frame|Windows Fallorix|image|Fallorix board|in play'
log "the tree has the frame named by the title and the board, in play"

# A square dropped onto a bottom row that it completes: 10 points.
Script 'piece 3 0' "restore 3 0 3 0 $(Board '###..#####')"
xdotool key Down
Said 'notification Score: 10' 10 || fail "Orca did not say the score of 10 after the row was cleared"
log "the score was spoken"

xdotool key p
Said 'notification Paused' 5 || fail "Orca did not say the pause"
TreeReads 'frame|Windows Fallorix|image|Fallorix board|paused'
xdotool key p
Said 'notification Resumed' 5 || fail "Orca did not say the end of the pause"
log "the pause and its end were spoken"

# A square over a pile up to row 2 settles on it, and the next square has no room.
Script 'piece 3 0' 'piece 3 0' "restore 3 0 3 0 $(PiledTo 2)"
Said 'Game Over / Total Score: 10' 10 || fail "Orca did not read the game-over box"
Said 'OK button' 5 || fail "Orca did not read the box's OK button"
log "the game-over box was read"
xdotool key Return
Said 'notification Score: 0' 5 || fail "Orca did not say the new game's score"
TreeReads 'frame|Windows Fallorix|image|Fallorix board|in play'

log "Orca said:"
Spoken | sed 's/^/  | /'
log "passed"
