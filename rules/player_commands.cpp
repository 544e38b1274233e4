#include <cassert>

#include "game.h"

namespace fallorix {

void Game::KeyDown(Key key) {
  GameState& s = state_;
  // Before the first game starts there is no piece to command; the keys are ignored then.
  if (s.CurShape == kNoShape) return;
  switch (key) {
    case Key::Pause:
      fallTimer_.SetEnabled(!fallTimer_.Enabled());
      break;
    case Key::Left:
      ShiftPiece(-1);
      break;
    case Key::Up:
      RotatePiece();
      break;
    case Key::Right:
      ShiftPiece(+1);
      break;
    case Key::Down:
      fallTimer_.SetInterval(kSoftDropInterval);
      break;
  }
}

void Game::ShiftPiece(int dir) {
  GameState& s = state_;
  assert(dir == -1 || dir == 1);
  bool blocked = false;
  // The wall comes first: at the wall the neighbour lies outside the board.
  if (dir < 0) {
    blocked = s.CurCol + FirstFilledCol(s.CurShape, s.CurRot) == 0;
  } else {
    blocked = s.CurCol + LastFilledCol(s.CurShape, s.CurRot) == kBoardCols - 1;
  }
  if (!blocked) {
    ForEachPieceCell(s.CurShape, s.CurRot, s.CurCol, s.CurRow, [&](int col, int row) {
      if (s.Cell(col + dir, row) != 0) blocked = true;
    });
  }
  if (!blocked) s.CurCol += dir;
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
