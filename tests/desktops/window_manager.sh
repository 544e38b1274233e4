#!/usr/bin/env bash
# The game under a real X11 window manager: window_manager.sh WM GAME TESTBED
#   WM: openbox, icewm, fluxbox; TESTBED is the game's test build, which plays a scripted game
# Starts a virtual display of its own and the window manager in its stock setup, plays the e2e
# scenario there (the game-over box centred, focused and a dialog of the game's window, and a game
# that ends minimised behind an editor leaving the focus and the keys there), turns back to a game
# that ended behind the editor in each way the desktop offers (turning_back.sh), makes the
# window manager's maximise and full-screen requests, then closes the window with the window
# manager's close and wants the program gone within a second.
# With FALLORIX_DESKTOP_SHOTS set to a folder, the screen with the game-over box is saved there
# as WM.png, and as WM-background-gameover.png and WM-back-gameover.png with the box in the
# background and after the player came back, and WM-minimised-gameover.png after a game that
# ended in the instant its window was minimised.
set -uo pipefail

if (($# != 3)); then
  echo "usage: $0 WM GAME TESTBED" >&2
  exit 2
fi
wm=$1 game=$2 testbed=$3
case $wm in
  openbox) wm_cmd=(openbox --sm-disable) ;;
  icewm) wm_cmd=(icewm) ;;
  fluxbox) wm_cmd=(fluxbox) ;;
  *) echo "window_manager: unknown window manager '$wm'" >&2; exit 2 ;;
esac
for tool in Xvfb "$wm" xdotool xprop wmctrl xedit; do
  command -v "$tool" >/dev/null || { echo "window_manager: '$tool' is missing" >&2; exit 2; }
done

here=$(cd "$(dirname "$0")" && pwd)
# In the sanitizer build a clean close runs the leak check, which knows the system's own leaks.
export LSAN_OPTIONS="suppressions=$here/../soak/system_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Qt 6.5 and later ask the desktop portal at start-up whether it can pick colours, and free the
# question only once the answer has come: a game closed before then leaves it behind, a leak of
# Qt's own that the check would blame on the game. No portal runs here, so Qt is told not to ask.
export QT_NO_XDG_DESKTOP_PORTAL=1
work=$(mktemp -d)
xvfb_pid='' wm_pid='' game_pid=''
# shellcheck source=../support/virtual_display.sh
source "$here/../support/virtual_display.sh"
cleanup() {
  for pid in $game_pid $wm_pid; do kill -KILL "$pid" 2>/dev/null; done
  for pid in $game_pid $wm_pid; do wait "$pid" 2>/dev/null; done
  KillDisplay
  rm -rf "$work"
}
trap cleanup EXIT
log() { echo "window_manager($wm): $*"; }
fail() {
  echo "window_manager($wm): FAILED: $*" >&2
  [[ -s $work/game.log ]] && { echo "the game's output:" >&2; sed 's/^/  | /' "$work/game.log" >&2; }
  exit 1
}

# The window managers keep their settings in the home folder: a scratch one leaves the user's alone.
export HOME=$work
# fluxbox's stock style has a wallpaper, which fbsetbg puts up through ImageMagick's `display` on a
# virtual display while the game starts, and fails with a message window: no wallpaper.
if [[ $wm == fluxbox ]]; then
  mkdir -p "$HOME/.fluxbox"
  echo 'background: none' >"$HOME/.fluxbox/overlay"
fi
StartDisplay || exit 1
"${wm_cmd[@]}" >"$work/wm.log" 2>&1 &
wm_pid=$!
t0=$(now)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  (($(elapsed_ms "$t0") < 10000)) || fail "$wm did not start: $(cat "$work/wm.log")"
  sleep 0.05
done
# Give the window manager a moment to put up its panels, which change the work area.
sleep 0.5
log "$wm runs on $DISPLAY"

requests="fullscreen maximize title-double-click"
[[ $wm == icewm ]] && requests+=" alt+F11"
shots=''
if [[ -n ${FALLORIX_DESKTOP_SHOTS:-} ]]; then
  shots=$work/shots
  mkdir -p "$shots"
fi
FALLORIX_E2E_DESKTOP=x11 FALLORIX_E2E_REQUESTS=$requests FALLORIX_E2E_SHOTS=$shots \
  "$here/../e2e/scenario.sh" "$testbed" || {
  [[ -s $shots/failure.png ]] && cp "$shots/failure.png" "$FALLORIX_DESKTOP_SHOTS/$wm-failure.png"
  fail "the scenario failed under $wm"
}
if [[ -n $shots ]]; then
  cp "$shots/gameover.png" "$FALLORIX_DESKTOP_SHOTS/$wm.png"
  cp "$shots/background-gameover.png" "$FALLORIX_DESKTOP_SHOTS/$wm-background-gameover.png"
  cp "$shots/back-gameover.png" "$FALLORIX_DESKTOP_SHOTS/$wm-back-gameover.png"
  cp "$shots/minimised-gameover.png" "$FALLORIX_DESKTOP_SHOTS/$wm-minimised-gameover.png"
  for shot in "$shots"/request-*.png; do cp "$shot" "$FALLORIX_DESKTOP_SHOTS/$wm-${shot##*/}"; done
fi

"$here/turning_back.sh" "$wm" "$testbed" || fail "turning back to a game over failed under $wm"

# The window manager's close ends the program at once.
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
WaitWindow "$game_pid" 30000 || fail "no game window"
sleep 0.5
wmctrl -i -c "$win"
WaitClosed "$game_pid" || fail "the program did not end within $kCloseBoundMs ms of its window being closed: $closedLate"
game_pid=''
((rc == 0)) || fail "closing the window ended the program with code $rc"
log "passed"
