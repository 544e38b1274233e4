#include "game.h"

#include <cassert>

#include "texts.h"

namespace fallorix {

void Game::StartFirstGame() {
  if (started_) return;
  NewGame();
}

void Game::NewGame() {
  started_ = true;
  awaitsDismissal_ = false;
  random_->Randomize();
  state_.Score = 0;
  window_->SetScoreCaption(ScoreCaption(state_.Score));
  fallTimer_.SetEnabled(false);
  state_.Board.fill(0);
  state_.CurShape.reset();
  NextPiece();
  fallTimer_.SetInterval(kFallInterval);
  fallTimer_.SetEnabled(true);
}

void Game::NextPiece() {
  GameState& s = state_;
  // Ends a soft drop; at 800 already, the running countdown goes on.
  fallTimer_.SetInterval(kFallInterval);

  if (s.CurShape) {
    ForEachPieceCell(*s.CurShape, s.CurRot, s.CurCol, s.CurRow, [&](int col, int row) {
      assert(GameState::OnBoard(col, row));
      s.Cell(col, row) = 1;
    });
  }

  random_->Randomize();
  const int shape = random_->Random(kShapeCount);
  s.CurRot = random_->Random(kRotationCount);
  assert(shape >= 0 && shape < kShapeCount);
  assert(s.CurRot >= 0 && s.CurRot < kRotationCount);
  s.CurShape = ShapeAt(shape);
  s.CurCol = kStartCol;
  s.CurRow = -FirstFilledRow(*s.CurShape, s.CurRot);

  // Row 0 is never examined where it stands; a full top row is cleared only after a clearing
  // below has moved it down.
  int r = kBoardRows - 1;
  while (r != 0) {
    bool full = true;
    for (int c = 0; c < kBoardCols; ++c) {
      if (s.Cell(c, r) == 0) {
        full = false;
        break;
      }
    }
    if (!full) {
      --r;
      continue;
    }
    s.Score += kRowPoints;
    window_->SetScoreCaption(ScoreCaption(s.Score));
    ClearRow(r);
    for (int n = r - 1; n >= 0; --n) {
      for (int c = 0; c < kBoardCols; ++c) s.Cell(c, n + 1) = s.Cell(c, n);
    }
    ClearRow(0);
  }

  window_->Redraw();
}

void Game::ClearRow(int row) {
  assert(row >= 0 && row < kBoardRows);
  for (int c = 0; c < kBoardCols; ++c) state_.Cell(c, row) = 0;
}

bool Game::PieceHasLanded() const {
  const GameState& s = state_;
  // The bottom row comes first: below it there is no board cell to read.
  if (s.CurRow + LastFilledRow(*s.CurShape, s.CurRot) == kBoardRows - 1) return true;
  bool landed = false;
  ForEachPieceCell(*s.CurShape, s.CurRot, s.CurCol, s.CurRow, [&](int col, int row) {
    if (s.Cell(col, row + 1) != 0) landed = true;
  });
  return landed;
}

bool Game::PieceCoversSettled() const {
  const GameState& s = state_;
  bool covers = false;
  ForEachPieceCell(*s.CurShape, s.CurRot, s.CurCol, s.CurRow, [&](int col, int row) {
    if (s.Cell(col, row) != 0) covers = true;
  });
  return covers;
}

void Game::Tick() {
  // A tick that was already on its way when the timer stopped, or one that arrives while the
  // game-over box is up, is not the fall timer's; nor can one before the first game touch the
  // missing piece.
  if (awaitsDismissal_ || !fallTimer_.Enabled() || !state_.CurShape) return;
  if (PieceHasLanded()) {
    NextPiece();
  } else {
    ++state_.CurRow;
  }
  window_->Redraw();

  // Only a freshly drawn piece can cover settled cells: every move and turn is tested first.
  if (PieceCoversSettled()) {
    fallTimer_.SetEnabled(false);
    awaitsDismissal_ = true;
    window_->ShowMessage(GameOverText(state_.Score));
  }
}

void Game::MessageDismissed() {
  if (!awaitsDismissal_) return;
  NewGame();
}

// The player's commands.

void Game::KeyDown(Key key) {
  GameState& s = state_;
  // Before the first game starts there is no piece to command, and while the game-over box is up
  // the keyboard is the box's: the keys are ignored then.
  if (!s.CurShape || awaitsDismissal_) return;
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
    blocked = s.CurCol + FirstFilledCol(*s.CurShape, s.CurRot) == 0;
  } else {
    blocked = s.CurCol + LastFilledCol(*s.CurShape, s.CurRot) == kBoardCols - 1;
  }
  if (!blocked) {
    ForEachPieceCell(*s.CurShape, s.CurRot, s.CurCol, s.CurRow, [&](int col, int row) {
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
  ForEachPieceCell(*s.CurShape, candidate, s.CurCol, s.CurRow, [&](int col, int row) {
    if (!GameState::OnBoard(col, row) || s.Cell(col, row) != 0) blocked = true;
  });
  if (!blocked) s.CurRot = candidate;
  window_->Redraw();
}

}  // namespace fallorix
