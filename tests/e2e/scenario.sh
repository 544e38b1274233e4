#!/usr/bin/env bash
# Plays one game on the real window: scenario.sh CMD [ARGS...]
#
# Starts a virtual X display of its own, runs CMD on it, finds the game's window by its title and
# reads the board from screenshots of the client area; keys are real X key events. It relies only
# on the title, the client-area layout (board panel at (20, 15), 144 x 214) and the pixels, so the
# same script plays any front end of the game. Every wait polls the screen and has a bound.
#
# With FALLORIX_E2E_SHOTS set to a folder, screenshots of the start, the middle of the game and
# the game-over box are saved there as start.png, mid.png and gameover.png.
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi
for tool in Xvfb xdotool import od awk; do
  if ! command -v "$tool" >/dev/null; then
    echo "scenario: '$tool' is missing (scripts/install-deps test installs it)" >&2
    exit 2
  fi
done

readonly kTitle='Windows Fallorix'
readonly kClientW=184 kClientH=244
readonly kPanelX=20 kPanelY=15 kPanelW=144 kPanelH=214

work=$(mktemp -d)
xvfb_pid='' game_pid='' keys_pid=''
cleanup() {
  for pid in $keys_pid $game_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $keys_pid $game_pid $xvfb_pid; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

log() { echo "scenario: $*"; }
fail() {
  echo "scenario: FAILED: $*" >&2
  if [[ -n ${board:-} ]]; then
    echo "last board seen:" >&2
    Picture "$board" >&2
  fi
  if [[ -s $work/game.log ]]; then
    echo "the game's output:" >&2
    sed 's/^/  /' "$work/game.log" >&2
  fi
  exit 1
}
now() { echo "${EPOCHREALTIME/./}"; }  # microseconds
elapsed_ms() { echo $((($(now) - $1) / 1000)); }

# A display of our own: Xvfb picks a free number and writes it to the file once it is ready.
# -noreset keeps it up between clients; a reset when the last one leaves refuses newcomers.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
start=$(now)
until [[ -s $work/display ]]; do
  (($(elapsed_ms "$start") < 10000)) || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(cat "$work/xvfb.log")"
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"
log "display $DISPLAY"

"$@" >"$work/game.log" 2>&1 &
game_pid=$!

# Visible windows with the game's title, one id a line.
TitledWindows() { xdotool search --onlyvisible --name "^${kTitle}\$" 2>/dev/null || true; }

# Sets cx, cy to the screen position of a window's client area. Without a window manager the
# window is its client area; a window with a frame drawn by its own toolkit is taken to have equal
# borders left, right and below and its caption on top.
ClientOrigin() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local border=$(((WIDTH - kClientW) / 2))
  cx=$((X + border))
  cy=$((Y + HEIGHT - kClientH - border))
  cw=$WIDTH ch=$HEIGHT
}

