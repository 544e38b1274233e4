/*
 * Chooses each event of a seeded play from the checked game's current state, which it reads but
 * never changes. A burst in progress goes first, then an open game-over box, then a stopped fall
 * timer; otherwise the event is noise or one step toward a target. That target is picked once per
 * piece, by scoring a straight drop at each rotation and column that fits, and kept between calls.
 */
#include "random_play.h"

#include <array>

#include "game_state.h"
#include "keys.h"
#include "placement_oracle.h"

namespace fallorix::soak {
namespace {

using invariants::Event;

using testing::Fits;

// How good a resting place is: deep, with full rows, and with few empty cells shut in below. Only
// the rows and columns the piece touches can change, so only they are looked at.
int Worth(const GameState& s, int rotation, int col, int row) {
  GameState after = s;
  int depth = 0;
  std::array<bool, kBoardRows> rows{};
  std::array<bool, kBoardCols> cols{};
  ForEachPieceCell(*s.CurShape, rotation, col, row, [&](int c, int r) {
    after.Cell(c, r) = 1;
    depth += r;
    rows[r] = true;
    cols[c] = true;
  });
  int full = 0;
  for (int r = 0; r < kBoardRows; ++r) {
    if (!rows[r]) continue;
    bool rowFull = true;
    for (int c = 0; c < kBoardCols; ++c) rowFull = rowFull && after.Cell(c, r) != 0;
    full += rowFull ? 1 : 0;
  }
  // Full rows are still in place here, and gaps already in a touched column count as well as new
  // ones.
  int holes = 0;
  for (int c = 0; c < kBoardCols; ++c) {
    if (!cols[c]) continue;
    bool roof = false;
    for (int r = 0; r < kBoardRows; ++r) {
      if (after.Cell(c, r) != 0) {
        roof = true;
      } else if (roof) {
        ++holes;
      }
    }
  }
  // A square in rows 13 and 14 has depth 54; filling one row over one hole makes it 100 + 54 - 8 =
  // 146.
  return 100 * full + depth - 8 * holes;
}

}  // namespace

std::optional<Event> RandomPlay::Next() {
  if (left_ == 0) return std::nullopt;
  --left_;
  if (burst_ > 0) {
    // A held key repeats every 30 ms or so.
    --burst_;
    // burst_ starts even, so waits and keys alternate and end on a key: 4 gives wait, key, wait,
    // key.
    return burst_ % 2 == 1 ? Event::Wait(25 + Roll(10)) : burstEvent_;
  }
  if (game_->CurrentGame().AwaitsDismissal()) return Roll(3) == 0 ? Event::Dismiss() : Noise();
  if (!game_->CurrentGame().Timer().Enabled() && Roll(2) == 0) return Event::Key(Key::Pause);
  return Roll(4) == 0 ? Noise() : Aimed();
}

Event RandomPlay::Noise() {
  static constexpr std::array<Key, 5> kKeys{Key::Pause, Key::Left, Key::Up, Key::Right, Key::Down};
  const int roll = Roll(100);
  if (roll < 35) return Event::Tick();
  if (roll < 45) return Event::Wait(1 + Roll(800));
  if (roll < 70) return Event::Key(kKeys[Roll(kKeys.size())]);
  if (roll < 85) return Event::Key(invariants::NoKey(rng_.Next()));
  if (roll < 90) return Event::Dismiss();
  // Index 0 is skipped so that a burst never repeats Pause.
  burstEvent_ = Event::Key(kKeys[1 + Roll(kKeys.size() - 1)]);
  burst_ = 2 * Roll(24);
  return burstEvent_;
}

Event RandomPlay::Aimed() {
  if (game_->Stats().pieces != aimedAtPiece_) Aim();
  const GameState& s = game_->CurrentGame().State();
  // The limit keeps a blocked turn from being pressed forever.
  if (s.CurRot != targetRot_ && turnsTried_ < kRotationCount) {
    ++turnsTried_;
    return Event::Key(Key::Up);
  }
  if (s.CurCol < targetCol_) return Event::Key(Key::Right);
  if (s.CurCol > targetCol_) return Event::Key(Key::Left);
  const int roll = Roll(8);
  if (roll < 2) return Event::Key(Key::Down);
  if (roll < 4) return Event::Wait(1 + Roll(100));
  return Event::Tick();
}

void RandomPlay::Aim() {
  aimedAtPiece_ = game_->Stats().pieces;
  turnsTried_ = 0;
  const GameState& s = game_->CurrentGame().State();
  int best = -1'000'000;
  int ties = 0;
  for (int rotation = 0; rotation < kRotationCount; ++rotation) {
    // A piece's box may start left of the board: a vertical bar in column 0 has col -1.
    for (int col = -1; col < kBoardCols; ++col) {
      if (!Fits(s, *s.CurShape, rotation, col, s.CurRow + 1)) continue;
      int row = s.CurRow + 1;
      while (Fits(s, *s.CurShape, rotation, col, row + 1)) ++row;
      const int worth = Worth(s, rotation, col, row);
      // Equal places are chosen between evenly, one at a time.
      if (worth > best) {
        best = worth;
        // The k-th equal place replaces the choice with chance 1/k, so three ties get 1/3 each.
        ties = 1;
      } else if (worth < best || Roll(++ties) != 0) {
        continue;
      }
      targetRot_ = rotation;
      targetCol_ = col;
    }
  }
  // Nothing fits a row lower, so the piece stays on course where it is.
  if (ties == 0) {
    targetRot_ = s.CurRot;
    targetCol_ = s.CurCol;
  }
}

}  // namespace fallorix::soak
