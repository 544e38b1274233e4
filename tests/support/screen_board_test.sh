#!/usr/bin/env bash
# Checks the window soak's screen reader on pictures of the board panel as the game paints them:
#   screen_board_test.sh PANEL_PICTURE
# Full and chequered boards put a button and a plain cell on every place of the board, each
# beside cells of the other kind.
set -uo pipefail
(($# == 1)) || { echo "usage: $0 PANEL_PICTURE" >&2; exit 2; }
picture=$1
# shellcheck source=screen_board.sh
source "$(dirname "$0")/screen_board.sh"

full=$(printf '#%.0s' {1..150})
empty=$(printf '.%.0s' {1..150})
chequered='' inverse=''
for ((i = 0; i < 150; i++)); do
  if (((i / 10 + i % 10) % 2)); then chequered+='#' inverse+='.'; else chequered+='.' inverse+='#'; fi
done

failed=0
for want in "$full" "$empty" "$chequered" "$inverse"; do
  got=$("$picture" "$want" | BoardOfPanel)
  if [[ $got != "$want" ]]; then
    echo "screen_board_test: FAILED: painted, then read as:" >&2
    paste <(Picture "$want") <(Picture "$got") >&2
    failed=1
  fi
done
((failed == 0)) && echo "screen_board_test: passed"
exit "$failed"
