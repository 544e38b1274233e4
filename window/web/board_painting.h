#pragma once

#include "board_pixels.h"
#include "game_state.h"

namespace fallorix::web {

// Paints the board view of `state` into the panel's pixels, over the frame the panel last
// painted, and puts the panel on the page's canvas.
void ShowBoard(board_pixels::Panel& panel, const GameState& state);

}  // namespace fallorix::web
