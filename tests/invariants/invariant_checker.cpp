/*
 * Works out independently what each event should do to the game and reports the first difference.
 * Before copies the state and timer ahead of the event, AtGameOver inspects the finished game
 * while its box is opening, and After compares the result with an expectation built from the copy.
 * Alongside, paused_, interval_ and rows_ model the pause, the fall speed and the rows cleared in
 * the current game. They are updated from the events, not read from the game, and CheckAlways and
 * CheckCountdown hold the timer, score and window against them.
 */
#include "invariant_checker.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "board_picture.h"
#include "expected_play.h"
#include "keys.h"
#include "placement_oracle.h"

namespace fallorix::invariants {
namespace {

using Board = decltype(GameState::Board);

using testing::Fits;

// Needs a piece in the state, as CurShape is dereferenced unchecked.
bool CanFall(const GameState& s) {
  return Fits(s, *s.CurShape, s.CurRot, s.CurCol, s.CurRow + 1);
}

bool RowFull(const GameState& s, int row) {
  for (int c = 0; c < kBoardCols; ++c) {
    if (s.Cell(c, row) == 0) return false;
  }
  return true;
}

// The board a settle must leave: the piece's cells added, every full row taken out and the rows
// above dropped onto what stays. A full top row goes only when a lower row goes too, because the
// clearing reaches the top row only after a clearing below has moved it down.
Board Settled(const GameState& before, int* removed) {
  // Works on a copy, because before is still needed for the failure report. The piece must lie on
  // the board, as Cell does no bounds check.
  GameState merged = before;
  ForEachPieceCell(*before.CurShape, before.CurRot, before.CurCol, before.CurRow,
                   [&](int c, int r) { merged.Cell(c, r) = 1; });
  std::array<bool, kBoardRows> gone{};
  *removed = 0;
  // Row 0 is left out here and decided below, once it is known whether a lower row goes.
  for (int r = 1; r < kBoardRows; ++r) {
    gone[r] = RowFull(merged, r);
    if (gone[r]) ++*removed;
  }
  if (*removed > 0 && RowFull(merged, 0)) {
    gone[0] = true;
    ++*removed;
  }
  GameState out;
  // Copies the staying rows from the bottom up, with `to` as the next free row. If rows 12 and 14
  // go, row 13 lands in 14, row 11 in 13 and row 0 in 2; rows 0 and 1 keep the zeros that out
  // began with.
  int to = kBoardRows - 1;
  for (int r = kBoardRows - 1; r >= 0; --r) {
    if (gone[r]) continue;
    for (int c = 0; c < kBoardCols; ++c) out.Cell(c, to) = merged.Cell(c, r);
    --to;
  }
  return out.Board;
}

// Score is left out because it appears in the caption, which is checked separately.
bool SamePicture(const GameState& a, const GameState& b) {
  return a.Board == b.Board && a.CurShape == b.CurShape && a.CurRot == b.CurRot &&
         a.CurCol == b.CurCol && a.CurRow == b.CurRow;
}

std::string Fields(const GameState& s) {
  std::ostringstream out;
  // The -1 stands for no piece.
  out << "shape " << (s.CurShape ? IndexOf(*s.CurShape) : -1) << " rot " << s.CurRot << " col "
      << s.CurCol << " row " << s.CurRow << " score " << s.Score;
  return out.str();
}

// The box's text with its line break made visible.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\n') {
      out += "\\n";
    } else {
      out += ch;
    }
  }
  return out;
}

// The fields are printed from the untouched state, so a bad shape or rotation still shows as a
// number when the picture leaves the piece out.
std::string Show(const GameState& s) {
  GameState shown = s;
  // A piece outside the catalogue cannot be drawn; show the board alone then.
  if (!shown.CurShape || IndexOf(*shown.CurShape) >= kShapeCount || shown.CurRot < 0 ||
      shown.CurRot >= kRotationCount) {
    shown.CurShape.reset();
  }
  return testing::Picture(shown) + Fields(s) + "\n";
}

}  // namespace

void InvariantChecker::Fail(const std::string& what) {
  // Only the first violation is kept, since later ones may merely follow from it.
  if (violation_.empty()) violation_ = "after " + event_ + ": " + what;
}

