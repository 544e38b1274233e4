#!/usr/bin/env bash
# Plays one game on the real window: scenario.sh CMD [ARGS...]
#
# Starts a virtual X display of its own, runs CMD on it, finds the game's window by its title and
# reads the board from screenshots of the client area; keys are real X key events. CMD is a test
# build of the game, which plays the scripted game this script writes (FALLORIX_SCRIPT): its
# pieces are known, and where a situation is needed (a game that ends behind another window) the
# script sets it up. Besides that it relies only on the title, the client-area layout (board panel
# at (20, 15), 144 x 214) and the pixels, so the same script plays any front end of the game.
# Every wait polls the screen and has a bound; a board is read only from a picture that is the
# window's own, taken where the desktop has settled the window.
#
# With FALLORIX_E2E_SHOTS set to a folder, screenshots of the start, the middle of the game and
# the game-over box are saved there as start.png, mid.png and gameover.png.
#
# FALLORIX_E2E_DESKTOP plays on a desktop that is already running instead of a display of its own:
#   x11   the X display in DISPLAY, with a window manager; the game-over box must then be centred
#         on the screen (its frame), have the focus, be a dialog of the game's window and ask to
#         be kept off the task bar; and a game that ends minimised behind an editor (xedit) must
#         leave it the focus and the keys until the game is activated, then show board and box
#   sway  the sway compositor of SWAYSOCK and WAYLAND_DISPLAY, read with swaymsg and grim and
#         typed on with wtype; the box must have the focus and sit over the game's window
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi
desktop=${FALLORIX_E2E_DESKTOP:-}
case $desktop in
  '') tools="Xvfb xdotool import" ;;
  x11) tools="xdotool xprop xwininfo import xedit" ;;
  sway) tools="swaymsg jq grim wtype" ;;
  *) echo "scenario: unknown desktop '$desktop' (x11 or sway)" >&2; exit 2 ;;
esac
for tool in $tools od awk; do
  if ! command -v "$tool" >/dev/null; then
    echo "scenario: '$tool' is missing (scripts/install-deps test installs it)" >&2
    exit 2
  fi
done

# The game's title, its client area and board panel, the clock, the display and the panel reader.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/virtual_display.sh
source "$here/../support/virtual_display.sh"
# shellcheck source=../support/screen_board.sh
source "$here/../support/screen_board.sh"
# shellcheck source=../support/scripted_game.sh
source "$here/../support/scripted_game.sh"

