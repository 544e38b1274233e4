#!/usr/bin/env bash
# The game on Wayland under weston, whose title bars Qt draws itself: weston.sh GAME TESTBED
# Runs weston with its X11 back end in a virtual X display of the test's own, so that clicks and
# keys go in with xdotool and screenshots come out with xwd. On a scripted game's window (TESTBED)
# it clicks the maximise button, double-clicks the title bar, drags an edge to resize and clicks
# the maximise button again to restore, and presses weston's own maximise shortcut twice: the game
# must go on through all of it and the window come back at its size. Then the script ends the game
# and the game-over box is maximised and restored by its own button. Then it starts and closes the
# game (GAME) many times with the window's close button: every close must end the program within a
# second.
# With FALLORIX_DESKTOP_SHOTS set to a folder, the maximised window is saved there as weston.png,
# as weston-shortcut.png when maximised by the shortcut, and the maximised box as
# weston-box-maximised.png.
# The conditions the waits take are single-quoted, to be expanded each time they are tested.
# shellcheck disable=SC2016
set -uo pipefail

if (($# != 2)); then
  echo "usage: $0 GAME TESTBED" >&2
  exit 2
fi
game=$1 testbed=$2
readonly kCloses=${FALLORIX_DESKTOP_CLOSES:-15}
for tool in Xvfb weston xdotool xwd convert; do
  command -v "$tool" >/dev/null || { echo "weston: '$tool' is missing" >&2; exit 2; }
done
here=$(cd "$(dirname "$0")" && pwd)
# Qt's Wayland platform leaves libwayland's objects and those of plugins it has unloaded behind at
# exit, which the leak check cannot tell from the game's own; the game's leaks are checked on X11.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
xvfb_pid='' weston_pid='' game_pid=''
# shellcheck source=../support/virtual_display.sh
source "$here/../support/virtual_display.sh"
# shellcheck source=../support/screen_board.sh
source "$here/../support/screen_board.sh"
# shellcheck source=../support/scripted_game.sh
source "$here/../support/scripted_game.sh"
cleanup() {
  for pid in $game_pid $weston_pid; do kill -KILL "$pid" 2>/dev/null; done
  for pid in $game_pid $weston_pid; do wait "$pid" 2>/dev/null; done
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
# The colour of one pixel of the screen, and the number of colours in a rectangle of it.
Pixel() { xwd -root -silent | convert xwd:- -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'; }
Colours() {  # Colours X Y W H
  xwd -root -silent | convert xwd:- -crop "${3}x$4+$1+$2" -depth 8 rgb:- | od -An -v -tx1 -w3 | sort -u | wc -l
}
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
# The panel, dark over the lighter background, makes the work area that windows are placed and
# maximised in: the game's window comes only once it shows.
t0=$(now)
until [[ $(Pixel $((kOutputW / 2)) 5) != "$(Pixel $((kOutputW / 2)) $((kOutputH / 2)))" &&
         $(Pixel $((kOutputW / 2)) $((kOutputH / 2))) != 000000 ]]; do
  (($(elapsed_ms "$t0") < 10000)) || fail "weston's panel does not show"
  sleep 0.05
done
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
# Waits up to 10 s for the game's window to show at one place twice running with CONDITION, a
# shell command run with cx, cy set to that place, true there; returns 1 if it does not, or if the
# game ends. weston's output lags behind under load: a window seen once may be a picture weston
# has not yet replaced, and a click aimed at it misses the window.
Settles() {
  local t0 last='' seen
  t0=$(now)
  while kill -0 "$game_pid" 2>/dev/null; do
    seen=''
    if Locate; then
      seen="$cx $cy"
      [[ $seen == "$last" ]] && eval "$1" && return 0
    fi
    last=$seen
    (($(elapsed_ms "$t0") < 10000)) || break
    sleep 0.2
  done
  kill -0 "$game_pid" 2>/dev/null || return 1
  [[ -n $last ]] || fail "the game's window is not on the screen"
  return 1
}
WaitLocated() { Settles true || fail "the game's window does not come to rest, or the game ended"; }
Alive() { kill -0 "$game_pid" 2>/dev/null || fail "$1 ended the game"; }
# Waits for a closed game's window to leave weston's output, missed twice running, so that the
# next one is not found in its place.
WaitGone() {
  local t0 misses=0
  t0=$(now)
  while ((misses < 2)); do
    if Locate; then misses=0; else misses=$((misses + 1)); fi
    (($(elapsed_ms "$t0") < 10000)) || fail "a closed game's window stays on the screen"
    sleep 0.1
  done
}
# The picture of the board panel of the window at cx, cy, in $work/panel.rgb; returns 1 unless
# it is the panel's own.
Panel() {
  xwd -root -silent | convert xwd:- -crop "${kPanelW}x${kPanelH}+$((cx + kPanelX))+$((cy + kPanelY))" \
    +repage -depth 8 rgb:- >"$work/panel.rgb"
  PanelIsShown <"$work/panel.rgb"
}
GoesOn() {
  local before='' t0
  t0=$(now)
  until Panel && before=$(md5sum <"$work/panel.rgb") && [[ -n $before ]]; do
    (($(elapsed_ms "$t0") < 3000)) || fail "the board does not show after: $1"
    sleep 0.1
  done
  t0=$(now)
  until Panel && [[ $(md5sum <"$work/panel.rgb") != "$before" ]]; do
    (($(elapsed_ms "$t0") < 3000)) || fail "the game stopped after: $1"
    sleep 0.1
  done
  Alive "$1"
}
# The columns of the board's marked cells and how many cells they are, as "5 6/4".
MarkedColumns() {
  MarkedCellsOfPanel <"$work/panel.rgb" | awk '
    { for (i = 0; i < 150; i++) if (substr($0, i + 1, 1) == "#") { n++; col[i % 10] = 1 } }
    END { s = ""; for (c = 0; c < 10; c++) if (c in col) s = s (s == "" ? "" : " ") c; print s "/" n + 0 }'
}
# Waits up to 5 s for the falling square alone on the board, in the columns COLUMNS ("5 6").
SquareIn() {
  local t0
  t0=$(now)
  until Locate && Panel && [[ $(MarkedColumns) == "$1/4" ]]; do
    (($(elapsed_ms "$t0") < 5000)) || return 1
    sleep 0.1
  done
}
# Shows that the game has taken every click and drag that came before: the script puts a square
# alone on the board in columns 6 and 7, and one Left must show it in columns 5 and 6. weston hands
# the game its pointer and keys in the order they came, so a new place or size that the clicks
# before it asked for has come by then, and the window, once at rest, shows it. Neither a fall
# nor a new piece, drawn at column 3, puts the square in those columns.
Handled() {
  Script "restore 3 0 6 2 $(Board)"
  SquareIn "6 7" || fail "after $1, the square the script put on the board does not show"
  xdotool key Left
  SquareIn "5 6" || fail "after $1, the game did not take Left: its square is not in columns 5 and 6"
}
# Qt's title bar: 30 pixels above the client area and 3 to either side of it; its buttons, 18
# pixels square with 5 between them, end 8 pixels from the right edge: close, maximise, minimise.
Button() {  # Button N WIDTH: sets bx, by to the centre of the Nth button from the right
  bx=$((cx + $2 + 3 - 8 - 18 * $1 - 5 * ($1 - 1) + 9))
  by=$((cy - 15))
}
# Moves the game's window, at cx, cy, by DX, DY with weston's own binding, Super and a drag on the
# window: weston moves it by as far as the pointer goes from the press, without a word from the
# game, so it lands exactly there.
Drag() {  # Drag DX DY
  local x=$((cx + 60)) y=$((cy - 15))
  xdotool mousemove "$x" "$y" keydown super mousedown 1 mousemove $((x + $1)) $((y + $2)) \
    mouseup 1 keyup super
  Rest
}
# weston draws its pointer into its output: resting at the top of the panel, where no window goes,
# its picture (26 pixels tall) hides no part of a window from Locate and LocateWide.
Rest() { xdotool mousemove $((kOutputW / 2)) 2; }
StartGame() {  # StartGame PROGRAM
  "$1" >"$work/game.log" 2>&1 &
  game_pid=$!
  Rest
  Settles true || fail "the game's window does not come to rest, or the game ended at its start"
}
CloseAndWait() {  # CloseAndWait WIDTH WHAT
  Button 1 "$1"
  xdotool mousemove "$bx" "$by" click 1
  WaitClosed "$game_pid" || fail "$2: the program did not end within $kCloseBoundMs ms of its window being closed: $closedLate"
  ((rc == 0)) || fail "$2: closing the window ended the program with code $rc"
  game_pid=''
  WaitGone
}

# --- Maximise, double-click, resize, restore -------------------------------------------------------
# Flat bars, one after another, take more than a minute to pile up to the top of an empty board,
# and Handled empties the board twice more: the game goes on until the script ends it.
bars=()
for ((bar = 0; bar < 30; bar++)); do bars+=("piece 0 0"); done
NewScript "${bars[@]}"
StartGame "$testbed"
log "the game's client area is at ($cx, $cy)"
home="$cx $cy"
face=$(Pixel $((cx + 2)) $((cy + 2)))
Button 2 184
xdotool mousemove "$bx" "$by" click 1
Settles '((cx < 10 && cy < 80))'
Alive "the maximise button"
((cx < 10 && cy < 80)) || fail "maximised, the board is not at the top left but at ($cx, $cy)"
GoesOn "maximise"
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && xwd -root -silent | convert xwd:- -crop "${kOutputW}x${kOutputH}+0+0" "$FALLORIX_DESKTOP_SHOTS/weston.png"
log "maximised, the board is at the top left and the game goes on"
Button 2 $((kOutputW - 6))
xdotool mousemove "$bx" "$by" click 1
Settles '[[ "$cx $cy" == "$home" ]]'
Alive "the restore button"
[[ "$cx $cy" == "$home" ]] || fail "restored, the window is at ($cx, $cy), not back at ($home)"
GoesOn "restore"
log "restored, the window is back at ($cx, $cy)"
xdotool mousemove $((cx + 90)) $((cy - 15)) click --repeat 2 --delay 80 1
Handled "a double click on the title bar"
Settles true
[[ "$cx $cy" == "$home" ]] || fail "a double click on the title bar moved the window to ($cx, $cy)"
GoesOn "a double click on the title bar"
xdotool mousemove $((cx + 92)) $((cy + 244 + 2)) mousedown 1 mousemove $((cx + 150)) $((cy + 400)) \
  sleep 0.3 mousemove $((cx + 200)) $((cy + 450)) sleep 0.3 mouseup 1
Handled "a resize drag"
Settles true
Alive "a resize drag"
[[ $(Pixel $((cx + 92)) $((cy + 244 + 12))) != "$face" ]] || fail "a resize drag made the window taller than 244 pixels"
GoesOn "a resize drag"
log "a double click on the title bar and a resize drag changed nothing"

# --- weston's maximise shortcut -------------------------------------------------------------------
# weston maximises the focused window unasked on Super+Shift+M, which the game hears of only once
# the size has come: the game goes on, maximised as the button has it, the credit line along the
# window's bottom; the shortcut again gives the window back its place and fixed size.
home="$cx $cy"
ReachesRight() { [[ $(Pixel $((kOutputW - 12)) $((cy + 120))) == "$face" ]]; }
CreditAlongBottom() { (($(Colours 0 $((kOutputH - 16)) "$kOutputW" 13) > 1)); }
NoWider() { [[ $(Pixel $((cx + 184 + 12)) $((cy + 120))) != "$face" ]]; }
CreditAtBottom() { (($(Colours "$cx" $((cy + 244 - 13)) 184 13) > 1)); }
# The pointer rests on weston's panel, clear of the credit line.
Rest
xdotool key super+shift+m
Settles '((cx < 10 && cy < 80)) && ReachesRight && CreditAlongBottom'
Alive "weston's maximise shortcut"
((cx < 10 && cy < 80)) || fail "maximised by the shortcut, the board is not at the top left but at ($cx, $cy)"
ReachesRight || fail "maximised by the shortcut, the window does not reach the output's right edge"
CreditAlongBottom || fail "maximised by the shortcut, the credit line is not along the bottom"
GoesOn "weston's maximise shortcut"
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && xwd -root -silent | convert xwd:- -crop "${kOutputW}x${kOutputH}+0+0" "$FALLORIX_DESKTOP_SHOTS/weston-shortcut.png"
xdotool key super+shift+m
Settles '[[ "$cx $cy" == "$home" ]] && NoWider && CreditAtBottom'
Alive "weston's maximise shortcut, pressed again,"
[[ "$cx $cy" == "$home" ]] || fail "restored by the shortcut, the window is at ($cx, $cy), not back at ($home)"
NoWider || fail "restored by the shortcut, the window is wider than 184 pixels"
CreditAtBottom || fail "restored by the shortcut, the credit line is not at the bottom of the window"
GoesOn "weston's maximise shortcut, pressed again"
log "weston's maximise shortcut maximised the window, and again gave it back its size"

# --- The game-over box's maximise button ----------------------------------------------------------
# weston puts a new window anywhere in the work area that it fits, and a box over or beside the
# game's window, of the same colour, cannot be told from it. So the game's window goes low first,
# its title bar's top kParkTop down and the rest below the output's bottom edge, and the box is
# looked for above that row: any box is far taller than the rows left below it, so its top always
# is above them.
readonly kParkTop=$((kOutputH - 70))
Drag 0 $((kParkTop + 30 - cy))
Settles '[[ "$cx $cy" == "${home% *} $((kParkTop + 30))" ]]'
Alive "moving the window"
[[ "$cx $cy" == "${home% *} $((kParkTop + 30))" ]] || fail "the window moved to ($cx, $cy), not to (${home% *}, $((kParkTop + 30)))"
# Finds the highest window MIN to MAX pixels wide above the row kParkTop by Qt's title bar, in the
# window's colour across its whole width (LocateWide MIN MAX): sets wy to its top, and wl and wr
# to its left and right edges (right exclusive) taken three rows down, below the rounded corners;
# returns 1 if there is none.
LocateWide() {
  local found
  found=$(xwd -root -silent | convert xwd:- -crop "${kOutputW}x${kParkTop}+0+0" -depth 8 rgb:- |
    od -An -v -tx1 -w3 | awk -v w="$kOutputW" -v min="$1" -v max="$2" -v colour="$face" '
      {
        i = NR - 1; x = i % w; y = int(i / w); p = $1 $2 $3
        if (x == 0) run = 0
        on[y % 2, x] = p == colour
        if (p == colour) run++
        # A run that ends here, bounded by other colours or the output edges. The top of a window is
        # one with another colour above its middle, not a row inside a larger window.
        if (run > 0 && (p != colour || x == w - 1)) {
          end = p == colour ? x + 1 : x
          if (run >= min && run <= max) {
            if (top == "" && !(y > 0 && on[(y + 1) % 2, end - 1 - int(run / 2)])) top = y
            if (top != "" && y == top + 3 && right == "") { left = end - run; right = end }
          }
        }
        if (p != colour) run = 0
        if (top != "" && y > top + 3) { if (right != "") print top, left, right; exit }
      }')
  [[ -n $found ]] || return 1
  read -r wy wl wr <<<"$found"
}
# Its buttons, 18 pixels square and 5 apart, end 8 pixels from its right edge: the Nth from the
# right.
BoxButton() { bx=$((wr - 8 - 18 * $1 - 5 * ($1 - 1) + 9)) by=$((wy + 15)); }
# Waits up to 10 s for a box MIN to MAX pixels wide to show at one place twice running with its
# title bar drawn: a close button that is more than the title bar's colour. Returns 1 if it does
# not, or if the game ends.
BoxSettles() {  # BoxSettles MIN MAX
  local t0 last='' seen
  t0=$(now)
  while kill -0 "$game_pid" 2>/dev/null; do
    seen=''
    if LocateWide "$1" "$2"; then
      seen="$wy $wl $wr"
      BoxButton 1
      [[ $seen == "$last" ]] && (($(Colours $((bx - 9)) $((by - 9)) 18 18) > 1)) && return 0
    fi
    last=$seen
    (($(elapsed_ms "$t0") < 10000)) || return 1
    sleep 0.2
  done
  return 1
}
# The square cannot fall onto the pile of rows 2 down, so the next tick settles it, and whatever
# piece comes next has no room beside it: the game is over within 800 ms.
Script "restore 3 0 3 0 $(PiledTo 2)"
BoxSettles 300 $((kOutputW + 1)) || fail "no game-over box within 10 s of the game's end"
((wr - wl >= 320 && wr - wl <= 400)) || fail "the game-over box is $((wr - wl)) pixels wide, not 320 to 400"
box="$wy $wl $wr"
log "the game-over box's title bar is at the top $wy, from $wl to $wr"
BoxButton 2
xdotool mousemove "$bx" "$by" click 1
Rest
BoxSettles $((kOutputW - 20)) "$kOutputW"
Alive "the box's maximise button"
LocateWide $((kOutputW - 20)) "$kOutputW" || fail "the box's maximise button did not maximise it"
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && xwd -root -silent | convert xwd:- -crop "${kOutputW}x${kOutputH}+0+0" "$FALLORIX_DESKTOP_SHOTS/weston-box-maximised.png"
BoxButton 2
xdotool mousemove "$bx" "$by" click 1
Rest
BoxSettles 320 400
Alive "restoring the box"
LocateWide 320 400 || fail "restored, the box is not back at its size"
[[ "$wy $wl $wr" == "$box" ]] || fail "restored, the box's title bar is at the top $wy, from $wl to $wr, not back at ($box)"
xdotool key Return
t0=$(now) misses=0
while ((misses < 2)); do
  if LocateWide 300 $((kOutputW + 1)); then misses=0; else misses=$((misses + 1)); fi
  (($(elapsed_ms "$t0") < 10000)) || fail "Enter did not dismiss the game-over box"
  sleep 0.1
done
Settles '[[ "$cx $cy" == "${home% *} $((kParkTop + 30))" ]]' || fail "the game's window is not where it was moved to after the box"
Drag 0 $((${home#* } - cy))
Settles '[[ "$cx $cy" == "$home" ]]'
Alive "moving the window back"
[[ "$cx $cy" == "$home" ]] || fail "the window moved back to ($cx, $cy), not to ($home)"
GoesOn "the box, maximised and restored, was dismissed"
log "the box's maximise and restore left the game going"
CloseAndWait 184 "after the requests"

# --- Every close ends the program within a second ------------------------------------------------
for ((run = 1; run <= kCloses; run++)); do
  StartGame "$game"
  sleep "0.$((RANDOM % 5))"
  CloseAndWait 184 "run $run"
done
log "$kCloses starts, each closed: every program ended within a second"
log "passed"
