#pragma once

#include "game_state.h"

namespace fallorix::testing {

// The brute-force answer to where a piece may stand, independent of how the rules decide it:
// the box fits at (col, row) when every filled cell lies on the board and on an empty cell.
inline bool Fits(const GameState& board, Shape shape, int rotation, int col, int row) {
  bool fits = true;
  ForEachPieceCell(shape, rotation, col, row, [&](int c, int r) {
    if (!GameState::OnBoard(c, r) || board.Cell(c, r) != 0) fits = false;
  });
  return fits;
}

}  // namespace fallorix::testing