# The board as 150 characters, row by row from the top: '#' where a cell is drawn, '.' where
# there is only background. A drawn cell is a button whose face has the background's colour, so
# a cell counts as drawn when the vertical line through its centre, over its 14 rows less the
# outermost, meets any other colour: the button's lit top and shaded bottom edges. The picture is
# the 140 x 210 board shrunk into 138 x 208 pixels from (2, 2) of the panel.
ReadBoard() {
  board=$(import -window root -crop "${kPanelW}x${kPanelH}+$((cx + kPanelX))+$((cy + kPanelY))" \
    +repage -depth 8 rgb:- | od -An -v -tx1 -w3 |
    awk -v w="$kPanelW" '
      { px[NR - 1] = $1 $2 $3 }
      function at(x, y) { return px[y * w + x] }
      END {
        bg = at(141, 107)  # the strip of panel between picture and bevel
        out = ""
        for (r = 0; r < 15; r++) {
          for (c = 0; c < 10; c++) {
            x = 2 + int((14 * c + 7) * 138 / 140)
            cell = "."
            for (s = 14 * r + 1; s <= 14 * r + 12; s++) {
              if (at(x, 2 + int(s * 208 / 210)) != bg) { cell = "#"; break }
            }
            out = out cell
          }
        }
        print out
      }')
  [[ ${#board} -eq 150 ]] || fail "could not read the board from the screen"
}

Picture() { local b=$1 r; for ((r = 0; r < 15; r++)); do echo "  ${b:r*10:10}"; done; }

# The board moved by (dc, dr) cells; empty when a drawn cell would leave the board.
Shifted() {
  local b=$1 dc=$2 dr=$3 out i c r
  out=$(printf '.%.0s' {1..150})
  for ((i = 0; i < 150; i++)); do
    [[ ${b:i:1} == '#' ]] || continue
    c=$((i % 10 + dc)) r=$((i / 10 + dr))
    ((c >= 0 && c < 10 && r >= 0 && r < 15)) || { echo ''; return; }
    out="${out:0:r*10+c}#${out:r*10+c+1}"
  done
  echo "$out"
}

# Prints "count minRow maxRow minCol maxCol" of the drawn cells.
Extent() {
  local b=$1 i n=0 r0=99 r1=-1 c0=99 c1=-1 c r
  for ((i = 0; i < 150; i++)); do
    [[ ${b:i:1} == '#' ]] || continue
    c=$((i % 10)) r=$((i / 10)) n=$((n + 1))
    ((r < r0)) && r0=$r; ((r > r1)) && r1=$r; ((c < c0)) && c0=$c; ((c > c1)) && c1=$c
  done
  echo "$n $r0 $r1 $c0 $c1"
}

# The rows from `from` down, as a string: what has settled below the fresh piece.
RowsFrom() { echo "${1:$2*10}"; }

# Polls until the board differs from $1 or `ms` milliseconds pass; returns 1 on timeout.
WaitChange() {
  local before=$1 ms=$2 t0
  t0=$(now)
  while (($(elapsed_ms "$t0") < ms)); do
    ReadBoard
    [[ $board != "$before" ]] && return 0
    sleep 0.02
  done
  return 1
}

# True when the board shows one fresh piece at the top: two to four cells with its top row in
# row 0 (or row 1, should a tick have passed) and within columns 3 to 6.
FreshPiece() {
  local n r0 r1 c0 c1
  read -r n r0 r1 c0 c1 <<<"$(Extent "$1")"
  ((n >= 2 && n <= 4 && r0 <= 1 && r1 <= 4 && c0 >= 3 && c1 <= 6))
}

Shot() { [[ -n ${FALLORIX_E2E_SHOTS:-} ]] && import -window root "$FALLORIX_E2E_SHOTS/$1.png"; true; }

# Presses `count` Down keys, one every 30 ms, in the background.
DownBurst() {
  local keys
  keys=$(printf 'Down %.0s' $(seq "$1"))
  # shellcheck disable=SC2086
  xdotool key --delay 30 $keys &
  keys_pid=$!
}
StopBurst() {
  [[ -n $keys_pid ]] || return 0
  kill "$keys_pid" 2>/dev/null || true
  wait "$keys_pid" 2>/dev/null || true
  keys_pid=''
}

# --- The window appears ---------------------------------------------------------------------------
start=$(now)
win=''
until [[ -n $win ]]; do
  (($(elapsed_ms "$start") < 30000)) || fail "no window titled '$kTitle' within 30 s"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
  win=$(TitledWindows | head -n1)
  sleep 0.05
done
ClientOrigin "$win"
((cw >= kClientW && ch >= kClientH)) || fail "window is ${cw}x${ch}, smaller than the client area"
log "window $win, client area at ($cx, $cy)"
xdotool windowfocus --sync "$win" || xdotool windowfocus "$win"

# --- A piece appears at the top ---------------------------------------------------------------
board=''
empty=$(printf '.%.0s' {1..150})
WaitChange "$empty" 10000 || fail "no piece appeared within 10 s"
FreshPiece "$board" || fail "the first piece is not at the top between columns 3 and 6"
log "a piece appeared at the top"
Shot start

# --- It falls a row at a time -------------------------------------------------------------------
before=$board
WaitChange "$before" 3000 || fail "the piece did not fall within 3 s"
[[ $board == "$(Shifted "$before" 0 1)" ]] || fail "the piece did not fall by exactly one row"
log "it falls"

# --- Pause freezes it ---------------------------------------------------------------------------
xdotool key Pause
ReadBoard
frozen=$board
t0=$(now)
while (($(elapsed_ms "$t0") < 2500)); do
  ReadBoard
  if [[ $board != "$frozen" ]]; then
    # A tick that was under way as the key arrived may still land.
    if (($(elapsed_ms "$t0") < 300)) && [[ $board == "$(Shifted "$frozen" 0 1)" ]]; then
      frozen=$board
    else
      fail "the piece moved while paused"
    fi
  fi
  sleep 0.05
done
log "Pause froze it for 2.5 s"

# --- Left moves it one column, even while paused ----------------------------------------------
xdotool key Left
WaitChange "$frozen" 2000 || fail "Left did not move the piece"
[[ $board == "$(Shifted "$frozen" -1 0)" ]] || fail "Left did not move the piece by one column"
moved=$board
log "Left moved it one column"

# --- Pause resumes; a burst of Down presses drops it to the bottom --------------------------------
xdotool key Pause
read -r _ _ bottom _ _ <<<"$(Extent "$moved")"
landed=$(Shifted "$moved" 0 $((14 - bottom)))
DownBurst 40
t0=$(now)
until [[ ${board:140:10} == *'#'* ]]; do
  # At the normal pace the way down takes ten seconds and more; dropped, about one.
  (($(elapsed_ms "$t0") < 3000)) || fail "the Down burst did not bring the piece to the bottom in 3 s"
  ReadBoard
  sleep 0.02
done
StopBurst
[[ $(RowsFrom "$board" 5) == "$(RowsFrom "$landed" 5)" ]] ||
  fail "the piece did not come to rest on the bottom as it was"
log "the Down burst dropped it to the bottom in $(elapsed_ms "$t0") ms"
Shot mid

# --- Pieces pile up until one has no room: the box appears --------------------------------------
box=''
t0=$(now)
DownBurst 4000
until [[ -n $box ]]; do
  (($(elapsed_ms "$t0") < 90000)) || fail "no game-over box within 90 s"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during play"
  box=$(TitledWindows | grep -vx "$win" | head -n1 || true)
  sleep 0.05
done
StopBurst
log "the game-over box appeared after $(elapsed_ms "$t0") ms"
ReadBoard
over=$board
read -r n r0 _ _ _ <<<"$(Extent "$over")"
((r0 == 0 && n >= 8)) || fail "the board is not piled up to the top at game over"
Shot gameover
# The fall is off while the box is up.
if WaitChange "$over" 1700; then fail "the board changed while the box was up"; fi

# --- Enter dismisses it and a new game begins ---------------------------------------------------
xdotool windowfocus --sync "$box" || xdotool windowfocus "$box"
xdotool key Return
t0=$(now)
while TitledWindows | grep -qx "$box"; do
  (($(elapsed_ms "$t0") < 5000)) || fail "Enter did not close the box"
  sleep 0.05
done
WaitChange "$over" 3000 || fail "the board did not change after the box closed"
FreshPiece "$board" || fail "after the box the board is not empty with a fresh piece at the top"
before=$board
WaitChange "$before" 3000 || fail "the new game's piece does not fall"
[[ $board == "$(Shifted "$before" 0 1)" ]] || fail "the new game's piece did not fall by one row"
log "Enter started a new game"
log "passed"
