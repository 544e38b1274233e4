#!/usr/bin/env bash
# Plays the real program hard for a while on a virtual X display with a window manager:
#   window_soak.sh GAME [SECONDS [SEED]]        defaults: 60 seconds, seed 1
# Random key events go to whatever has the focus, as a player's would: the game keys and many
# others, in bursts and in holds; the window is minimised and restored, and the focus is taken
# away by another window and given back; game-over boxes are dismissed now and then. Afterwards
# the program must be alive and answer a key by moving the piece, the board must show nothing
# but whole cells, Down must still drop the piece, Pause must stop the fall and let it go on
# again, and closing the window must end the program cleanly.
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

work=$(mktemp -d)
xvfb_pid='' wm_pid='' thief_pid='' game_pid=''
# Absolute: the window manager does not find a config file given by a relative path and then
# falls back to the desktop's own, whose key bindings start programs.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/virtual_display.sh
source "$here/../support/virtual_display.sh"
# shellcheck source=../support/screen_board.sh
source "$here/../support/screen_board.sh"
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
    (($(elapsed_ms "$t0") < 3000)) || fail "the game window does not take the focus back"
    xdotool windowactivate "$win" 2>/dev/null
    sleep 0.05
  done
}

# Watches the paused game for 1.7 s and sets frozen to the board it holds still at; a tick that
# was under way as Pause arrived may still land in the first 300 ms.
Freeze() {
  local t0
  ReadSettled || fail "could not read the board"
  frozen=$board
  t0=$(now)
  while (($(elapsed_ms "$t0") < 1700)); do
    ReadBoard || fail "could not read the board"
    if [[ $board != "$frozen" ]]; then
      (($(elapsed_ms "$t0") < 300)) || fail "the game did not stay paused"
      frozen=$board
    fi
    sleep 0.05
  done
}

# Presses Pause on the paused game: the fall must go on within a tick. On a stack up to the top
# the piece may land at once and the next come wholly over cells already drawn, the game over
# with the picture unchanged; the box dismissed, the new game falls.
Resume() {
  xdotool key Pause
  if ! WaitChange "$board" 2500; then
    [[ -n $(Boxes) ]] || fail "Pause did not let the paused game go on"
    DismissBoxes
    ReadBoard || fail "could not read the board"
  fi
}

# Waits, with a bound, for the piece to fall a row at the normal pace (more than 500 ms after the
# row before), then presses Down: at one row every 70 ms the board must change at least twice in
# the next 600 ms, which a fall at 800 ms cannot. Returns 1 when it does not; that happens too to
# a piece already resting, which settles at once and leaves the next at the normal pace.
DownDropsFast() {
  local t0 last prev changes=0
  t0=$(now) last=$(now)
  while :; do
    (($(elapsed_ms "$t0") < 6000)) ||
      fail "no row fell at the normal pace within 6 s: the game stays paused or stalled"
    if [[ -n $(Boxes) ]]; then
      DismissBoxes
      last=$(now)
    fi
    prev=$board
    ReadBoard || fail "could not read the board"
    if [[ $board != "$prev" ]]; then
      (($(elapsed_ms "$last") > 500)) && break
      last=$(now)
    fi
    sleep 0.02
  done
  xdotool key Down
  t0=$(now)
  while (($(elapsed_ms "$t0") < 600)); do
    prev=$board
    ReadBoard || fail "could not read the board"
    [[ $board != "$prev" ]] && changes=$((changes + 1))
    sleep 0.02
  done
  log "after Down the board changed $changes times in 600 ms"
  ((changes >= 2))
}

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
keys=0 holds=0 minimised=0 boxFirst=0 focusSwaps=0 dismissed=0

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
    if ! Activate "$win"; then
      # A game that ends in the instant its window is being minimised can open its box before the
      # window has learnt that it is minimised: the box then comes back alone, and the game's
      # window once the box is dismissed.
      [[ -n $(Boxes) ]] || fail "the window did not come back after being minimised:" \
        "$(xwininfo -id "$win" 2>&1 | grep -o 'Map State: [A-Za-z]*')"
      log "a game ended as its window was being minimised: its box came back first"
      DismissBoxes
      boxFirst=$((boxFirst + 1))
    fi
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
log "sent $keys keys in bursts, $holds holds, $minimised minimise and restore ($boxFirst with" \
  "the box back first), $focusSwaps focus swaps; found the game-over box up and dismissed it" \
  "$dismissed times"

