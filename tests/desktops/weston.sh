#!/usr/bin/env bash
# The game on Wayland under weston, whose title bars Qt draws itself: weston.sh GAME
# Runs weston with its X11 back end in a virtual X display of the test's own, so that clicks and
# keys go in with xdotool and screenshots come out with xwd. On the game's window it clicks the
# maximise button, double-clicks the title bar, drags an edge to resize and clicks the maximise
# button again to restore, and presses weston's own maximise shortcut twice: the game must go on
# through all of it and the window come back at its size. Then it starts and closes the game many
# times with the window's close button: every close must end the program within a second.
# With FALLORIX_DESKTOP_SHOTS set to a folder, the maximised window is saved there as weston.png,
# and as weston-shortcut.png when maximised by the shortcut.
set -uo pipefail

if (($# != 1)); then
  echo "usage: $0 GAME" >&2
  exit 2
fi
game=$1
readonly kCloses=${FALLORIX_DESKTOP_CLOSES:-15}
for tool in Xvfb weston xdotool xwd convert; do
  command -v "$tool" >/dev/null || { echo "weston: '$tool' is missing" >&2; exit 2; }
done
here=$(cd "$(dirname "$0")" && pwd)
# Qt's Wayland platform leaves libwayland's objects and those of plugins it has unloaded behind at
# exit, which the leak check cannot tell from the game's own; the game's leaks are checked on X11.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
xvfb_pid='' weston_pid='' game_pid='' keys_pid=''
# shellcheck source=../support/virtual_display.sh
source "$here/../support/virtual_display.sh"
cleanup() {
  for pid in $keys_pid $game_pid $weston_pid; do kill -KILL "$pid" 2>/dev/null; done
  for pid in $keys_pid $game_pid $weston_pid; do wait "$pid" 2>/dev/null; done
  KillDisplay
  rm -rf "$work"
}
trap cleanup EXIT
log() { echo "weston: $*"; }
fail() {
  echo "weston: FAILED: $*" >&2
  [[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && xwd -root -silent | convert xwd:- "$FALLORIX_DESKTOP_SHOTS/weston-failure.png"
  [[ -s $work/game.log ]] && { echo "the game's output:" >&2; sed 's/^/  | /' "$work/game.log" >&2; }
  exit 1
}

readonly kOutputW=800 kOutputH=600
StartDisplay || exit 1
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run HOME=$work
weston --backend=x11-backend.so --socket=wayland-game --width=$kOutputW --height=$kOutputH \
  --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
t0=$(now)
until grep -q 'launching.*weston-desktop-shell' "$work/weston.log" && [[ -S $work/run/wayland-game ]]; do
  (($(elapsed_ms "$t0") < 10000)) || fail "weston did not start: $(tail -5 "$work/weston.log")"
  kill -0 "$weston_pid" 2>/dev/null || fail "weston ended: $(tail -5 "$work/weston.log")"
  sleep 0.05
done
sleep 0.5  # its panel
export WAYLAND_DISPLAY=wayland-game QT_QPA_PLATFORM=wayland
log "weston runs in $DISPLAY"
# weston's output is a window at the top left of the X display. weston moves its own pointer by
# how far the X pointer moves, starting from its top left: so the X pointer starts there too, and
# from then on both are at the same place. Resting on weston's window, it gives weston the keys.
xdotool mousemove 1 1 sleep 0.1 mousemove 0 0 sleep 0.1 mousemove 400 300

# Finds the game's window on weston's output by its board panel: a row of exactly 143 pixels of
# one colour (the panel's lit top edge) with, one pixel lower and to the right, a row of 141 of
# another (the lowered inner edge). Sets cx, cy to the client area's top left; returns 1 if there
# is none.
Locate() {
  local found
  found=$(xwd -root -silent | convert xwd:- -crop "${kOutputW}x${kOutputH}+0+0" -depth 8 rgb:- |
    od -An -v -tx1 -w3 | awk -v w="$kOutputW" '
      {
        i = NR - 1; x = i % w; p = $1 $2 $3
        if (x == 0 || p != colour) {
          if (len >= 140) runs[ry, start] = colour ":" len
          start = x; colour = p; len = 0; ry = int(i / w)
        }
        len++
      }
      END {
        for (k in runs) {
          split(k, at, SUBSEP); split(runs[k], top, ":")
          if (top[2] != 143) continue
          below = runs[at[1] + 1, at[2] + 1]
          if (below == "") continue
          split(below, inner, ":")
          if (inner[1] != top[1] && inner[2] == 141) { print at[2] - 20, at[1] - 15; exit }
        }
      }')
  [[ -n $found ]] || return 1
  read -r cx cy <<<"$found"
}
# The window is taken where it shows twice running: weston's output lags behind under load, and
# a click aimed at a picture it has not yet replaced misses the window.
WaitLocated() {
  local t0 last=''
  t0=$(now)
  while :; do
    if Locate; then
      [[ $last == "$cx $cy" ]] && return 0
      last="$cx $cy"
    else
      last=''
    fi
    (($(elapsed_ms "$t0") < 10000)) || fail "the game's window is not on the screen"
    sleep 0.2
  done
}
# Waits for a closed game's window to leave weston's output, so that the next one is not found in
# its place.
WaitGone() {
  local t0
  t0=$(now)
  while Locate; do
    (($(elapsed_ms "$t0") < 10000)) || fail "a closed game's window stays on the screen"
    sleep 0.1
  done
}
# The panel's pixels, to tell whether the board changes.
Board() { xwd -root -silent | convert xwd:- -crop "144x214+$((cx + 20))+$((cy + 15))" rgb:- | md5sum; }
# The colour of one pixel of the screen, and the number of colours in a rectangle of it.
Pixel() { xwd -root -silent | convert xwd:- -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'; }
Colours() {  # Colours X Y W H
  xwd -root -silent | convert xwd:- -crop "${3}x$4+$1+$2" -depth 8 rgb:- | od -An -v -tx1 -w3 | sort -u | wc -l
}
GoesOn() {
  local before t0
  before=$(Board)
  t0=$(now)
  until [[ $(Board) != "$before" ]]; do
    (($(elapsed_ms "$t0") < 3000)) || fail "the game stopped after: $1"
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended after: $1"
}
# Qt's title bar: 30 pixels above the client area and 3 to either side of it; its buttons, 18
# pixels square with 5 between them, end 8 pixels from the right edge: close, maximise, minimise.
Button() {  # Button N WIDTH: sets bx, by to the centre of the Nth button from the right
  bx=$((cx + $2 + 3 - 8 - 18 * $1 - 5 * ($1 - 1) + 9))
  by=$((cy - 15))
}
StartGame() {
  "$game" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  # weston draws its pointer into its output: resting on the panel at the top, where no window
  # goes, it hides no part of the new window from Locate.
  xdotool mousemove $((kOutputW / 2)) 10
  WaitLocated
}
CloseAndWait() {  # CloseAndWait WIDTH WHAT
  Button 1 "$1"
  xdotool mousemove "$bx" "$by" click 1
  WaitClosed "$game_pid" || fail "$2: the program did not end within $kCloseBoundMs ms of its window being closed: $closedLate"
  ((rc == 0)) || fail "$2: closing the window ended the program with code $rc"
  game_pid=''
  WaitGone
}

# Finds the highest window `min` to `max` pixels wide by Qt's title bar, in the window's colour
# across its whole width (LocateWide MIN MAX COLOUR): sets wy to its top and wr to its right edge
# (exclusive), taken three rows down, below the rounded corners; returns 1 if there is none, as
# when another window of that colour touches its title bar.
LocateWide() {
  local found
  found=$(xwd -root -silent | convert xwd:- -crop "${kOutputW}x${kOutputH}+0+0" -depth 8 rgb:- |
    od -An -v -tx1 -w3 | awk -v w="$kOutputW" -v min="$1" -v max="$2" -v colour="$3" '
      {
        i = NR - 1; x = i % w; y = int(i / w); p = $1 $2 $3
        if (x == 0) run = 0
        run = p == colour ? run + 1 : 0
        if (x == w - 1 || p != colour) {
          # A run that ends here, bounded by other colours on both sides.
          len = p == colour ? run : last
          if (len >= min && len <= max) {
            if (top == "") top = y
            if (y == top + 3) right = p == colour ? x + 1 : x
          }
        }
        last = run
        if (top != "" && y > top + 3) { if (right != "") print top, right; exit }
      }')
  [[ -n $found ]] || return 1
  read -r wy wr <<<"$found"
}

# --- Maximise, double-click, resize, restore -------------------------------------------------------
StartGame
log "the game's client area is at ($cx, $cy)"
home="$cx $cy"
face=$(Pixel $((cx + 2)) $((cy + 2)))
Button 2 184
xdotool mousemove "$bx" "$by" click 1
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the maximise button ended the game"
WaitLocated
((cx < 10 && cy < 80)) || fail "maximised, the board is not at the top left but at ($cx, $cy)"
GoesOn "maximise"
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && xwd -root -silent | convert xwd:- -crop "${kOutputW}x${kOutputH}+0+0" "$FALLORIX_DESKTOP_SHOTS/weston.png"
log "maximised, the board is at the top left and the game goes on"
Button 2 $((kOutputW - 6))
xdotool mousemove "$bx" "$by" click 1
sleep 1
WaitLocated
GoesOn "restore"
[[ "$cx $cy" == "$home" ]] || fail "restored, the window is at ($cx, $cy), not back at ($home)"
log "restored, the window is back at ($cx, $cy)"
xdotool mousemove $((cx + 90)) $((cy - 15)) click --repeat 2 --delay 80 1
sleep 0.7
WaitLocated
GoesOn "a double click on the title bar"
xdotool mousemove $((cx + 92)) $((cy + 244 + 2)) mousedown 1 mousemove $((cx + 150)) $((cy + 400)) \
  sleep 0.3 mousemove $((cx + 200)) $((cy + 450)) sleep 0.3 mouseup 1
sleep 0.7
kill -0 "$game_pid" 2>/dev/null || fail "a resize drag ended the game"
WaitLocated
GoesOn "a resize drag"
[[ $(Pixel $((cx + 92)) $((cy + 244 + 12))) != "$face" ]] || fail "a resize drag made the window taller than 244 pixels"
log "a double click on the title bar and a resize drag changed nothing"

# --- weston's maximise shortcut -------------------------------------------------------------------
# weston maximises the focused window unasked on Super+Shift+M, which the game hears of only once
# the size has come: the game goes on, maximised as the button has it, the credit line along the
# window's bottom; the shortcut again gives the window back its place and fixed size.
home="$cx $cy"
# The pointer rests on weston's panel, clear of the credit line.
xdotool mousemove $((kOutputW / 2)) 10 key super+shift+m
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "weston's maximise shortcut ended the game"
WaitLocated
((cx < 10 && cy < 80)) || fail "maximised by the shortcut, the board is not at the top left but at ($cx, $cy)"
[[ $(Pixel $((kOutputW - 12)) $((cy + 120))) == "$face" ]] || fail "maximised by the shortcut, the window does not reach the output's right edge"
(($(Colours 0 $((kOutputH - 16)) "$kOutputW" 13) > 1)) || fail "maximised by the shortcut, the credit line is not along the bottom"
GoesOn "weston's maximise shortcut"
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && xwd -root -silent | convert xwd:- -crop "${kOutputW}x${kOutputH}+0+0" "$FALLORIX_DESKTOP_SHOTS/weston-shortcut.png"
xdotool key super+shift+m
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "weston's maximise shortcut, pressed again, ended the game"
WaitLocated
GoesOn "weston's maximise shortcut, pressed again"
[[ "$cx $cy" == "$home" ]] || fail "restored by the shortcut, the window is at ($cx, $cy), not back at ($home)"
[[ $(Pixel $((cx + 184 + 12)) $((cy + 120))) != "$face" ]] || fail "restored by the shortcut, the window is wider than 184 pixels"
(($(Colours "$cx" $((cy + 244 - 13)) 184 13) > 1)) || fail "restored by the shortcut, the credit line is not at the bottom of the window"
log "weston's maximise shortcut maximised the window, and again gave it back its size"

# --- The game-over box's maximise button ----------------------------------------------------------
# The window's colour, from the client area's top left corner.
colour=$(xwd -root -silent | convert xwd:- -crop "1x1+$((cx + 2))+$((cy + 2))" -depth 8 rgb:- | od -An -tx1 | tr -d ' \n')
# The box lands where weston puts it; one that touches the game's window cannot be told from it,
# so such a box is dismissed and the next game played to its end, up to three games.
readonly kBox="320 400"
for ((game_over = 1; ; game_over++)); do
  xdotool key --delay 20 $(printf 'Down %.0s' $(seq 400)) &
  keys_pid=$!
  t0=$(now)
  until LocateWide 300 $((kOutputW + 1)) "$colour"; do
    (($(elapsed_ms "$t0") < 15000)) || fail "no game-over box"
    sleep 0.2
  done
  kill "$keys_pid" 2>/dev/null; wait "$keys_pid" 2>/dev/null
  sleep 0.3
  # shellcheck disable=SC2086
  LocateWide $kBox "$colour" && break
  ((game_over < 3)) || fail "three game-over boxes all touched the game's window"
  log "the game-over box touches the game's window: the next game"
  xdotool key Return
  sleep 0.5
done
log "the game-over box's title bar is at the top $wy, its right edge at $wr"
# Its buttons, 18 pixels square and 5 apart, end 8 pixels from its right edge: the Nth from the
# right.
BoxButton() { bx=$((wr - 8 - 18 * $1 - 5 * ($1 - 1) + 9)) by=$((wy + 15)); }
BoxButton 2
xdotool mousemove "$bx" "$by" click 1
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the box's maximise button ended the game"
LocateWide $((kOutputW - 20)) "$kOutputW" "$colour" || fail "the box's maximise button did not maximise it"
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && xwd -root -silent | convert xwd:- -crop "${kOutputW}x${kOutputH}+0+0" "$FALLORIX_DESKTOP_SHOTS/weston-box-maximised.png"
BoxButton 2
xdotool mousemove "$bx" "$by" click 1
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "restoring the box ended the game"
# shellcheck disable=SC2086
LocateWide $kBox "$colour" || fail "restored, the box is not back at its size"
xdotool key Return
sleep 0.5
WaitLocated
GoesOn "the box, maximised and restored, was dismissed"
log "the box's maximise and restore left the game going"
CloseAndWait 184 "after the requests"

# --- Every close ends the program within a second ------------------------------------------------
for ((run = 1; run <= kCloses; run++)); do
  StartGame
  sleep "0.$((RANDOM % 5))"
  CloseAndWait 184 "run $run"
done
log "$kCloses starts, each closed: every program ended within a second"
log "passed"
