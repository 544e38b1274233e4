#!/usr/bin/env bash
# The game on Wayland under sway, headless: sway.sh GAME TESTBED
# Starts sway with no screen of its own and plays the e2e scenario on it (the game-over box
# focused and over the game's window) with a full-screen request made and undone; then a game
# that ends behind another client, which must keep the focus until the game is focused again;
# then a minimised start, which must wait for the player to turn to the window before its first
# game; then many starts each closed by the compositor, every one of which must end the program
# within a second; then full screen and back. The test build TESTBED plays the scripted games (the
# scenario's and the one that ends behind another client), the program GAME the rest. sway
# refuses to run as root: run as root, the test runs itself as the user fallorix-desktop, made for
# it when missing.
# With FALLORIX_DESKTOP_SHOTS set to a folder, the screen with the game-over box is saved there as
# sway.png, and as sway-background-gameover.png and sway-back-gameover.png with the game over
# behind the other client and after the game was focused again.
set -uo pipefail

if (($# != 2)); then
  echo "usage: $0 GAME TESTBED" >&2
  exit 2
fi
game=$(realpath "$1") testbed=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
# Qt's Wayland platform leaves libwayland's objects and those of plugins it has unloaded behind at
# exit, which the leak check cannot tell from the game's own; the game's leaks are checked on X11.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
readonly kUser=fallorix-desktop kCloses=${FALLORIX_DESKTOP_CLOSES:-25}

if (($(id -u) == 0)); then
  if ! id "$kUser" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$kUser" ||
      { echo "sway: could not make the user $kUser" >&2; exit 1; }
  fi
  # A checkout in a home the user cannot enter (root's own) is copied where the user can read it:
  # the game (linked to the system's Qt only) and the scripts the test runs.
  stage=''
  if ! runuser -u "$kUser" -- test -x "$game" -a -r "$here/sway.sh" 2>/dev/null; then
    stage=$(mktemp -d)
    mkdir -p "$stage/tests/desktops" "$stage/tests/e2e" "$stage/tests/support"
    cp "$here/sway.sh" "$stage/tests/desktops/"
    cp "$here/../e2e/scenario.sh" "$stage/tests/e2e/"
    cp "$here/../support/virtual_display.sh" "$here/../support/screen_board.sh" \
      "$here/../support/scripted_game.sh" "$stage/tests/support/"
    cp "$game" "$stage/fallorix"
    cp "$testbed" "$stage/fallorix_testbed"
    chmod -R a+rX "$stage"
    game=$stage/fallorix testbed=$stage/fallorix_testbed here=$stage/tests/desktops
  fi
  shots=''
  if [[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]]; then
    shots=$(mktemp -d)
    chown "$kUser" "$shots"
  fi
  FALLORIX_DESKTOP_SHOTS=$shots runuser -u "$kUser" -- env -i PATH="$PATH" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    FALLORIX_DESKTOP_SHOTS="$shots" FALLORIX_DESKTOP_CLOSES="$kCloses" \
    FALLORIX_CLOSE_BOUND_MS="${FALLORIX_CLOSE_BOUND_MS:-1000}" "$here/sway.sh" "$game" "$testbed"
  rc=$?
  [[ -n $stage ]] && rm -rf "$stage"
  if [[ -n $shots ]]; then
    cp "$shots"/*.png "$FALLORIX_DESKTOP_SHOTS/" 2>/dev/null
    rm -rf "$shots"
  fi
  exit $rc
fi

for tool in sway swaymsg jq grim wtype weston-flower; do
  command -v "$tool" >/dev/null || { echo "sway: '$tool' is missing" >&2; exit 2; }
done
work=$(mktemp -d)
sway_pid='' game_pid='' keeper_pid='' thief_pid=''
# shellcheck source=../support/virtual_display.sh
source "$here/../support/virtual_display.sh"
# shellcheck source=../support/screen_board.sh
source "$here/../support/screen_board.sh"
cleanup() {
  for pid in $game_pid $thief_pid $keeper_pid $sway_pid; do kill -KILL "$pid" 2>/dev/null; done
  for pid in $game_pid $thief_pid $keeper_pid $sway_pid; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
log() { echo "sway: $*"; }
fail() {
  echo "sway: FAILED: $*" >&2
  [[ -s $work/game.log ]] && { echo "the game's output:" >&2; sed 's/^/  | /' "$work/game.log" >&2; }
  exit 1
}

# A compositor of the test's own: its sockets in a runtime folder of its own, no X11 server.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run HOME=$work
unset DISPLAY WAYLAND_DISPLAY
cat >"$work/config" <<'CONFIG'
output HEADLESS-1 resolution 1024x768
xwayland disable
CONFIG
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway --config "$work/config" >"$work/sway.log" 2>&1 &
sway_pid=$!
t0=$(now)
until [[ -S $work/run/wayland-1 ]] && compgen -G "$work/run/sway-ipc.*.sock" >/dev/null; do
  (($(elapsed_ms "$t0") < 10000)) || fail "sway did not start: $(tail -5 "$work/sway.log")"
  kill -0 "$sway_pid" 2>/dev/null || fail "sway ended: $(tail -5 "$work/sway.log")"
  sleep 0.05
done
export WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM=wayland
SWAYSOCK=$(compgen -G "$work/run/sway-ipc.*.sock")
export SWAYSOCK
log "sway runs on $WAYLAND_DISPLAY"
# The seat has no keyboard until wtype brings one, and Qt takes no keys from a keyboard that
# comes after the first has gone: one wtype that does nothing keeps the seat's keyboard for the
# whole test, with the key map every wtype of the scenario has.
wtype -p Pause -p Left -p Up -p Right -p Down -p Return -s 86400000 &
keeper_pid=$!

FALLORIX_E2E_DESKTOP=sway FALLORIX_E2E_REQUESTS=fullscreen FALLORIX_E2E_SHOTS=${FALLORIX_DESKTOP_SHOTS:-} \
  "$here/../e2e/scenario.sh" "$testbed" || fail "the scenario failed under sway"
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && mv "$FALLORIX_DESKTOP_SHOTS/gameover.png" "$FALLORIX_DESKTOP_SHOTS/sway.png" &&
  mv "$FALLORIX_DESKTOP_SHOTS/request-fullscreen.png" "$FALLORIX_DESKTOP_SHOTS/sway-request-fullscreen.png" &&
  rm -f "$FALLORIX_DESKTOP_SHOTS"/{start,mid}.png

# shellcheck source=../support/scripted_game.sh
source "$here/../support/scripted_game.sh"
# Saves the screen as sway-$1.png when FALLORIX_DESKTOP_SHOTS names a folder.
Shoot() {
  [[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && grim "$FALLORIX_DESKTOP_SHOTS/sway-$1.png"
  return 0
}
# The screen's pixels in a rectangle as raw RGB (Grab X Y W H), the colour of one pixel, and the
# number of colours in a rectangle.
Grab() { grim -g "$1,$2 ${3}x$4" -t ppm - | tail -c $(($3 * $4 * 3)); }
Pixel() { Grab "$1" "$2" 1 1 | od -An -tx1 | tr -d ' \n'; }
Colours() { Grab "$@" | od -An -v -tx1 -w3 | sort -u | wc -l; }

# Sets id to the game's window, the first window sway has with the game's title, waiting up to
# 10 s for one while the program runs.
WaitGameWindow() {
  local t0
  t0=$(now) id=''
  until [[ -n $id ]]; do
    (($(elapsed_ms "$t0") < 10000)) || fail "no game window within 10 s"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
    id=$(swaymsg -t get_tree -r | jq -r --arg title "$kTitle" \
      '.. | objects | select(.pid? and .name == $title) | .id' | head -n1)
    [[ -n $id ]] || sleep 0.05
  done
}
# The client area of the window $id as sway has it now, "x y width height"; empty once it is gone.
Rect() {
  swaymsg -t get_tree -r | jq -r --argjson id "$id" '.. | objects | select(.id? == $id) |
    "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)"'
}
# Sets x, y, w, h to the client area of the window $id once sway has stopped arranging it: the
# same answer twice in a row, 0.1 s apart. sway places a window just mapped, resized or taken in
# or out of full screen over several moments, and one answer may be from half way.
Place() {
  local at last='' t0
  t0=$(now)
  while :; do
    at=$(Rect)
    [[ -n $at ]] || fail "the game's window is gone"
    [[ $at == "$last" ]] && break
    (($(elapsed_ms "$t0") < 5000)) || fail "sway was still moving the game's window 5 s on, now to $at"
    last=$at
    sleep 0.1
  done
  read -r x y w h <<<"$at"
}
# Grabs the board panel of the game's window into $work/panel.rgb once the picture there is the
# panel's own (PanelIsShown: the lit outer edge and the shaded inner one), which neither sway's
# title bar (4c7899) nor the background behind a window still being placed has; the window's
# place is looked up again until it is, for up to 5 s.
ReadPanel() {
  local t0
  t0=$(now)
  until Place && Grab $((x + kPanelX)) $((y + kPanelY)) "$kPanelW" "$kPanelH" >"$work/panel.rgb" &&
    PanelIsShown <"$work/panel.rgb"; do
    if (($(elapsed_ms "$t0") > 5000)); then
      Shoot failure
      fail "the board panel is not where sway has the game's client area (${w}x$h at $x, $y): the picture there starts $(od -An -tx1 -N6 "$work/panel.rgb" | tr -d ' \n')"
    fi
    sleep 0.05
  done
}
# Sets board to the board the game's window shows, 150 characters row by row from the top: '#'
# for a drawn cell, '.' for an empty one.
ReadBoard() {
  ReadPanel
  board=$(MarkedCellsOfPanel <"$work/panel.rgb")
  ((${#board} == 150)) || fail "could not read the board from the screen"
}
# The number of colours inside the board panel last grabbed: one while the board is empty.
PanelColours() {
  od -An -v -tx1 -w3 "$work/panel.rgb" | awk -v w="$kPanelW" -v h="$kPanelH" '
    { i = NR - 1; px = i % w; py = int(i / w) }
    px >= 4 && px < w - 6 && py >= 4 && py < h - 8 && !($0 in seen) { seen[$0]; n++ }
    END { print n + 0 }'
}
# Sets face to the colour of the game's window, read in one picture with the top-left corner of
# its board panel so that it is the window's own: the pixels above the panel and left of it, up
# to its corner, all of one colour, the corner in the panel's lit colour and the pixel inside it
# in neither.
ReadFace() {
  local t0 lit px i plain
  t0=$(now)
  while :; do
    ReadPanel
    lit=$(od -An -tx1 -N3 "$work/panel.rgb" | tr -d ' \n')
    mapfile -t px < <(Grab $((x + kPanelX - 4)) $((y + kPanelY - 4)) 8 8 | od -An -v -tx1 -w3 | tr -d ' ')
    face=${px[0]} plain=1
    for i in {0..4} {8..12} {16..20} {24..28} {32..35}; do [[ ${px[i]} == "$face" ]] || plain=0; done
    ((plain)) && [[ ${px[36]} == "$lit" && ${px[45]} != "$lit" && ${px[45]} != "$face" ]] && return
    (($(elapsed_ms "$t0") < 5000)) ||
      fail "no colour of the game's window's own beside its board panel's corner: ${px[*]:27:2} / ${px[*]:35:2}"
    sleep 0.05
  done
}
# True when the board $1 is empty but for one piece, whose cells at the top of the board are the
# COL,ROW given, fallen any number of rows.
Fallen() {
  local shown=$1 k cell cells
  shift
  for ((k = 0; k < 15; k++)); do
    cells=()
    for cell; do
      ((${cell#*,} + k < 15)) || return 1
      cells+=("${cell%,*},$((${cell#*,} + k))")
    done
    [[ $shown == "$(Cells '' "${cells[@]}")" ]] && return 0
  done
  return 1
}
# Waits up to 3 s for the board to show a piece, and fails with the message $1 if it does not.
WaitPiece() {
  local t0
  t0=$(now)
  until ReadBoard && [[ $board == *'#'* ]]; do
    (($(elapsed_ms "$t0") < 3000)) || fail "$1"
    sleep 0.05
  done
}
# Closes the game's window as sway's kill does, and wants the program gone within the bound;
# a failure's message starts with $1.
CloseGame() {
  swaymsg "[con_id=$id] kill" >/dev/null
  WaitClosed "$game_pid" || fail "${1:-}the program did not end within $kCloseBoundMs ms of its window being closed: $closedLate"
  game_pid=''
}
# Starts another client, which takes the focus, and waits until sway has given it the focus;
# sets thief to sway's "id name" of it.
StartOther() {
  local t0
  weston-flower >/dev/null 2>&1 &
  thief_pid=$!
  t0=$(now)
  until thief=$(Focused) && [[ -n $thief && $thief != *"$kTitle" ]]; do
    (($(elapsed_ms "$t0") < 10000)) || fail "the other window did not take the focus: $(Focused) has it"
    sleep 0.05
  done
}
# Ends the other client that held the focus.
StopOther() {
  kill "$thief_pid" 2>/dev/null
  wait "$thief_pid" 2>/dev/null
  thief_pid=''
}
Focused() { swaymsg -t get_tree -r | jq -r '.. | objects | select(.pid? and .focused) | "\(.id) \(.name)"'; }
TitledCount() {
  swaymsg -t get_tree -r | jq --arg title "$kTitle" '[.. | objects | select(.pid? and .name == $title)] | length'
}
# The same key map for every wtype, as the scenario has it.
kWtypeKeymap=(-p Pause -p Left -p Up -p Right -p Down -p Return)

# --- A game that ends behind another window leaves it the focus -----------------------------------
# A scripted game starts with a square, another client (weston-flower) takes the focus, and the
# script then sets up a game that ends two ticks later behind it: a square over a pile to row 3
# falls a row and settles, and the next square has no room. The focus must stay with the other
# client. Focused again, the game shows its box with the focus, and Enter starts a new game with
# the vertical bar the script has for it.
NewScript 'piece 3 0'
"$testbed" >"$work/game.log" 2>&1 &
game_pid=$!
WaitGameWindow
t0=$(now)
until ReadBoard && Fallen "$board" 3,0 4,0 3,1 4,1; do
  (($(elapsed_ms "$t0") < 5000)) || fail "the scripted game's first piece, a square, is not what the board shows:
$(Picture "$board")"
  sleep 0.05
done
StartOther
kill -0 "$game_pid" 2>/dev/null || fail "the game ended when the other window took the focus"
(($(TitledCount) == 1)) || fail "the game showed a box before its game was over"
pile=$(PiledTo 3)
Script 'piece 3 0' 'piece 0 1' "restore 3 0 3 0 $pile"
gameover=$(Cells "${pile//\//}" 3,0 4,0 3,1 4,1 3,2 4,2)
# Over, the game's board holds still, the fall being off while the box is up, which sway maps
# only once the game is focused again. Watched all the while, the focus stays where it was.
t0=$(now) still=$(now)
until ReadBoard && [[ $board == "$gameover" ]] && (($(elapsed_ms "$still") > 2000)); do
  (($(elapsed_ms "$t0") < 10000)) || fail "the game set up to end did not end and hold still within 10 s; the board:
$(Picture "$board")"
  kill -0 "$game_pid" 2>/dev/null || fail "the program ended while its game was set up to end"
  [[ $board == "$gameover" ]] || still=$(now)
  [[ $(Focused) == "$thief" ]] || { Shoot failure; fail "the game over took the focus from the other window: $(Focused) has it"; }
  sleep 0.1
done
Shoot background-gameover
[[ $(Focused) == "$thief" ]] || fail "the box took the focus from the other window: $(Focused) has it"
log "the game ended behind another window, which kept the focus and saw no box"
swaymsg "[con_id=$id] focus" >/dev/null
t0=$(now)
until read -r fid fname <<<"$(Focused)" && [[ $fname == "$kTitle" && $fid != "$id" ]]; do
  (($(elapsed_ms "$t0") < 3000)) || fail "focused again, the game did not give the focus to its box: $(Focused) has it"
  sleep 0.05
done
Shoot back-gameover
wtype "${kWtypeKeymap[@]}" -k Return -s 100
t0=$(now)
until (($(TitledCount) == 1)) && ReadBoard && Fallen "$board" 4,0 4,1 4,2 4,3; do
  (($(elapsed_ms "$t0") < 3000)) || fail "Enter on the box did not start a new game with the scripted vertical bar ($(TitledCount) window(s)); the board:
$(Picture "$board")"
  sleep 0.05
done
log "focused again, the game gave the focus to its box, and Enter started a new game"
CloseGame
StopOther

# --- A minimised start waits for the player ------------------------------------------------------
# sway shows the window anyway; told not to focus it, and with another window on the workspace
# to keep the focus, it leaves the window as a player who has not yet turned to it would: from
# when the window shows, its board stays empty for the 1.5 s watched.
swaymsg 'no_focus [title="^Windows Fallorix$"]' >/dev/null
StartOther
"$game" --minimized >"$work/game.log" 2>&1 &
game_pid=$!
WaitGameWindow
ReadPanel
t0=$(now)
while (($(elapsed_ms "$t0") < 1500)); do
  ReadPanel
  colours=$(PanelColours)
  ((colours == 1)) || {
    Shoot failure
    fail "started minimised and never focused, the game began anyway ($colours colours on the board; $(swaymsg -t get_tree -r | jq -c '[.. | objects | select(.pid?) | {name, focused}]'))"
  }
  sleep 0.05
done
swaymsg "[con_id=$id] focus" >/dev/null
WaitPiece "focused after a minimised start, the game did not begin"
log "a minimised start began its game when the window was first focused"
CloseGame
# A normal start does not wait for the focus.
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
WaitGameWindow
WaitPiece "a normal start without the focus shows no piece"
CloseGame
StopOther

# --- Every close ends the program within a second ------------------------------------------------
for ((run = 1; run <= kCloses; run++)); do
  "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
  WaitGameWindow
  # Closed at different moments of the start-up and of the game.
  sleep "0.$((RANDOM % 6))"
  CloseGame "run $run: "
  ((rc == 0)) || fail "run $run: closing the window ended the program with code $rc"
done
log "$kCloses starts, each closed: every program ended within a second"

# --- Full screen covers the output ----------------------------------------------------------------
# Asked by sway for full screen, the window covers the whole output, laid out as the maximised
# start is: the board at the top left, the credit line along the bottom. Undone, it has its fixed
# size again. With FALLORIX_DESKTOP_SHOTS set, the full screen is saved there as
# sway-fullscreen.png.
readonly kOutputW=1024 kOutputH=768
# True when the output's corners have the window's colour, the board panel shows at the output's
# top left with a piece on it, and the output's bottom 13 rows are not of one colour.
Covered() {
  [[ $(Pixel 0 0) == "$face" && $(Pixel $((kOutputW - 1)) $((kOutputH - 1))) == "$face" ]] &&
    Grab "$kPanelX" "$kPanelY" "$kPanelW" "$kPanelH" >"$work/panel.rgb" && PanelIsShown <"$work/panel.rgb" &&
    [[ $(MarkedCellsOfPanel <"$work/panel.rgb") == *'#'* ]] &&
    (($(Colours 0 $((kOutputH - 13)) "$kOutputW" 13) > 1))
}
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
WaitGameWindow
WaitPiece "the game shows no piece"
ReadFace
swaymsg "[con_id=$id] fullscreen enable" >/dev/null
t0=$(now)
until Covered; do
  if (($(elapsed_ms "$t0") > 3000)); then
    Shoot failure
    fail "full screen, the window does not cover the ${kOutputW}x$kOutputH output with the board at its top left and the credit line at its bottom (the window's colour is $face, the output's corners $(Pixel 0 0) and $(Pixel $((kOutputW - 1)) $((kOutputH - 1))))"
  fi
  sleep 0.1
done
Shoot fullscreen
swaymsg "[con_id=$id] fullscreen disable" >/dev/null
t0=$(now)
until [[ $(Rect) == *" $kClientW $kClientH" && $(Pixel 0 0) != "$face" ]]; do
  (($(elapsed_ms "$t0") < 3000)) || fail "out of full screen, the window is not back at ${kClientW}x$kClientH: sway has it at $(Rect)"
  sleep 0.1
done
# The credit line, read at the window's settled place from its own picture.
t0=$(now)
until ReadPanel && (($(Colours "$x" $((y + kClientH - 13)) "$kClientW" 13) > 1)); do
  (($(elapsed_ms "$t0") < 3000)) || fail "out of full screen, the credit line is not at the bottom of the window"
  sleep 0.1
done
# Fixed again, the window keeps its size when sway makes its frame larger: once sway has made
# the frame 400 x 400, the window's own size stays 184 x 244 for the second watched, and no more
# of the output than that many pixels is in the window's colour.
Frame() {
  swaymsg -t get_tree -r | jq -r --argjson id "$id" '.. | objects | select(.id? == $id) |
    "\(.rect.width)x\(.rect.height + .deco_rect.height) \(.geometry.width)x\(.geometry.height)"'
}
swaymsg "[con_id=$id] resize set 400 400" >/dev/null
t0=$(now)
until [[ $(Frame) == "400x400 "* ]]; do
  (($(elapsed_ms "$t0") < 3000)) || fail "sway did not make the window's frame 400 x 400: it has the frame and the window at $(Frame)"
  sleep 0.05
done
t0=$(now)
while (($(elapsed_ms "$t0") < 1000)); do
  [[ $(Frame) == *" ${kClientW}x$kClientH" ]] || fail "out of full screen, the window's size is not fixed: in a larger frame it took the size $(Frame | cut -d' ' -f2)"
  sleep 0.05
done
faced=$(grim -t ppm - | tail -c $((kOutputW * kOutputH * 3)) | od -An -v -tx1 -w3 | tr -d ' ' | grep -cx "$face")
((faced <= kClientW * kClientH)) || fail "out of full screen, the window's size is not fixed: a larger frame made $faced pixels the window's colour"
CloseGame
log "full screen covered the output, and undone the window had its fixed size"
log "passed"
