#!/usr/bin/env bash
# The game on Wayland under sway, headless: sway.sh GAME
# Starts sway with no screen of its own and plays the e2e scenario on it (the game-over box
# focused and over the game's window) with a full-screen request made and undone; then a game
# that ends behind another client, which must keep the focus until the game is focused again;
# then a minimised start, which must wait for the player to turn to the window before its first
# game; then many starts each closed by the compositor, every one of which must end the program within
# a second. sway refuses to run as root: run as root, the test runs itself as the user
# fallorix-desktop, made for it when missing.
# With FALLORIX_DESKTOP_SHOTS set to a folder, the screen with the game-over box is saved there as
# sway.png, and as sway-background-gameover.png and sway-back-gameover.png with the game over
# behind the other client and after the game was focused again.
set -uo pipefail

if (($# != 1)); then
  echo "usage: $0 GAME" >&2
  exit 2
fi
game=$(realpath "$1")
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
    cp "$here/../support/virtual_display.sh" "$here/../support/screen_board.sh" "$stage/tests/support/"
    cp "$game" "$stage/fallorix"
    chmod -R a+rX "$stage"
    game=$stage/fallorix here=$stage/tests/desktops
  fi
  shots=''
  if [[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]]; then
    shots=$(mktemp -d)
    chown "$kUser" "$shots"
  fi
  FALLORIX_DESKTOP_SHOTS=$shots runuser -u "$kUser" -- env -i PATH="$PATH" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    FALLORIX_DESKTOP_SHOTS="$shots" FALLORIX_DESKTOP_CLOSES="$kCloses" \
    FALLORIX_CLOSE_BOUND_MS="${FALLORIX_CLOSE_BOUND_MS:-1000}" "$here/sway.sh" "$game"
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
  "$here/../e2e/scenario.sh" "$game" || fail "the scenario failed under sway"
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && mv "$FALLORIX_DESKTOP_SHOTS/gameover.png" "$FALLORIX_DESKTOP_SHOTS/sway.png" &&
  mv "$FALLORIX_DESKTOP_SHOTS/request-fullscreen.png" "$FALLORIX_DESKTOP_SHOTS/sway-request-fullscreen.png" &&
  rm -f "$FALLORIX_DESKTOP_SHOTS"/{start,mid}.png

# The game's window, "id x y" of its client area; empty while there is none.
GameWindow() {
  swaymsg -t get_tree -r | jq -r '.. | objects | select(.pid? and .name == "Windows Fallorix") |
    "\(.id) \(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y)"' | head -n1
}
WaitGameWindow() {
  local t0
  t0=$(now)
  until [[ -n $(GameWindow) ]]; do
    (($(elapsed_ms "$t0") < 10000)) || fail "no game window within 10 s"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
    sleep 0.05
  done
  read -r id x y <<<"$(GameWindow)"
}
# The number of colours inside the board panel: one while the board is empty.
BoardColours() {
  local id x y
  read -r id x y <<<"$(GameWindow)"
  grim -g "$((x + 24)),$((y + 19)) 134x202" -t ppm - | tail -c $((134 * 202 * 3)) |
    od -An -v -tx1 -w3 | sort -u | wc -l
}
# Closes the game's window as sway's kill does, and wants the program gone within the bound;
# a failure's message starts with $1.
CloseGame() {
  swaymsg "[con_id=$id] kill" >/dev/null
  WaitClosed "$game_pid" || fail "${1:-}the program did not end within $kCloseBoundMs ms of its window being closed: $closedLate"
  game_pid=''
}
# Ends the other client that held the focus.
StopOther() {
  kill "$thief_pid" 2>/dev/null
  wait "$thief_pid" 2>/dev/null
  thief_pid=''
}
# Waits up to 3 s for the board to show a piece, and fails with the message $1 if it does not.
WaitPiece() {
  local t0
  t0=$(now)
  until (($(BoardColours) > 1)); do
    (($(elapsed_ms "$t0") < 3000)) || fail "$1"
    sleep 0.05
  done
}

# --- A game that ends behind another window leaves it the focus -----------------------------------
# The pile is dropped to row 8, another client (weston-flower) takes the focus, and the game ends
# at its own pace behind it: the focus must stay with that client. Focused again, the game shows
# its box with the focus, and Enter starts a new game.
# The board as 150 characters, '#' for a drawn cell, from the panel of the game's window.
Board() {
  local id x y
  read -r id x y <<<"$(GameWindow)"
  grim -g "$((x + kPanelX)),$((y + kPanelY)) ${kPanelW}x$kPanelH" -t ppm - |
    tail -c $((kPanelW * kPanelH * 3)) | MarkedCellsOfPanel
}
Focused() { swaymsg -t get_tree -r | jq -r '.. | objects | select(.pid? and .focused) | "\(.id) \(.name)"'; }
TitledCount() { swaymsg -t get_tree -r | jq '[.. | objects | select(.pid? and .name == "Windows Fallorix")] | length'; }
# The same key map for every wtype, as the scenario has it.
kWtypeKeymap=(-p Pause -p Left -p Up -p Right -p Down -p Return)
# A game that ends before its window is behind another does not count: up to three games.
for _ in 1 2 3; do
  "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
  WaitGameWindow
  t0=$(now)
  until board=$(Board) && [[ ${board:80:10} == *'#'* ]]; do
    (($(elapsed_ms "$t0") < 40000)) ||
      fail "the pile did not reach row 8 within 40 s; $(TitledCount) window(s), the board:
$(fold -w 10 <<<"$board")"
    ((${#board} == 150)) || fail "could not read the board"
    # A busy desktop can hand the game a burst's presses late and all at once, and a game can
    # end on them with its box over the board before its pile is seen at row 8.
    if (($(TitledCount) > 1)); then
      log "the game ended before its pile was seen at row 8: the next game"
      kill "$game_pid" 2>/dev/null
      wait "$game_pid" 2>/dev/null
      game_pid=''
      continue 2
    fi
    # Each burst goes to the game's window, focused again in case a new window took the keys.
    swaymsg "[con_id=$id] focus" >/dev/null
    # shellcheck disable=SC2046
    wtype "${kWtypeKeymap[@]}" $(printf -- '-k Down -s 30 %.0s' $(seq 15)) -s 100
  done
  weston-flower >/dev/null 2>&1 &
  thief_pid=$!
  t0=$(now)
  until [[ -n $(Focused) && $(Focused) != *"Windows Fallorix"* ]]; do
    (($(elapsed_ms "$t0") < 10000)) || fail "the other window did not take the focus"
    sleep 0.05
  done
  thief=$(Focused)
  (($(TitledCount) == 1)) && break
  log "the game ended before the other window took the focus: the next game"
  kill "$thief_pid" "$game_pid" 2>/dev/null
  wait "$thief_pid" "$game_pid" 2>/dev/null
  thief_pid='' game_pid=''
done
[[ -n $game_pid ]] || fail "three games ended before their window was behind another"
# The game is over once the pile reaches the top and the board holds still for two seconds, the
# fall being off while the box is up; sway maps the box only once the game is focused again.
t0=$(now) still=$(now) last=''
until [[ ${last:0:10} == *'#'* ]] && (($(elapsed_ms "$still") > 2000)); do
  (($(elapsed_ms "$t0") < 60000)) || fail "the game did not end within 60 s of the other window taking the focus"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during play"
  board=$(Board)
  [[ $board == "$last" ]] || still=$(now)
  last=$board
  sleep 0.1
done
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && grim "$FALLORIX_DESKTOP_SHOTS/sway-background-gameover.png"
[[ $(Focused) == "$thief" ]] || fail "the box took the focus from the other window: $(Focused) has it"
log "the game ended behind another window, which kept the focus and saw no box"
swaymsg "[con_id=$id] focus" >/dev/null
t0=$(now)
until read -r fid fname <<<"$(Focused)" && [[ $fname == "Windows Fallorix" && $fid != "$id" ]]; do
  (($(elapsed_ms "$t0") < 3000)) || fail "focused again, the game did not give the focus to its box: $(Focused) has it"
  sleep 0.05
done
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && grim "$FALLORIX_DESKTOP_SHOTS/sway-back-gameover.png"
wtype "${kWtypeKeymap[@]}" -k Return -s 100
t0=$(now)
until (($(TitledCount) == 1)) && (($(BoardColours) > 1)) && board=$(Board) && [[ ${board:40:110} != *'#'* ]]; do
  (($(elapsed_ms "$t0") < 3000)) || fail "Enter on the box did not start a new game"
  sleep 0.05
done
log "focused again, the game gave the focus to its box, and Enter started a new game"
CloseGame
StopOther

# --- A minimised start waits for the player ------------------------------------------------------
# sway shows the window anyway; told not to focus it, and with another window on the workspace
# to keep the focus, it leaves the window as a player who has not yet turned to it would.
swaymsg 'no_focus [title="^Windows Fallorix$"]' >/dev/null
weston-flower >/dev/null 2>&1 &
thief_pid=$!
t0=$(now)
until swaymsg -t get_tree -r | jq -e '.. | objects | select(.pid? and .focused and .name != "Windows Fallorix")' >/dev/null; do
  (($(elapsed_ms "$t0") < 10000)) || fail "the other window did not take the focus"
  sleep 0.05
done
"$game" --minimized >"$work/game.log" 2>&1 &
game_pid=$!
WaitGameWindow
sleep 1.5
colours=$(BoardColours)
((colours == 1)) || {
  [[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && grim "$FALLORIX_DESKTOP_SHOTS/sway-failure.png"
  fail "started minimised and never focused, the game began anyway ($colours colours on the board; $(swaymsg -t get_tree -r | jq -c '[.. | objects | select(.pid?) | {name, focused}]'))"
}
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
# The colour of one pixel of the output, and the number of colours in a rectangle of it.
Pixel() { grim -g "$1,$2 1x1" -t ppm - | tail -c 3 | od -An -tx1 | tr -d ' \n'; }
Colours() { grim -g "$1,$2 ${3}x$4" -t ppm - | tail -c $(($3 * $4 * 3)) | od -An -v -tx1 -w3 | sort -u | wc -l; }
Covered() {
  [[ $(Pixel 0 0) == "$face" && $(Pixel $((kOutputW - 1)) $((kOutputH - 1))) == "$face" ]] &&
    (($(BoardColours) > 1 && $(Colours 0 $((kOutputH - 13)) "$kOutputW" 13) > 1))
}
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
WaitGameWindow
# The window's colour, once the window shows its first piece.
WaitPiece "the game shows no piece"
read -r id x y <<<"$(GameWindow)"
face=$(Pixel $((x + 2)) $((y + 2)))
swaymsg "[con_id=$id] fullscreen enable" >/dev/null
t0=$(now)
until Covered; do
  if (($(elapsed_ms "$t0") > 3000)); then
    [[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && grim "$FALLORIX_DESKTOP_SHOTS/sway-failure.png"
    fail "full screen, the window does not cover the ${kOutputW}x$kOutputH output with the board at its top left and the credit line at its bottom (the window's colour is $face, the output's corners $(Pixel 0 0) and $(Pixel $((kOutputW - 1)) $((kOutputH - 1))))"
  fi
  sleep 0.1
done
[[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]] && grim "$FALLORIX_DESKTOP_SHOTS/sway-fullscreen.png"
swaymsg "[con_id=$id] fullscreen disable" >/dev/null
t0=$(now)
until [[ $(swaymsg -t get_tree -r | jq -r ".. | objects | select(.id? == $id) | \"\(.window_rect.width)x\(.window_rect.height)\"") == 184x244 &&
  $(Pixel 0 0) != "$face" ]]; do
  (($(elapsed_ms "$t0") < 3000)) || fail "out of full screen, the window is not back at 184x244: sway has it at $(swaymsg -t get_tree -r | jq -c ".. | objects | select(.id? == $id) | .window_rect")"
  sleep 0.1
done
read -r id x y <<<"$(GameWindow)"
(($(Colours "$x" $((y + 244 - 13)) 184 13) > 1)) || fail "out of full screen, the credit line is not at the bottom of the window"
# Fixed again, the window keeps its size when sway makes its frame larger: no more of the output
# than 184 x 244 pixels is in the window's colour.
swaymsg "[con_id=$id] resize set 400 400" >/dev/null
sleep 0.5
faced=$(grim -t ppm - | tail -c $((kOutputW * kOutputH * 3)) | od -An -v -tx1 -w3 | tr -d ' ' | grep -cx "$face")
((faced <= 184 * 244)) || fail "out of full screen, the window's size is not fixed: a larger frame made $faced pixels the window's colour"
CloseGame
log "full screen covered the output, and undone the window had its fixed size"
log "passed"