void InvariantChecker::FailWithState(const std::string& what, const GameState& now) {
  // Returns before the two pictures are built, as Fail would drop the text anyway.
  if (!violation_.empty()) return;
  Fail(what + "\nbefore:\n" + Show(before_) + "after:\n" + Show(now));
}

// Sets the model to a running game at normal speed with no rows cleared, then checks the real one
// against it. The countdown must be a full interval from now, so no time may pass between the
// game's start and this call.
void InvariantChecker::StartGame(const Game& game, const CheckedWindow& window) {
  event_ = "the first game's start";
  paused_ = false;
  interval_ = expected::kFall;
  rows_ = 0;
  CheckFreshGame(game.State(), "a new game");
  CheckAlways(game, window);
  CheckCountdown(game, window, true);
}

// Must run before the event is delivered: the game changes in place, and these copies are all that
// is left of the earlier state.
void InvariantChecker::Before(const Event& event, const Game& game, const CheckedWindow& window) {
  event_ = Describe(event);
  eventKind_ = event.kind;
  before_ = game.State();
  beforeInterval_ = game.Timer().Interval();
  beforeEnabled_ = game.Timer().Enabled();
  beforeDeadline_ = window.Deadline();
}

void InvariantChecker::CheckPieceAtStart(const GameState& s, const char* when) {
  if (!s.CurShape || IndexOf(*s.CurShape) >= kShapeCount || s.CurRot < 0 ||
      s.CurRot >= kRotationCount) {
    FailWithState(std::string(when) + " is not a shape and rotation of the catalogue", s);
    // Stops here because an index outside the catalogue must not reach ForEachPieceCell.
    return;
  }
  // Starts below the board, so that the first filled cell replaces it. The box's own row will not
  // do for this test: a flat bar has its cells in box row 1, so it starts at CurRow -1 and its top
  // filled row is 0.
  int top = kBoardRows;
  ForEachPieceCell(*s.CurShape, s.CurRot, s.CurCol, s.CurRow,
                   [&](int, int r) { top = std::min(top, r); });
  if (s.CurCol != expected::kStartColumn || top != 0) {
    FailWithState(std::string(when) + " must stand at column 3 with its top filled row in row 0",
                  s);
  }
}

void InvariantChecker::CheckFreshGame(const GameState& s, const char* when) {
  if (s.Board != Board{} || s.Score != 0) {
    FailWithState(std::string(when) + " must start on an empty board with score 0", s);
  }
  CheckPieceAtStart(s, "the first piece");
}

// Compares the state after a settle with the one computed from before_, and returns the number of
// rows removed for the caller's count. Two rows taken out at 30 points must give 50.
void InvariantChecker::CheckSettle(const GameState& s, int* removed) {
  const Board expected = Settled(before_, removed);
  if (s.Board != expected) {
    // Keeps the new piece and changes only the board, so the expected and actual pictures differ
    // just where the settle went wrong.
    GameState want = s;
    want.Board = expected;
    FailWithState(
        "a settle must add the piece's cells to the board and take out exactly the full "
        "rows; expected:\n" +
            Show(want),
        s);
  }
  if (s.Score != before_.Score + expected::kPointsPerRow * *removed) {
    FailWithState("a settle that removes " + std::to_string(*removed) + " rows must add " +
                      std::to_string(expected::kPointsPerRow * *removed) + " points",
                  s);
  }
  CheckPieceAtStart(s, "a new piece");
}

// Runs inside the tick, while ShowMessage is being called. The last settle can be checked only
// now, because the next game clears the board and score before After is reached.
void InvariantChecker::AtGameOver(const Game& game, const CheckedWindow& window,
                                  const std::string& text) {
  if (!Ok()) return;
  const GameState& s = game.State();
  if (eventKind_ != EventKind::Tick) {
    FailWithState("only a tick can end the game", s);
    return;
  }
  // before_ still holds the state ahead of this tick, so this asks whether the old piece should
  // have fallen instead.
  if (CanFall(before_)) {
    FailWithState("the game ended on a tick whose piece still had room to fall", s);
    return;
  }
  int removed = 0;
  CheckSettle(s, &removed);
  bool covers = false;
  ForEachPieceCell(*s.CurShape, s.CurRot, s.CurCol, s.CurRow,
                   [&](int c, int r) { covers = covers || s.Cell(c, r) != 0; });
  if (!covers) FailWithState("the game-over box opened while the new piece had room", s);
  // Holds because the rules stop the timer before they open the box.
  if (game.Timer().Enabled() || window.Running()) {
    FailWithState("the fall timer must be off while the game-over box is up", s);
  }
  if (text != expected::GameOverBox(s.Score)) {
    FailWithState("the game-over box must read \"" + WithCrLf(expected::GameOverBox(s.Score)) +
                      "\", not \"" + WithCrLf(text) + "\"",
                  s);
  }
  if (!SamePicture(window.Shown(), s)) {
    FailWithState("the new piece must be painted over the board before the box opens", s);
  }
}