work=$(mktemp -d)
xvfb_pid='' game_pid='' editor_pid=''
cleanup() {
  for pid in $editor_pid $game_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $editor_pid $game_pid $xvfb_pid; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

log() { echo "scenario: $*"; }
fail() {
  echo "scenario: FAILED: $*" >&2
  Shot failure 2>/dev/null || true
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
# A command that fails outside a check ends the run with its line, not silently.
set -E
trap 'fail "line $LINENO: \"$BASH_COMMAND\" failed"' ERR

# A display of our own, unless the scenario plays on a desktop that is already running.
if [[ -z $desktop ]]; then
  StartDisplay || fail "no display of its own to play on"
  log "display $DISPLAY"
else
  log "desktop $desktop"
fi

# The first game: a square, dropped to the floor after a shift; then vertical bars, one on another
# in column 4 until the fourth has no room. The next game starts with a T.
NewScript 'piece 3 0' 'piece 0 1' 'piece 0 1' 'piece 0 1' 'piece 0 1' 'piece 6 0'
launched=$(now)
"$@" >"$work/game.log" 2>&1 &
game_pid=$!

# --- What differs between desktops: finding windows, keys, the focus, screenshots ------------------
# TitledWindows, ReadBoard and WaitChange here take the place of the display's and the reader's
# own: the scenario finds windows and takes screenshots on sway too, and keeps the window's place
# from ClientOrigin between reads.
# sway's windows, one a line: "id x y width height focused" of the client area, for the game's title.
SwayWindows() {
  swaymsg -t get_tree -r | jq -r --arg title "$kTitle" '
    .. | objects | select(.pid? and .name == $title and .visible) |
    "\(.id) \(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height) \(.focused)"'
}

# Visible windows with the game's title, one id a line.
TitledWindows() {
  if [[ $desktop == sway ]]; then
    SwayWindows | cut -d' ' -f1
  else
    xdotool search --onlyvisible --name "^${kTitle}\$" 2>/dev/null || true
  fi
}

# Sets cx, cy to the screen position of a window's client area. Without a window manager the
# window is its client area; a window with a frame drawn by its own toolkit is taken to have equal
# borders left, right and below and its caption on top.
ClientOrigin() {
  if [[ $desktop == sway ]]; then
    # A window just mapped or changed is placed a moment later: the place counts once it holds.
    local now_at last_at='' t0
    t0=$(now)
    while :; do
      now_at=$(SwayWindows | awk -v id="$1" '$1 == id { print $2, $3, $4, $5 }')
      [[ -n $now_at ]] || fail "window $1 is gone"
      [[ $now_at == "$last_at" ]] && break
      (($(elapsed_ms "$t0") < 3000)) || break
      last_at=$now_at
      sleep 0.1
    done
    read -r cx cy cw ch <<<"$now_at"
    return
  fi
  local X Y WIDTH HEIGHT SCREEN WINDOW
  if [[ $desktop == x11 ]]; then
    # Under a window manager the window found is the client area itself, inside the frame. A
    # window just mapped or changed is framed and placed a moment later: its place counts once
    # the window manager has framed it and it holds still.
    local now_at last_at='' t0
    t0=$(now)
    while :; do
      ClientGeometry "$1"
      now_at="$X $Y $WIDTH $HEIGHT"
      xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && [[ $now_at == "$last_at" ]] && break
      (($(elapsed_ms "$t0") < 3000)) || break
      last_at=$now_at
      sleep 0.1
    done
    cx=$X cy=$Y cw=$WIDTH ch=$HEIGHT
    return
  fi
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local border=$(((WIDTH - kClientW) / 2))
  cx=$((X + border))
  cy=$((Y + HEIGHT - kClientH - border))
  cw=$WIDTH ch=$HEIGHT
}

# Sets X, Y, WIDTH, HEIGHT to an X window's place on the screen; unlike xdotool's, right also
# for a window inside a window manager's frame.
ClientGeometry() {
  eval "$(xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { print "X=" $4 } /Absolute upper-left Y:/ { print "Y=" $4 }
    /Width:/ { print "WIDTH=" $2 } /Height:/ { print "HEIGHT=" $2 }')"
}

Focus() {
  if [[ $desktop == sway ]]; then
    swaymsg "[con_id=$1] focus" >/dev/null
  else
    xdotool windowfocus --sync "$1" || xdotool windowfocus "$1"
  fi
}

# wtype gives each run a keyboard of its own, its key codes in the order the keys first appear,
# and Qt goes on reading new key codes with the first such keyboard's map. Every run therefore
# first releases the same keys in the same order, so that every map is the same; and lingers a
# moment at the end, so that its last key reaches the game before its keyboard goes.
kWtypeKeymap=(-p Pause -p Left -p Up -p Right -p Down -p Return)

# Presses keys one after another, `delay` ms apart: Key DELAY NAME...
Keys() {
  local delay=$1 args=() k
  shift
  if [[ $desktop == sway ]]; then
    for k; do args+=(-k "$k"); ((delay > 0)) && args+=(-s "$delay"); done
    wtype "${kWtypeKeymap[@]}" "${args[@]}" -s 100
  else
    xdotool key --delay "$delay" "$@"
  fi
}

# The screen's pixels in a rectangle as raw RGB: Grab X Y W H.
Grab() {
  if [[ $desktop == sway ]]; then
    grim -g "$1,$2 ${3}x$4" -t ppm - | tail -c $(($3 * $4 * 3))
  else
    import -window root -crop "${3}x${4}+$1+$2" +repage -depth 8 rgb:-
  fi
}

Shot() {
  [[ -n ${FALLORIX_E2E_SHOTS:-} ]] || return 0
  if [[ $desktop == sway ]]; then
    grim "$FALLORIX_E2E_SHOTS/$1.png"
  else
    import -window root "$FALLORIX_E2E_SHOTS/$1.png"
  fi
}

# The board as 150 characters, row by row from the top: '#' where a cell is drawn, '.' where
# there is only background, as MarkedCellsOfPanel reads the panel of the client area at (cx, cy).
# read_at and read_end are when the last read began and ended.
# A picture that is not the panel's (a title bar or the desktop behind a window that is still being
# placed or moved) is not read: the window's place is looked up again, for up to 5 s.
ReadBoard() {
  local t0
  t0=$(now)
  read_at=$(now)
  until Grab $((cx + kPanelX)) $((cy + kPanelY)) "$kPanelW" "$kPanelH" >"$work/panel.rgb" &&
    PanelIsShown <"$work/panel.rgb"; do
    (($(elapsed_ms "$t0") < 5000)) ||
      fail "the board panel is not where the window's client area is, at ($cx, $cy)"
    sleep 0.05
    ClientOrigin "$win"
    read_at=$(now)
  done
  board=$(MarkedCellsOfPanel <"$work/panel.rgb")
  read_end=$(now)
  [[ ${#board} -eq 150 ]] || fail "could not read the board from the screen"
}

# The game's pace: a piece falls a row every kFallMs. On a busy machine a screen read can take
# longer than that, so what the board may show is reckoned from the time that has passed.
readonly kFallMs=800
# The most rows a piece can have fallen since $1 (a time from now).
RowsSince() { echo $(($(elapsed_ms "$1") / kFallMs)); }

# True when the board is $1 moved down by one row, or by as many more as ticks can have come
# between the last read that still showed $1 (same_at, set by WaitChange) and the end of the
# read that showed the board.
FellFrom() {
  local before=$1 k most=$((1 + (read_end - same_at) / 1000 / kFallMs))
  for ((k = 1; k <= most; k++)); do
    [[ $board == "$(Shifted "$before" 0 "$k")" ]] && return 0
  done
  return 1
}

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

# Column $2 of the board $1, from the top.
Column() {
  local r out=''
  for ((r = 0; r < 15; r++)); do out+=${1:r*10+$2:1}; done
  echo "$out"
}

# True when the board shows the fresh piece $1 (a board of it alone at the top) over the settled
# cells $3 (empty when ''), moved down by as many rows as the game can have fallen since $2.
FreshAt() {
  local piece=$1 settled=${3:-$(printf '.%.0s' {1..150})} k most i expected
  most=$(RowsSince "$2")
  ((most >= 1)) || most=1
  for ((k = 0; k <= most; k++)); do
    expected=$(Shifted "$piece" 0 "$k")
    [[ -n $expected ]] || return 1
    for ((i = 0; i < 150; i++)); do
      [[ ${settled:i:1} == '#' ]] && expected="${expected:0:i}#${expected:i+1}"
    done
    [[ $board == "$expected" ]] && return 0
  done
  return 1
}

# Polls until the board differs from $1, read last by the read before, or `ms` milliseconds
# pass; returns 1 on timeout. same_at is when the last read that still showed $1 began.
WaitChange() {
  local before=$1 ms=$2 t0
  t0=$(now)
  same_at=${read_at:-$t0}
  while (($(elapsed_ms "$t0") < ms)); do
    ReadBoard
    [[ $board != "$before" ]] && return 0
    same_at=$read_at
    sleep 0.02
  done
  return 1
}

# After Enter has closed the box (the key sent at $1): polls for up to 3 s until the board shows
# a new game's fresh piece, the one on the empty board $2. The box lies over the panel, and the
# pile it leaves uncovered can reach the screen before the new game does.
WaitNewGame() {
  local t0
  t0=$(now)
  until ReadBoard && FreshAt "$2" "$1"; do
    (($(elapsed_ms "$t0") < 3000)) || fail "after the box the board is not empty with the new game's first piece at the top"
    sleep 0.02
  done
}

# The pieces of the script, each alone at the top of the board as it is drawn.
readonly kSquare=$(Cells '' 3,0 4,0 3,1 4,1)
readonly kT=$(Cells '' 4,0 3,1 4,1 5,1)
readonly kL=$(Cells '' 3,0 4,0 5,0 3,1)


# Sets ox, oy, ow, oh to the screen rectangle of the box $1 with its frame.
BoxOuter() {
  if [[ $desktop == sway ]]; then
    local id bw bh focused
    read -r id ox oy ow oh focused < <(SwayWindows | awk -v id="$1" '$1 == id') || true
    # sway's title bar and borders: up to 30 pixels above, a few to every other side.
    ox=$((ox - 4)) oy=$((oy - 30)) ow=$((ow + 8)) oh=$((oh + 34))
  elif [[ $desktop == x11 ]]; then
    local X Y WIDTH HEIGHT l r t b
    ClientGeometry "$1"
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9]\+' | tr '\n' ' '; echo) || true
    ox=$((X - ${l:-0})) oy=$((Y - ${t:-0})) ow=$((WIDTH + ${l:-0} + ${r:-0})) oh=$((HEIGHT + ${t:-0} + ${b:-0}))
  else
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    ox=$X oy=$Y ow=$WIDTH oh=$HEIGHT
  fi
}

# True when the board read matches $1 in every cell that the box (ox, oy, ow, oh) does not cover,
# and the top row is among them; sets uncovered to their number.
SameWhereUncovered() {
  local i c r x0 x1 y0 y1
  uncovered=0
  for ((i = 0; i < 150; i++)); do
    c=$((i % 10)) r=$((i / 10))
    x0=$((cx + kPanelX + 2 + 14 * c * 138 / 140)) x1=$((cx + kPanelX + 2 + (14 * c + 14) * 138 / 140))
    y0=$((cy + kPanelY + 2 + 14 * r * 208 / 210)) y1=$((cy + kPanelY + 2 + (14 * r + 14) * 208 / 210))
    ((x1 <= ox || x0 >= ox + ow || y1 <= oy || y0 >= oy + oh)) || { ((r > 0)) && continue; return 1; }
    [[ ${board:i:1} == "${1:i:1}" ]] || return 1
    uncovered=$((uncovered + 1))
  done
}

# Checks the game-over box on a desktop, polling for up to 3 s while the desktop places and
# focuses it; sets box_report to what it found.
BoxPlaced() {
  local box=$1
  if [[ $desktop == sway ]]; then
    local id bx by bw bh focused
    read -r id bx by bw bh focused < <(SwayWindows | awk -v id="$box" '$1 == id') || return 1
    box_report="box at ($bx, $by) ${bw}x$bh, focused $focused; game at ($cx, $cy)"
    [[ $focused == true ]] || return 1
    # Over the game: the box's centre lies on the game's window.
    local mx=$((bx + bw / 2)) my=$((by + bh / 2))
    ((mx >= cx && mx < cx + kClientW && my >= cy && my < cy + kClientH))
    return
  fi
  local X Y WIDTH HEIGHT l r t b ax ay aw ah parent active states
  ClientGeometry "$box"
  read -r l r t b < <(xprop -id "$box" _NET_FRAME_EXTENTS | grep -o '[0-9]\+' | tr '\n' ' '; echo) || true
  [[ -n ${b:-} ]] || { box_report="the box has no frame extents yet"; return 1; }
  # The work area leaves out the window manager's panels, as the screen's available area does.
  read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | grep -o '[0-9]\+' | head -n4 | tr '\n' ' '; echo) || true
  if [[ -z ${ah:-} ]]; then
    ax=0 ay=0
    read -r aw ah < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { print w, $2 }')
  fi
  parent=$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]\+' || true)
  states=$(xprop -id "$box" _NET_WM_STATE)
  active=$(xdotool getactivewindow 2>/dev/null || true)
  # Twice the distance of the frame's centre from the work area's, in pixels.
  local dx=$((2 * (X - l - ax) + l + WIDTH + r - aw)) dy=$((2 * (Y - t - ay) + t + HEIGHT + b - ah))
  box_report="box client at ($X, $Y) ${WIDTH}x$HEIGHT, frame $l $r $t $b, work area $ax $ay ${aw}x$ah,"
  box_report+=" frame centre off by ($((dx / 2)), $((dy / 2))); transient for ${parent:-nothing}"
  box_report+=" (the game is $(printf '0x%x' "$win")); the focus on $active; ${states:-no states}"
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) || return 1
  [[ -n $parent ]] && (($(printf '%d' "$parent") == win)) || return 1
  # Task bars leave out a window that asks them to.
  [[ $states == *_NET_WM_STATE_SKIP_TASKBAR* ]] || return 1
  [[ $active == "$box" ]]
}

CheckBox() {
  [[ -n $desktop ]] || return 0
  local t0
  t0=$(now)
  box_report=''
  until BoxPlaced "$1"; do
    (($(elapsed_ms "$t0") < 3000)) || fail "the game-over box is misplaced: $box_report"
    sleep 0.1
  done
  log "the box is in place: $box_report"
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
if [[ $desktop == x11 ]]; then
  # The window manager offers neither to resize the window nor to maximise it.
  actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
  [[ $actions != *_NET_WM_ACTION_RESIZE* && $actions != *_NET_WM_ACTION_MAXIMIZE* ]] ||
    fail "the window manager offers to resize or maximise the window: $actions"
fi
Focus "$win"

# --- A piece appears at the top ---------------------------------------------------------------
board=''
empty=$(printf '.%.0s' {1..150})
WaitChange "$empty" 10000 || fail "no piece appeared within 10 s"
FreshAt "$kSquare" "$launched" || fail "the first piece is not the square at the top in columns 3 and 4"
log "a piece appeared at the top"
Shot start

# --- It falls a row at a time -------------------------------------------------------------------
before=$board
WaitChange "$before" 3000 || fail "the piece did not fall within 3 s"
FellFrom "$before" || fail "the piece did not fall by exactly one row"
log "it falls"

# --- Pause freezes it ---------------------------------------------------------------------------
# A tick that was under way as the key arrived may still land, later the busier the machine: the
# piece counts as frozen once it has held still for longer than a tick.
Keys 0 Pause
t0=$(now)
ReadBoard
frozen=$board still_from=$read_end
while (((read_at - still_from) / 1000 <= kFallMs + 200)); do
  (($(elapsed_ms "$t0") < 5000)) || fail "the piece moved while paused"
  sleep 0.05
  ReadBoard
  [[ $board == "$frozen" ]] || frozen=$board still_from=$read_end
done
t0=$(now)
while (($(elapsed_ms "$t0") < 2500)); do
  ReadBoard
  [[ $board == "$frozen" ]] || fail "the piece moved while paused"
  sleep 0.05
done
log "Pause froze it for 2.5 s"

# --- Left moves it one column, even while paused ----------------------------------------------
Keys 0 Left
WaitChange "$frozen" 2000 || fail "Left did not move the piece"
[[ $board == "$(Shifted "$frozen" -1 0)" ]] || fail "Left did not move the piece by one column"
moved=$board
log "Left moved it one column"

# --- Pause resumes; Down drops it to the bottom ---------------------------------------------------
# One press drops the piece all the way, and the next comes at the normal pace: however late the
# screen is read, the rows the piece came to rest in hold it alone.
Keys 0 Pause Down
read -r _ _ bottom _ _ <<<"$(Extent "$moved")"
landed=$(Shifted "$moved" 0 $((14 - bottom)))
read -r _ rest _ _ _ <<<"$(Extent "$landed")"
t0=$(now)
until [[ ${board:140:10} == *'#'* ]]; do
  # At the normal pace the way down takes ten seconds and more; dropped, about one.
  (($(elapsed_ms "$t0") < 3000)) || fail "Down did not bring the piece to the bottom in 3 s"
  ReadBoard
  sleep 0.02
done
[[ $(RowsFrom "$board" "$rest") == "$(RowsFrom "$landed" "$rest")" ]] ||
  fail "the piece did not come to rest on the bottom as it was"
log "Down dropped it to the bottom in $(elapsed_ms "$t0") ms"
Shot mid

# --- Pieces pile up until one has no room: the box appears --------------------------------------
# Vertical bars come next, in column 4: each is dropped as it shows, onto the one before, and the
# fourth has no room.
for ((k = 0; k < 3; k++)); do
  t0=$(now)
  # Bar k + 1 shows above the k already down: four more cells in the column.
  until ReadBoard && col=$(Column "$board" 4) && col4=${col//./} && ((${#col4} == 4 * k + 4)) &&
    [[ ${col:15-4*k} == "${col4:0:4*k}" ]]; do
    (($(elapsed_ms "$t0") < 5000)) || fail "bar $((k + 1)) did not show above the $k in column 4"
    sleep 0.02
  done
  Keys 0 Down
  # The third lands and the fourth ends the game within a tick: the box, which some desktops put
  # over the board, is what shows then.
  ((k < 2)) || break
  t0=$(now)
  until ReadBoard && col=$(Column "$board" 4) && [[ ${col:11-4*k} == "$(printf '#%.0s' $(seq $((4 + 4 * k))))" ]]; do
    (($(elapsed_ms "$t0") < 3000)) || fail "Down did not bring bar $((k + 1)) down onto the $k below it"
    sleep 0.02
  done
done
box='' t0=$(now)
until [[ -n $box ]]; do
  (($(elapsed_ms "$t0") < 5000)) || fail "no game-over box within 5 s of the third bar's drop"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during play"
  box=$(TitledWindows | grep -vx "$win" | head -n1 || true)
  sleep 0.05
done
log "the game-over box appeared $(elapsed_ms "$t0") ms after the third bar was dropped"
# A desktop that places the box over the game (sway) hides part of the board: the cells under the
# box and its frame are left out of the comparison, and the top rows at least must show.
BoxOuter "$box"
expected=$(Cells "$landed" 4,0 4,1 4,2 4,3 4,4 4,5 4,6 4,7 4,8 4,9 4,10 4,11 4,12 4,13 4,14)
t0=$(now)
until ReadBoard && SameWhereUncovered "$expected"; do
  (($(elapsed_ms "$t0") < 3000)) ||
    fail "at game over the board is not the square and column 4 full to the top ($uncovered of its cells uncovered by the box)"
  sleep 0.05
done
over=$board
Shot gameover
# The fall is off while the box is up.
if WaitChange "$over" 1700; then fail "the board changed while the box was up"; fi

# --- Enter dismisses it and a new game begins ---------------------------------------------------
CheckBox "$box"
Focus "$box"
dismissed=$(now)
Keys 0 Return
t0=$(now)
while TitledWindows | grep -qx "$box"; do
  (($(elapsed_ms "$t0") < 5000)) || fail "Enter did not close the box"
  sleep 0.05
done
WaitNewGame "$dismissed" "$kT"
before=$board
WaitChange "$before" 3000 || fail "the new game's piece does not fall"
FellFrom "$before" || fail "the new game's piece did not fall by one row"
log "Enter started a new game"

# --- Requests to maximise or fill the screen neither end the game nor break the window ------------
# FALLORIX_E2E_REQUESTS names them: fullscreen, maximize (the window manager's state requests),
# alt+F11 (a window manager's full-screen key), title-double-click. Each is made and then undone;
# the game must go on meanwhile and the window come back at its size.
Request() {
  local how=$1 on=$2 X Y WIDTH HEIGHT SCREEN WINDOW
  case $desktop:$how in
    sway:fullscreen) swaymsg "[con_id=$win] fullscreen $([[ $on == on ]] && echo enable || echo disable)" >/dev/null ;;
    x11:fullscreen) wmctrl -i -r "$win" -b "$([[ $on == on ]] && echo add || echo remove),fullscreen" ;;
    x11:maximize) wmctrl -i -r "$win" -b "$([[ $on == on ]] && echo add || echo remove),maximized_vert,maximized_horz" ;;
    x11:alt+F11) Focus "$win"; xdotool key alt+F11 ;;
    x11:title-double-click)
      ClientGeometry "$win"
      xdotool mousemove $((X + WIDTH / 2)) $((Y - 8)) click --repeat 2 --delay 80 1 ;;
    *) fail "no request '$how' on desktop '${desktop:-own display}'" ;;
  esac
}
# Sets sw, sh to the size of the X screen.
ScreenSize() {
  read -r sw sh <<<"$(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
    END { print w, h }')"
}
# Laid out as the maximised start is: the board stays where WaitChange reads it, and the credit
# line moves to the bottom of the larger client area, whose last 13 rows then hold more than one
# colour.
CreditAtTheBottom() {
  (($(Grab "$cx" $((cy + ch - 13)) "$cw" 13 | od -An -v -tx1 -w3 | sort -u | wc -l) > 1))
}
# A shaded window shows its title bar alone: there is no board to read.
Shaded() { [[ $desktop == x11 ]] && xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_SHADED; }
# Waits up to 5 s for the window, settled where the desktop put it, to have its fixed size again,
# and to show it.
WaitFixedSize() {
  local t0
  t0=$(now)
  until ClientOrigin "$win" && ((cw == kClientW && ch == kClientH)) && ! Shaded; do
    (($(elapsed_ms "$t0") < 5000)) ||
      fail "undone, '$1' left the window at ${cw}x$ch$(Shaded && echo ', shaded')"
    sleep 0.1
  done
}
for request in ${FALLORIX_E2E_REQUESTS:-}; do
  for state in on off; do
    Request "$request" "$state"
    # The double click that undoes the first must not be taken for more clicks of it.
    [[ $request == title-double-click && $state == on ]] && sleep 0.7
    if [[ $state == off ]]; then
      WaitFixedSize "$request"
    elif [[ $desktop == x11 && ($request == fullscreen || $request == alt+F11) ]]; then
      ScreenSize
      t0=$(now)
      until ClientOrigin "$win" && ((cx == 0 && cy == 0 && cw == sw && ch == sh)); do
        (($(elapsed_ms "$t0") < 5000)) ||
          fail "full screen after '$request', the window is ${cw}x$ch at ($cx, $cy) on a ${sw}x$sh screen"
        sleep 0.1
      done
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the request '$request' $state"
    [[ -n $(TitledWindows | grep -x "$win") ]] || fail "the window went away after '$request' $state"
    # The game goes on: the board changes within a tick, by which time the desktop has done
    # whatever it does with a request it does not answer by a size of its own.
    if ! Shaded; then
      before=$board
      WaitChange "$before" 3000 || fail "the game stopped after the request '$request' $state"
    fi
    ClientOrigin "$win"
    ((cw >= kClientW && ch >= kClientH)) || fail "after '$request' $state the window is ${cw}x$ch"
    # Here on X11 only: sway's full screen is held by a step of its own in tests/desktops/sway.sh,
    # read from the output's pixels. A title double-click may shade the window instead (fluxbox),
    # or leave it as it is: only a larger window has a layout of its own to hold.
    if [[ $state == on && $desktop == x11 ]] && ((cw > kClientW || ch > kClientH)); then
      t0=$(now)
      until CreditAtTheBottom; do
        (($(elapsed_ms "$t0") < 3000)) || fail "after '$request' the credit line is not at the bottom of the window"
        sleep 0.1
      done
    fi
    [[ $state == on ]] && Shot "request-$request"
  done
  Focus "$win"
  log "'$request' made and undone, the game went on"
