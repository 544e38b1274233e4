#!/usr/bin/env bash
# Plays the real program hard for a while on a virtual X display with a window manager:
#   window_soak.sh GAME [SECONDS [SEED]]        defaults: 60 seconds, seed 1
# GAME is the test build that takes a scripted game. During the soak its pieces are random, as a
# player's are. Random key events go to whatever has the focus, as a player's would: the game
# keys and many others, in bursts and in holds; the window is minimised and restored, and the
# focus is taken away by another window and given back; game-over boxes are dismissed now and
# then. Afterwards the script ends the game it was left in and sets up known pieces on a known
# board, and the program must still answer every key exactly: Down drops the piece onto the pile
# far faster than the normal pace, Pause holds it still, Left moves it one column, Up turns it,
# Pause again lets it fall on; the board shows nothing but whole cells, the score line is drawn,
# and closing the window ends the program cleanly.
# With FALLORIX_SOAK_SHOTS set to a folder, the screen after the soak is saved there.
set -uo pipefail

if (($# < 1 || $# > 3)); then
  echo "usage: $0 GAME [SECONDS [SEED]]" >&2
  exit 2
fi
game=$1 seconds=${2:-60} seed=${3:-1}
for tool in Xvfb openbox xdotool xwininfo xmessage import od awk; do
  command -v "$tool" >/dev/null || { echo "window_soak: '$tool' is missing" >&2; exit 2; }
done

# In the sanitizer build the clean close at the end runs the leak check.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/system_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Qt 6.5 and later ask the desktop portal at start-up whether it can pick colours, and free the
# question only once the answer has come: a game closed before then leaves it behind, a leak of
# Qt's own that the check would blame on the game. No portal runs here, so Qt is told not to ask.
export QT_NO_XDG_DESKTOP_PORTAL=1

work=$(mktemp -d)
xvfb_pid='' wm_pid='' thief_pid='' game_pid=''
# Absolute: the window manager does not find a config file given by a relative path and then
# falls back to the desktop's own, whose key bindings start programs.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/virtual_display.sh
source "$here/../support/virtual_display.sh"
# shellcheck source=../support/screen_board.sh
source "$here/../support/screen_board.sh"
# shellcheck source=../support/scripted_game.sh
source "$here/../support/scripted_game.sh"
cleanup() {
  for pid in $game_pid $thief_pid $wm_pid; do kill -KILL "$pid" 2>/dev/null; done
  for pid in $game_pid $thief_pid $wm_pid; do wait "$pid" 2>/dev/null; done
  KillDisplay
  rm -rf "$work"
}
trap cleanup EXIT

log() { echo "window_soak: $*"; }
fail() {
  echo "window_soak: FAILED: $*" >&2
  [[ -n ${FALLORIX_SOAK_SHOTS:-} ]] && import -window root "$FALLORIX_SOAK_SHOTS/failure.png"
  [[ -n ${board:-} ]] && { echo "last board seen:" >&2; Picture "$board" >&2; }
  if [[ -n ${win:-} ]]; then
    echo "the game window and the top-level windows:" >&2
    { xwininfo -id "$win" | grep -E 'Map State|Absolute'; xprop -id "$win" WM_STATE _NET_WM_STATE
      xwininfo -root -children | grep '"'; } 2>&1 | sed 's/^/  /' >&2
  fi
  kill -0 "$wm_pid" 2>/dev/null || echo "(the window manager had ended: $(cat "$work/wm.log"))" >&2
  [[ -s $work/game.log ]] && { echo "the game's output:" >&2; sed 's/^/  | /' "$work/game.log" >&2; }
  exit 1
}
Alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the soak"; }
# No key the soak sends may open a window of its own: a program started by a key binding, or a
# dialog or menu of the window manager's. Every managed window is the game's or the thief's.
NoStrangers() {
  local id name
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    name=$(xprop -id "$id" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p')
    [[ $name == "$kTitle" || $name == 'focus thief' ]] && continue
    xprop -id "$id" WM_NAME >/dev/null 2>&1 || continue  # closed since the list was read
    fail "a window that is neither the game's nor the thief's appeared:" \
      "$(xprop -id "$id" WM_CLASS _NET_WM_NAME 2>&1 | tr '\n' ' ')"
  done
}
Pick() { local -n list=$1; echo "${list[RANDOM % ${#list[@]}]}"; }
Pause() { sleep "$(printf '0.%03d' $((RANDOM % $1)))"; }  # drives the soak; waits for nothing

# Activates a window and waits, with a bound, until the window manager shows it.
# The request is made again every half second: on a busy machine the window manager can take
# one that comes while it is still iconifying the window as done already.
Activate() {
  local id=$1 t0 tries=0
  xdotool windowactivate "$id" 2>/dev/null
  t0=$(now)
  until xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; do
    (($(elapsed_ms "$t0") < 3000)) || return 1
    ((++tries % 25 == 0)) && xdotool windowactivate "$id" 2>/dev/null
    sleep 0.02
  done
}
Boxes() { TitledWindows | grep -vx "$win" || true; }

# Dismisses every game-over box and gives the focus back to the game.
DismissBoxes() {
  local t0
  t0=$(now)
  while [[ -n $(Boxes) ]]; do
    (($(elapsed_ms "$t0") < 10000)) || fail "could not dismiss the game-over box"
    Activate "$(Boxes | head -n1)" && xdotool key Return
    sleep 0.1
  done
  Activate "$win" || fail "could not activate the game window"
  t0=$(now)
  until [[ $(xdotool getactivewindow 2>/dev/null) == "$win" ]]; do
    (($(elapsed_ms "$t0") < 3000)) ||
      fail "the game window does not take the focus back; the active window is" \
        "$(xdotool getactivewindow 2>/dev/null); the game's windows:" $(GameWindows)
    xdotool windowactivate "$win" 2>/dev/null
    sleep 0.05
  done
}

# Waits, with a bound of 3 s, until the window's client area reads the same twice in a row: the
# window manager may still be placing the window. Sets cx, cy, cw, ch and settledArea.
SettleClientArea() {
  local t0 last=''
  t0=$(now)
  while (($(elapsed_ms "$t0") < 3000)); do
    ClientArea || return 1
    [[ "$cx $cy $cw $ch" == "$last" ]] && { settledArea=$last; return 0; }
    last="$cx $cy $cw $ch"
    sleep 0.05
  done
  return 1
}

# Fails unless the game window holds still at the client area's own size.
WindowInPlace() {
  SettleClientArea || fail "the game window does not hold still"
  ((cw == kClientW && ch == kClientH)) ||
    fail "the client area is ${cw}x${ch}, not ${kClientW}x${kClientH}"
}

# Sets board to the board shown, from a picture that is the window's own: the client area is
# where SettleClientArea found it both before and after the picture is taken, and the picture
# has the panel's edges. Returns 1 otherwise, as for a picture taken while the window moved.
ReadOwnBoard() {
  local shot=$work/panel.rgb
  ClientArea && [[ "$cx $cy $cw $ch" == "$settledArea" ]] || return 1
  import -window root -crop "${kPanelW}x${kPanelH}+$((cx + kPanelX))+$((cy + kPanelY))" \
    +repage -depth 8 "rgb:$shot" || return 1
  ClientArea && [[ "$cx $cy $cw $ch" == "$settledArea" ]] || return 1
  PanelIsShown <"$shot" || return 1
  board=$(BoardOfPanel <"$shot")
  [[ ${#board} -eq 150 ]]
}

# Reads the board until two of the window's own pictures in a row agree, for up to a second: a
# picture taken while the window is being brought up to date may show part of the old board and
# part of the new. Returns 1 when they never do.
ReadOwnSettled() {
  local last='' t0
  t0=$(now)
  while (($(elapsed_ms "$t0") < 1000)); do
    if ReadOwnBoard; then
      [[ $board == "$last" ]] && return 0
      last=$board
    else
      last=''
    fi
    sleep 0.02
  done
  return 1
}

# The cells, column,row in the piece's box, of the pieces the checks use.
declare -A kCells=(
  ['3 0']='0,0 1,0 0,1 1,1'  # square
  ['4 0']='0,0 1,0 2,0 2,1'  # J, flat, its foot down on the right
  ['4 1']='1,0 1,1 0,2 1,2'  # J turned once, upright, its foot to the left
  ['5 0']='0,0 1,0 2,0 0,1'  # L, flat, its foot down on the left
)

# Prints the board picture, 150 cells as the screen reader gives them, of the restore BOARD with
# piece SHAPE ROTATION drawn with its box's top-left at COL, ROW.
WithPiece() {
  local b=${1//\//} cell c r
  for cell in ${kCells["$2 $3"]}; do
    c=$((${cell%,*} + $4)) r=$((${cell#*,} + $5))
    b=${b:0:r*10+c}'#'${b:r*10+c+1}
  done
  echo "$b"
}

# Waits until the settled board is one of the pictures given, or `ms` milliseconds pass; sets
# seen to the index of the picture shown. Fails with WHAT, the pictures awaited and the board
# seen when it does not come.
WaitBoard() {
  local what=$1 ms=$2 t0 i
  shift 2
  t0=$(now)
  while (($(elapsed_ms "$t0") < ms)); do
    if ReadOwnSettled; then
      for ((i = 1; i <= $#; i++)); do
        [[ $board == "${!i}" ]] && { seen=$((i - 1)); return 0; }
      done
    fi
    sleep 0.02
  done
  if (($# > 1)); then echo "awaited within $ms ms, the first of $# pictures:" >&2
  else echo "awaited within $ms ms:" >&2; fi
  Picture "$1" >&2
  fail "$what"
}

# Fails with WHAT unless the settled board stays PICTURE for `ms` milliseconds.
HoldsStill() {
  local what=$1 ms=$2 expected=$3 t0
  t0=$(now)
  while (($(elapsed_ms "$t0") < ms)); do
    ReadOwnSettled || fail "could not read the board while it should hold still"
    if [[ $board != "$expected" ]]; then
      echo "awaited all along:" >&2
      Picture "$expected" >&2
      fail "$what after $(elapsed_ms "$t0") ms"
    fi
    sleep 0.05
  done
}

# Prints the pictures of piece SHAPE ROTATION at COL on BOARD, from row FROM to row TO.
Falling() {
  local r
  for ((r = $5; r <= $6; r++)); do WithPiece "$1" "$2" "$3" "$4" "$r"; done
}

NewScript
StartDisplay || exit 1
openbox --sm-disable --config-file "$here/openbox-rc.xml" >"$work/wm.log" 2>&1 &
wm_pid=$!
t0=$(now)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  (($(elapsed_ms "$t0") < 10000)) || fail "the window manager did not start"
  sleep 0.05
done
xmessage -name thief -title 'focus thief' -geometry +700+500 'another window' >/dev/null 2>&1 &
thief_pid=$!

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
WaitWindow "$game_pid" 30000 || fail "no game window within 30 s"
t0=$(now)
thief=''
until [[ -n $thief ]]; do
  (($(elapsed_ms "$t0") < 10000)) || fail "the focus thief's window did not appear"
  thief=$(xdotool search --onlyvisible --name '^focus thief$' 2>/dev/null | head -n1)
  [[ -n $thief ]] || sleep 0.05
done
Activate "$win" || fail "could not activate the game window"
RANDOM=$seed
log "display $DISPLAY, game window $win, seed $seed, $seconds s"

# Pause is rare among the game keys, or the game would spend half the soak paused.
gameKeys=(Left Right Up Down Left Right Up Down Left Right Up Down Down Down Down Pause)
otherKeys=(a z space Tab BackSpace Return Escape F1 F5 F12 Home End Insert Delete Prior Next
  KP_4 KP_6 KP_8 KP_2 KP_5 Shift_L Control_L Alt_L Menu Num_Lock Caps_Lock Print Scroll_Lock
  adiaeresis 1 0 minus equal)
holdKeys=(Left Right Down Down Down Up a)
keys=0 holds=0 minimised=0 focusSwaps=0 dismissed=0

start=$(now)
while (($(elapsed_ms "$start") < seconds * 1000)); do
  Alive
  NoStrangers
  roll=$((RANDOM % 100))
  if ((roll < 45)); then
    burst=()
    for ((i = 0; i < 1 + RANDOM % 15; i++)); do
      if ((RANDOM % 5)); then burst+=("$(Pick gameKeys)"); else burst+=("$(Pick otherKeys)"); fi
    done
    xdotool key --delay $((RANDOM % 40)) "${burst[@]}"
    keys=$((keys + ${#burst[@]}))
  elif ((roll < 60)); then
    key=$(Pick holdKeys)
    xdotool keydown "$key"
    Pause 1200
    xdotool keyup "$key"
    holds=$((holds + 1))
  elif ((roll < 67)); then
    xdotool windowminimize "$win" 2>/dev/null
    Pause 1000
    # A game that ended in the instant its window was being minimised comes back as any other:
    # the window with its box.
    Activate "$win" || fail "the window did not come back after being minimised:" \
      "$(xwininfo -id "$win" 2>&1 | grep -o 'Map State: [A-Za-z]*')"
    minimised=$((minimised + 1))
  elif ((roll < 74)); then
    Activate "$thief" || fail "could not give the focus to another window"
    xdotool key --delay 20 Left Down Right
    Pause 1000
    Activate "$win" || fail "could not give the focus back to the game"
    focusSwaps=$((focusSwaps + 1))
  elif ((roll < 82)); then
    box=$(Boxes | head -n1)
    if [[ -n $box ]]; then
      Activate "$box" && xdotool key Return && dismissed=$((dismissed + 1))
    fi
  else
    Pause 800
  fi
done
Alive
NoStrangers
log "sent $keys keys in bursts, $holds holds, $minimised minimise and restore, $focusSwaps" \
  "focus swaps; found the game-over box up and dismissed it $dismissed times"

# --- Afterwards: no box left, the window settled, the game in a known state --------------------
Activate "$win" || fail "could not activate the game window after the soak"
DismissBoxes
WindowInPlace
log "client area ${cw}x${ch} at ($cx, $cy)"
# The soak may have left the game paused, and a piece in a fast drop. A square that cannot fall,
# with another square to come and no room for it, ends the game at the next tick; the box
# dismissed, a new game runs at the normal pace. When no tick comes the game is paused, and Pause
# must let it go on to the same end.
Script "restore 3 0 3 0 $(PiledTo 2)" 'piece 3 0'
t0=$(now) resumed=''
until [[ -n $(Boxes) ]]; do
  waited=$(elapsed_ms "$t0")
  if ((waited >= 3000)); then
    [[ -z $resumed ]] || fail "the game neither ended at a tick nor after Pause"
    log "no tick within 3 s: the soak left the game paused"
    xdotool key Pause
    resumed=yes t0=$(now)
  fi
  sleep 0.05
done
DismissBoxes
WindowInPlace
log "the game it was left in has ended; a new game runs at the normal pace"

# --- Down drops the piece fast --------------------------------------------------------------------
# An L at the top falls onto a low pile: from row 0 it comes to rest at row 11, its foot on the
# pile's step. At 800 ms a row that takes more than 8 s, and 4.8 s from row 4; Down makes it 70.
pile=$(Board '####....##' '#########.')
Script "restore 5 0 3 0 $pile" 'piece 3 0'
mapfile -t pictures < <(Falling "$pile" 5 0 3 0 4)
WaitBoard "the restored L did not show at the top" 3000 "${pictures[@]}"
xdotool key Down
t0=$(now)
# At rest the L settles at the next tick and the queued square comes in at the top.
landed=$(WithPiece "$pile" 5 0 3 11)
mapfile -t pictures < <(Falling "$landed" 3 0 3 0 5)
WaitBoard "Down did not drop the L from row $seen onto the pile within 4 s" 4000 \
  "$landed" "${pictures[@]}"
log "Down dropped the L from the top onto the pile in $(elapsed_ms "$t0") ms"

# --- Pause holds the piece still; Left and Up move it exactly -------------------------------------
# A J restored in the running game falls on at the normal pace. Left pressed after Pause shows
# once Pause has been taken: from then on no tick moves the J, wherever the last one left it.
Script "restore 4 0 4 2 $pile"
mapfile -t pictures < <(Falling "$pile" 4 0 4 2 5)
WaitBoard "the restored J did not show" 3000 "${pictures[@]}"
row=$((2 + seen))
xdotool key Pause Left
mapfile -t pictures < <(Falling "$pile" 4 0 3 "$row" $((row + 2)))
WaitBoard "Left did not move the J from column 4 exactly one column to the left" 3000 \
  "${pictures[@]}"
row=$((row + seen))
# Two ticks and more.
HoldsStill "Pause did not stop the fall: the J moved" 1700 "$(WithPiece "$pile" 4 0 3 "$row")"
log "Pause holds the piece still at row $row; Left moved it one column"
xdotool key Up
WaitBoard "Up did not turn the J once where it stands" 2000 "$(WithPiece "$pile" 4 1 3 "$row")"
log "Up turns the piece"

# --- Pause again lets the fall go on --------------------------------------------------------------
# Turned, the J comes to rest at row 10, on the pile's cell in column 3.
xdotool key Pause
mapfile -t pictures < <(Falling "$pile" 4 1 3 $((row + 1)) $((row + 3 < 10 ? row + 3 : 10)))
WaitBoard "Pause again did not let the J fall on from row $row" 3000 "${pictures[@]}"
log "Pause again lets the fall go on"

# --- The board is sane ---------------------------------------------------------------------------
ReadOwnSettled || fail "could not read the board"
[[ $board != *'?'* ]] || fail "the board shows cells that are neither empty nor whole buttons"
text=$(import -window root -crop "${kClientW}x13+${cx}+${cy}" +repage -depth 8 rgb:- |
  od -An -v -tx1 -w3 | sort -u | wc -l)
((text > 1)) || fail "the score line is blank"
[[ -n ${FALLORIX_SOAK_SHOTS:-} ]] && import -window root "$FALLORIX_SOAK_SHOTS/after-soak.png"
log "the board shows $(Drawn "$board") whole cells and nothing else:"
Picture "$board"

# --- Closing the window ends the program --------------------------------------------------------
xdotool key alt+F4
WaitExit "$game_pid" 10000 || fail "the program did not end within 10 s of closing its window"
game_pid=''
((rc == 0)) || fail "the program ended with exit code $rc after its window was closed"
log "passed"