void InvariantChecker::After(const Event& event, const EventOutcome& outcome, const Game& game,
                             const CheckedWindow& window) {
  if (!Ok()) return;
  const GameState& s = game.State();
  // Starts as an unchanged copy. Each case applies the one change its event allows, and comparing
  // whole states then also catches side effects.
  GameState expected = before_;
  switch (event.kind) {
    case EventKind::Tick:
      // The countdown was not running, as during a pause, so nothing may have changed.
      if (!outcome.ticked) {
        if (!(s == before_)) FailWithState("a tick that never fired changed the game", s);
        break;
      }
      if (outcome.gameOverBoxes > 1) {
        FailWithState("one tick opened the game-over box more than once", s);
      } else if (outcome.gameOverBoxes == 1) {
        // The box has been dismissed by now, so this is already the next game. The settle that
        // ended the old one was checked in AtGameOver.
        CheckFreshGame(s, "the game after the game-over box");
        if (outcome.piecesDrawn != 2) {
          FailWithState("the tick that ends a game draws the last piece and the new game's first",
                        s);
        }
        // The model follows the new game, which starts unpaused, at normal speed and with no rows.
        paused_ = false;
        interval_ = expected::kFall;
        rows_ = 0;
      } else if (CanFall(before_)) {
        ++expected.CurRow;
        if (!(s == expected) || outcome.piecesDrawn != 0) {
          FailWithState(
              "a tick with room below must move the piece down one row and do nothing "
              "else",
              s);
        }
      } else {
        int removed = 0;
        CheckSettle(s, &removed);
        if (outcome.piecesDrawn != 1) FailWithState("a settle draws exactly one new piece", s);
        rows_ += removed;
        // A settle ends a soft drop, so the next piece falls at normal speed even if Down was
        // pressed for the last one.
        interval_ = expected::kFall;
      }
      break;
    case EventKind::Key: {
      const GameState& b = before_;
      switch (event.key) {
        case Key::Pause:
          // Only the timer is affected: the pause does not block the other keys, so the cases
          // below do not look at paused_.
          paused_ = !paused_;
          break;
        case Key::Down:
          interval_ = expected::kFastFall;
          break;
        case Key::Left:
        case Key::Right: {
          const int step = event.key == Key::Left ? -1 : 1;
          // Where the step does not fit, expected stays as it was and the key must have done
          // nothing.
          if (Fits(b, *b.CurShape, b.CurRot, b.CurCol + step, b.CurRow)) expected.CurCol += step;
          break;
        }
        case Key::Up: {
          // Wraps from rotation 3 to 0.
          const int next = (b.CurRot + 1) % kRotationCount;
          if (Fits(b, *b.CurShape, next, b.CurCol, b.CurRow)) expected.CurRot = next;
          break;
        }
        // Values outside the five keys, such as those from NoKey, must leave the state alone.
        default:
          break;
      }
      if (!(s == expected)) {
        FailWithState(
            "a key must shift or turn the piece one step where it fits and change "
            "nothing else",
            s);
      }
      if (outcome.piecesDrawn != 0 || outcome.gameOverBoxes != 0) {
        FailWithState("a key drew a piece or ended the game", s);
      }
      break;
    }
    case EventKind::Wait:
    case EventKind::Dismiss:
      if (!(s == before_) || outcome.piecesDrawn != 0 || outcome.gameOverBoxes != 0) {
        FailWithState(event.kind == EventKind::Dismiss
                          ? "a dismissal with no game-over box up changed the game"
                          : "the game changed without a tick or a key",
                      s);
      }
      break;
  }
  if (!Ok()) return;
  CheckAlways(game, window);
  // The countdown starts afresh after a delivered tick, a change of interval or a switch between
  // paused and running. A first Down goes from 800 to 70 and restarts it; a repeated Down finds 70
  // already set and does not.
  const bool restarted =
      outcome.ticked || interval_ != beforeInterval_ || !paused_ != beforeEnabled_;
  CheckCountdown(game, window, restarted);
}