# --- Afterwards: no box left, the game running ---------------------------------------------------
Activate "$win" || fail "could not activate the game window after the soak"
DismissBoxes
ClientArea || fail "the game window is gone"
log "client area ${cw}x${ch} at ($cx, $cy)"
((cw == kClientW && ch == kClientH)) || fail "the client area is ${cw}x${ch}, not ${kClientW}x${kClientH}"
ReadBoard || fail "could not read the board"
# Running, the piece falls within a tick. Paused, as the soak's own Pause may have left it, Pause
# must let it go on.
WaitChange "$board" 2000 || Resume

# --- Down still drops the piece; Pause stops the fall --------------------------------------------
dropped=''
for _ in 1 2 3 4; do
  if DownDropsFast; then
    dropped=yes
    break
  fi
done
[[ -n $dropped ]] || fail "Down did not make the piece fall faster, four pieces running"
log "Down still drops the piece"
[[ -z $(Boxes) ]] || DismissBoxes
xdotool key Pause
ReadBoard || fail "could not read the board"
Freeze
log "Pause stops the fall"

# --- A key still moves the piece ----------------------------------------------------------------
# A piece wedged in a slot may have no room to shift or turn; then the fall goes on for a tick or
# two, for the next piece or a freer place, and the keys are tried again.
moved=''
for attempt in 1 2 3 4 5; do
  for key in Left Right Up; do
    xdotool key "$key"
    if WaitChange "$frozen" 1500; then
      moved=$key
      break 2
    fi
  done
  xdotool key Pause
  # On a stack up to the top, the wedged piece lands and the next may come wholly over cells
  # already drawn: the game is over with the picture unchanged, and its box is up. Dismissed,
  # the box gives way to a new game.
  if ! WaitChange "$frozen" 3000 && [[ -z $(Boxes) ]]; then
    fail "the game did not go on after Pause"
  fi
  DismissBoxes
  xdotool key Pause
  Freeze
done
[[ -n $moved ]] || fail "neither Left, Right nor Up changed the board, five pieces or places running"
# The moved piece keeps its cells; a picture still being brought up to date gets a second.
t0=$(now)
while (($(Drawn "$board") != $(Drawn "$frozen") && $(elapsed_ms "$t0") < 1000)); do
  sleep 0.05
  ReadBoard || fail "could not read the board"
done
if (($(Drawn "$board") != $(Drawn "$frozen"))); then
  echo "the board before $moved:" >&2
  Picture "$frozen" >&2
  fail "$moved changed the number of cells drawn"
fi
log "$moved still moves the piece"

# --- The board is sane ----------------------------------------------------------------------------
[[ $board != *'?'* ]] || fail "the board shows cells that are neither empty nor whole buttons"
text=$(import -window root -crop "${kClientW}x13+${cx}+${cy}" +repage -depth 8 rgb:- |
  od -An -v -tx1 -w3 | sort -u | wc -l)
((text > 1)) || fail "the score line is blank"
[[ -n ${FALLORIX_SOAK_SHOTS:-} ]] && import -window root "$FALLORIX_SOAK_SHOTS/after-soak.png"
log "the board shows $(Drawn "$board") whole cells and nothing else:"
Picture "$board"

# --- Pause again lets the fall go on -------------------------------------------------------------
Resume
log "Pause again lets the game go on"

# --- Closing the window ends the program --------------------------------------------------------
xdotool key alt+F4
WaitExit "$game_pid" 10000 || fail "the program did not end within 10 s of closing its window"
game_pid=''
((rc == 0)) || fail "the program ended with exit code $rc after its window was closed"
log "passed"