done

# --- Under a window manager: a game that ends in the background leaves the keyboard alone -------
# An editor takes the focus and the game's window is minimised; once the window manager shows it
# minimised, the script piles the board up to row 2 under a square, and the game ends at its next
# tick. The box must open without taking the focus: the editor stays the active window, and what is
# typed there, Return included, stays there, while the game's window stays minimised and asks for
# attention. Activated as from a task bar, the game shows its board and the box, which has the
# focus; Enter then starts a new game.
Viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
# The game-over box, shown or hidden: a window of the game's title that the window manager manages.
AnyBox() {
  local w
  for w in $(xdotool search --name "^${kTitle}\$" 2>/dev/null || true); do
    if [[ $w != "$win" ]] && xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'state:'; then
      echo "$w"
      return 0
    fi
  done
  return 0
}
# Sets box to the game-over box, shown or hidden, once there is one, for up to 5 s; fails with $1.
WaitAnyBox() {
  local t0
  t0=$(now) box=''
  until [[ -n $box ]]; do
    (($(elapsed_ms "$t0") < 5000)) || fail "$1; the game's windows:" $(GameWindows)
    box=$(AnyBox)
    sleep 0.1
  done
}
Active() { xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n1 | xargs printf '%d\n'; }
# Requests are made again every half second: a busy window manager can let one go.
Activate() {
  local t0
  t0=$(now)
  until [[ $(Active) == "$1" ]]; do
    (($(elapsed_ms "$t0") < 5000)) || fail "could not activate window $1; the active one is $(Active)"
    xdotool windowactivate "$1" 2>/dev/null || true
    sleep 0.5
  done
}
# The player turns back to the game whose box is up ($box), as from a task bar: the game's window
# and the box must show, the box with the focus, the board the pile with the square over it that
# ended the game; the screen is saved as $2, and Enter must start a new game with the piece $3. A
# failure's message starts with $1.
BackToTheBox() {
  local t0 asked=-1 dismissed
  t0=$(now)
  until Viewable "$win" && Viewable "$box" && [[ $(Active) == "$box" ]]; do
    (($(elapsed_ms "$t0") < 5000)) ||
      fail "$1 did not show its board and focused box; the active window is $(Active);" \
        "the game's windows:" $(GameWindows)
    if (($(elapsed_ms "$t0") / 1000 > asked)); then
      xdotool windowactivate "$win" 2>/dev/null || true
      asked=$(($(elapsed_ms "$t0") / 1000))
    fi
    sleep 0.1
  done
  ClientOrigin "$win"
  t0=$(now)
  until ReadBoard && [[ $board == "$(Cells "$(FromBoardWord "$piled")" 3,0 4,0 3,1 4,1)" ]]; do
    (($(elapsed_ms "$t0") < 3000)) || fail "$1 showed a board that is not the pile with the square over it"
    sleep 0.05
  done
  Shot "$2"
  dismissed=$(now)
  Keys 0 Return
  WaitNewGame "$dismissed" "$3"
}
if [[ $desktop == x11 ]]; then
  typed=$work/typed.txt
  xedit "$typed" >"$work/editor.log" 2>&1 &
  editor_pid=$!
  editor='' t0=$(now)
  until [[ -n $editor ]]; do
    (($(elapsed_ms "$t0") < 10000)) || fail "the editor did not open: $(cat "$work/editor.log")"
    editor=$(xdotool search --onlyvisible --class Xedit 2>/dev/null | head -n1 || true)
    sleep 0.05
  done
  Activate "$win"
  Activate "$editor"
  t0=$(now) asked=-1
  until ! Viewable "$win" && xprop -id "$win" WM_STATE | grep -q 'state: Iconic'; do
    (($(elapsed_ms "$t0") < 5000)) || fail "the window was not minimised"
    if (($(elapsed_ms "$t0") / 500 > asked)); then
      xdotool windowminimize "$win"
      asked=$(($(elapsed_ms "$t0") / 500))
    fi
    sleep 0.05
  done
  [[ -z $(AnyBox) ]] || fail "the game ended before the script set its end up"
  # The square cannot fall onto the pile, settles, and the next square has no room.
  piled=$(PiledTo 2)
  Script 'piece 3 0' 'piece 5 0' "restore 3 0 3 0 $piled"
  t0=$(now)
  WaitAnyBox "no game-over box within 5 s of the pile"
  log "the game ended $(elapsed_ms "$t0") ms after the pile, its window minimised"
  # A window manager that gives the box the focus does so as it takes the box on, which it has:
  # the editor must keep the focus for a second after that.
  t0=$(now)
  while (($(elapsed_ms "$t0") < 1000)); do
    [[ $(Active) == "$editor" ]] ||
      fail "the box took the focus from the editor: the active window is $(Active); the game's windows:" $(GameWindows)
    sleep 0.05
  done
  Shot background-gameover
  xdotool type --delay 20 'typed while the game was over'
  xdotool key Return
  xdotool type --delay 20 'and Return too'
  xdotool key ctrl+x ctrl+s
  t0=$(now)
  until [[ $(cat "$typed" 2>/dev/null) == $'typed while the game was over\nand Return too' ]]; do
    (($(elapsed_ms "$t0") < 5000)) ||
      fail "the keys typed did not all reach the editor, which saved: '$(cat "$typed" 2>/dev/null)'"
    sleep 0.1
  done
  [[ -n $(AnyBox) ]] || fail "the keys typed in the editor dismissed the game-over box"
  ! Viewable "$win" || fail "the game's window came back by itself; the game's windows:" $(GameWindows)
  t0=$(now)
  until xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; do
    (($(elapsed_ms "$t0") < 3000)) || fail "the game's window does not ask for attention: $(xprop -id "$win" _NET_WM_STATE)"
    sleep 0.05
  done
  log "the box opened in the background: the editor kept the focus and every key"
  # Back to the game as from a task bar: the board and the box show, and the box has the focus.
  BackToTheBox "activated, the game" back-gameover "$kL"
  log "back in the game, the board and the focused box showed, and Enter started a new game"
  kill "$editor_pid" 2>/dev/null || true

  # --- A game that ends in the instant its window is minimised ----------------------------------
  # The game is set up to end at its next tick, and in the same instant, before the window can hear
  # that it is minimised, it asks the window manager to minimise it and the tick comes. The game
  # must come out of it as when the two are further apart: once the player turns back to the game,
  # its board and its box show, the box with the focus. (Some window managers minimise the game,
  # others refuse to while its box is up.)
  Activate "$win"
  Script 'piece 3 0' 'piece 7 1' "restore 3 0 3 0 $piled" 'minimise-and-tick'
  WaitAnyBox "minimised as it ended, the game showed no box"
  BackToTheBox "minimised as it ended and activated, the game" minimised-gameover "$(Cells '' 3,0 3,1)"
  log "minimised as it ended, the game came back with its board and focused box, and Enter started a new game"
fi
log "passed"
