#!/usr/bin/env bash
# Turning back to a game that ended behind another program: turning_back.sh WM TESTBED
#
# Run by window_manager.sh on the X display of DISPLAY, under the window manager WM it started.
# An editor (xedit) takes the keyboard and the game ends behind it, its box opened without the
# focus. The player then turns to the game in each of the ways a desktop offers, once each: Alt+Tab
# (a real key event, which the window manager takes), a click on the game's window, a click on
# the box, `wmctrl -a` with the title, and an activation as a task bar asks for it (xdotool
# windowactivate). The first time, the box must have the keyboard, and the game no longer ask for
# attention (under fluxbox, once Return has given the game the keyboard: fluxbox lets a window
# stop asking only when it has the keyboard itself); Return then closes the box, starts a new game
# and leaves the keyboard with the game.
# Keys typed then go to the game, not the editor: the editor's file holds only what was typed
# into it on purpose.
set -uo pipefail

if (($# != 2)); then
  echo "usage: $0 WM TESTBED" >&2
  exit 2
fi
wm=$1 testbed=$2
for tool in xdotool xprop xwininfo wmctrl xedit; do
  command -v "$tool" >/dev/null || { echo "turning_back: '$tool' is missing" >&2; exit 2; }
done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
game_pid='' editor_pid=''
# shellcheck source=../support/virtual_display.sh
source "$here/../support/virtual_display.sh"
# shellcheck source=../support/scripted_game.sh
source "$here/../support/scripted_game.sh"
cleanup() {
  for pid in $editor_pid $game_pid; do kill "$pid" 2>/dev/null; done
  for pid in $editor_pid $game_pid; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
log() { echo "turning_back: $*"; }
fail() {
  echo "turning_back: FAILED: $*" >&2
  echo "the game's windows:" $(GameWindows) >&2
  [[ -s $work/game.log ]] && { echo "the game's output:" >&2; sed 's/^/  | /' "$work/game.log" >&2; }
  exit 1
}

# The window with the keyboard, as X itself has it, in decimal.
Keyboard() { xdotool getwindowfocus 2>/dev/null || echo none; }
Active() { xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n1 | xargs printf '%d\n'; }
# True when window $1 does not ask for attention.
Calm() { ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }
Viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
# The game-over box once the window manager has it, shown or hidden.
AnyBox() {
  local w
  for w in $(xdotool search --name "^${kTitle}\$" 2>/dev/null || true); do
    [[ $w != "$win" ]] && xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'state:' && { echo "$w"; return 0; }
  done
  return 0
}
# Waits up to $2 ms for the command $1 to hold; fails with $3 otherwise.
WaitFor() {
  local t0
  t0=$(now)
  until eval "$1"; do
    (($(elapsed_ms "$t0") < $2)) || fail "$3"
    sleep 0.05
  done
}
# Activates window $1 as a task bar does, asking again every half second: a window manager
# busy starting may let a request go.
Activate() {
  local t0
  t0=$(now)
  until [[ $(Active) == "$1" && $(Keyboard) == "$1" ]]; do
    (($(elapsed_ms "$t0") < 5000)) || fail "could not activate window $1; the keyboard is on $(Keyboard)"
    xdotool windowactivate "$1" 2>/dev/null || true
    sleep 0.5
  done
}
# Clicks at (x, y) of window $1's client area.
ClickIn() {
  local X Y
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { print "X=" $4 } /Absolute upper-left Y:/ { print "Y=" $4 }')"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

NewScript 'piece 3 0'
"$testbed" >"$work/game.log" 2>&1 &
game_pid=$!
WaitWindow "$game_pid" 30000 || fail "no game window"
typed=$work/typed.txt
xedit "$typed" >"$work/editor.log" 2>&1 &
editor_pid=$!
editor=''
WaitFor '[[ -n $(editor=$(xdotool search --onlyvisible --class Xedit 2>/dev/null | head -n1); echo "$editor") ]]' 10000 \
  "the editor did not open: $(cat "$work/editor.log" 2>/dev/null)"
editor=$(xdotool search --onlyvisible --class Xedit 2>/dev/null | head -n1)
# The editor keeps clear of the game and of the box, which opens at the screen's centre, so that
# either can be clicked.
xdotool windowmove "$editor" 900 40
piled=$(PiledTo 2)
expected=''

for way in alt+tab click-on-game click-on-box wmctrl-a task-bar; do
  Activate "$editor"
  # The square settles on the pile and the next has no room.
  Script 'piece 3 0' 'piece 3 0' "restore 3 0 3 0 $piled"
  WaitFor '[[ -n $(AnyBox) ]]' 5000 "no game-over box before '$way'"
  box=$(AnyBox)
  WaitFor 'Viewable "$box" && xprop -id "$box" _NET_FRAME_EXTENTS | grep -q =' 5000 \
    "the box was not shown before '$way'"
  WaitFor 'xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION' 3000 \
    "the game does not ask for attention before '$way'"
  [[ $(Keyboard) == "$editor" ]] || fail "the box took the keyboard from the editor before '$way'"
  case $way in
    alt+tab) xdotool key alt+Tab ;;
    click-on-game) ClickIn "$win" 92 120 ;;
    # The box's text, clear of its button.
    click-on-box) ClickIn "$box" 12 12 ;;
    wmctrl-a) wmctrl -a "$kTitle" ;;
    task-bar) xdotool windowactivate "$win" ;;
  esac
  WaitFor '[[ $(Keyboard) == "$box" ]]' 3000 \
    "'$way' left the keyboard on $(Keyboard), not on the box $box (the editor is $editor, the game $win)"
  [[ $wm == fluxbox ]] || WaitFor 'Calm "$win"' 3000 \
    "back in the game by '$way', the game still asks for attention: $(xprop -id "$win" _NET_WM_STATE)"
  xdotool key Return
  WaitFor '[[ -z $(AnyBox) && $(Keyboard) == "$win" ]]' 3000 \
    "after '$way' and Return the keyboard is on $(Keyboard), not on the game $win (the editor is $editor)"
  WaitFor 'Calm "$win"' 3000 \
    "after '$way' and Return the game still asks for attention: $(xprop -id "$win" _NET_WM_STATE)"
  # Typed now, these go to the game, which takes no letters.
  xdotool type --delay 20 xyz
  Activate "$editor"
  xdotool type --delay 20 "$way"
  xdotool key Return
  expected+="$way"$'\n'
  log "'$way' gave the box the keyboard, and Return left it with the new game"
done
xdotool key ctrl+x ctrl+s
WaitFor '[[ "$(cat "$typed" 2>/dev/null)"$'"'"'\n'"'"' == "$expected" ]]' 5000 \
  "the editor holds '$(cat "$typed" 2>/dev/null)', not what was typed into it: '$expected'"
log "passed"
