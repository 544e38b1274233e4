#include "game.h"
#include "keys.h"

namespace fallorix {

void Game::FormKeyDown(std::uint16_t& Key) {
  GameState& s = state_;
  // Before the first game starts there is no piece to command; the keys are ignored then.
  if (s.CurShape == kNoShape) return;
  switch (Key) {
    case vk::Pause:
      tmr.SetEnabled(!tmr.Enabled());
      break;
    case vk::Left:
      --s.ShiftDir;
      break;
    case vk::Up:
      RotatePiece();
      break;
    case vk::Right:
      ++s.ShiftDir;
      break;
    case vk::Down:
      tmr.SetInterval(kSoftDropInterval);
      break;
    default:
      break;
  }
  // One column per key event, whatever was pending.
  if (s.ShiftDir < -1) s.ShiftDir = -1;
  if (s.ShiftDir > 1) s.ShiftDir = 1;
  if (s.ShiftDir != 0) ShiftPiece();
  s.ShiftDir = 0;
}

void Game::ShiftPiece() {
  GameState& s = state_;
  bool blocked = false;
  // The wall comes first: at the wall the neighbour lies outside the board.
  if (s.ShiftDir < 0) {
    blocked = s.CurCol + FirstFilledCol(s.CurShape, s.CurRot) == 0;
  } else {
    blocked = s.CurCol + LastFilledCol(s.CurShape, s.CurRot) == kBoardCols - 1;
  }
  if (!blocked) {
    ForEachPieceCell(s.CurShape, s.CurRot, s.CurCol, s.CurRow, [&](int col, int row) {
      if (s.Cell(col + s.ShiftDir, row) != 0) blocked = true;
    });
  }
  if (!blocked) s.CurCol += s.ShiftDir;
  window_->Redraw();
}

void Game::RotatePiece() {
  GameState& s = state_;
  const int candidate = (s.CurRot + 1) % kRotationCount;
  bool blocked = false;
  // Bounds before the board; the position never changes, so there is no nudging off walls.
  ForEachPieceCell(s.CurShape, candidate, s.CurCol, s.CurRow, [&](int col, int row) {
    if (!GameState::OnBoard(col, row) || s.Cell(col, row) != 0) blocked = true;
  });
  if (!blocked) s.CurRot = candidate;
  window_->Redraw();
}

}  // namespace fallorix
