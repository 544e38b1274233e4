#!/usr/bin/env bash
# Checks the screen readers of the window soak and the scenario on pictures of the board panel as
# the game paints them:
#   screen_board_test.sh PANEL_PICTURE
# Full and chequered boards put a button and a plain cell on every place of the board, each
# beside cells of the other kind.
set -uo pipefail
(($# == 1)) || { echo "usage: $0 PANEL_PICTURE" >&2; exit 2; }
picture=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=screen_board.sh
source "$(dirname "$0")/screen_board.sh"

full=$(printf '#%.0s' {1..150})
empty=$(printf '.%.0s' {1..150})
chequered='' inverse=''
for ((i = 0; i < 150; i++)); do
  if (((i / 10 + i % 10) % 2)); then chequered+='#' inverse+='.'; else chequered+='.' inverse+='#'; fi
done

failed=0
# Check READER PICTURE WANT: READER reads the picture in the file PICTURE as the board WANT.
Check() {
  local got
  got=$("$1" <"$2")
  if [[ $got != "$3" ]]; then
    echo "screen_board_test: FAILED: $1 read the board on the left as the one on the right:" >&2
    paste <(Picture "$3") <(Picture "$got") >&2
    failed=1
  fi
}
Paint() { "$picture" "$1" >"$2" || { echo "screen_board_test: $picture failed" >&2; exit 1; }; }

for want in "$full" "$empty" "$chequered" "$inverse"; do
  Paint "$want" "$work/panel.rgb"
  Check BoardOfPanel "$work/panel.rgb" "$want"
  Check MarkedCellsOfPanel "$work/panel.rgb" "$want"
done

# A screenshot caught while the window is being brought up to date: the top left cell of a full
# board with its left half, lit edges and all, still the panel's background.
Paint "$full" "$work/panel.rgb"
bg=$(od -An -v -tx1 -j $(((107 * kPanelW + 141) * 3)) -N 3 "$work/panel.rgb" | tr -d ' \n')
bgPixel=$(printf '\\x%s' "${bg:0:2}" "${bg:2:2}" "${bg:4:2}")
for ((y = 2; y <= 14; y++)); do
  for ((x = 2; x <= 8; x++)); do printf '%b' "$bgPixel"; done |
    dd of="$work/panel.rgb" bs=1 seek=$(((y * kPanelW + 2) * 3)) conv=notrunc status=none
done
Check BoardOfPanel "$work/panel.rgb" "?${full:1}"
Check MarkedCellsOfPanel "$work/panel.rgb" "$full"
((failed == 0)) && echo "screen_board_test: passed"
exit "$failed"