void InvariantChecker::CheckAlways(const Game& game, const CheckedWindow& window) {
  if (!Ok()) return;
  const GameState& s = game.State();
  for (std::uint8_t cell : s.Board) {
    // The cells are unsigned, so this one comparison covers both ends of the range.
    if (cell > 1) {
      FailWithState("Board must hold only 0 and 1", s);
      break;
    }
  }
  if (!s.CurShape || IndexOf(*s.CurShape) >= kShapeCount || s.CurRot < 0 ||
      s.CurRot >= kRotationCount) {
    FailWithState("the falling piece must be a shape and rotation of the catalogue", s);
    return;
  }
  bool outside = false, covers = false;
  ForEachPieceCell(*s.CurShape, s.CurRot, s.CurCol, s.CurRow, [&](int c, int r) {
    // The bounds are tested first, as Cell may only be read on the board.
    if (!GameState::OnBoard(c, r)) {
      outside = true;
    } else if (s.Cell(c, r) != 0) {
      covers = true;
    }
  });
  if (outside) FailWithState("every filled cell of the falling piece must lie on the board", s);
  if (covers) FailWithState("the falling piece covers a settled cell after the event", s);
  // rows_ is counted from the settles, so points gained or lost in any other way show up here.
  if (s.Score % expected::kPointsPerRow != 0 || s.Score != expected::kPointsPerRow * rows_) {
    FailWithState(
        "Score must be 10 times the " + std::to_string(rows_) + " rows cleared in this game", s);
  }
  // Row 0 is skipped because a full top row may rightly stay when no row below it was cleared.
  for (int r = 1; r < kBoardRows; ++r) {
    if (RowFull(s, r)) {
      FailWithState("row " + std::to_string(r) + " is full and was not cleared", s);
      break;
    }
  }
  const FallTimer& tmr = game.Timer();
  if (tmr.Interval() != interval_) {
    FailWithState("the fall interval is " + std::to_string(tmr.Interval()) + " where it must be " +
                      std::to_string(interval_),
                  s);
  }
  // Equal values mean a mismatch, as the timer must be enabled exactly when the game is not
  // paused.
  if (tmr.Enabled() == paused_) {
    FailWithState(paused_ ? "the fall timer runs while the game is paused"
                          : "the fall timer is off while the game is not paused",
                  s);
  }
  // The period is compared only while the countdown runs: an interval changed during a pause
  // reaches the window when the timer is enabled again.
  if (window.Running() != tmr.Enabled() ||
      (window.Running() && window.Period() != tmr.Interval())) {
    FailWithState("the window's countdown does not follow the fall timer", s);
  }
  if (window.Caption() != expected::ScoreLine(s.Score)) {
    FailWithState("the score line reads \"" + window.Caption() + "\"", s);
  }
  if (!SamePicture(window.Shown(), s)) {
    FailWithState(
        "the last picture painted is not the game as it stands; painted:\n" + Show(window.Shown()),
        s);
  }
}

void InvariantChecker::CheckCountdown(const Game& game, const CheckedWindow& window,
                                      bool restarted) {
  if (!Ok() || !window.Running()) return;
  // Keys that change neither the interval nor the pause leave the countdown alone, so held keys
  // can neither stall nor hurry the fall.
  const std::optional<long> want =
      restarted ? std::optional<long>(window.Now() + game.Timer().Interval()) : beforeDeadline_;
  // If Down is first pressed at time 1000, the deadline must be 1070; pressed again at 1040, it
  // must still be 1070, not 1110.
  if (window.Deadline() != want) {
    FailWithState(restarted ? "the countdown must restart with a full interval"
                            : "the countdown must go on undisturbed",
                  game.State());
  }
}

}  // namespace fallorix::invariants
