#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "clock_random.h"
#include "game.h"
#include "game_state.h"
#include "random_source.h"

namespace fallorix::testing {

// A scripted game, as the test builds of the windows take it: a text of one step a line, which
// the desktop test builds read from a file as the test writes it and the page's test build takes
// from the browser. Blank lines and lines that begin with '#' are left out. The steps:
//   piece SHAPE ROTATION              the next piece drawn is this one
//   restore SHAPE ROTATION COL ROW BOARD
//                                     the board becomes BOARD and the falling piece is put there
//   minimise-and-tick                 the window asks the desktop to minimise it and, in the same
//                                     instant, before it can hear back, the fall timer ticks
// BOARD is a whole board on one line as board_text.h reads it: 15 rows of 10 cells from the top,
// '#' a settled cell and '.' an empty one, the rows written one after another with or without a
// '/' between them. A SHAPE of -1 in restore puts no piece on the board.
struct QueuePiece {
  int shape = 0;
  int rotation = 0;
};
struct RestoreGame {
  GameState state;  // the board and the falling piece; the score is the game's own
};
struct MinimiseAndTick {};
using ScriptStep = std::variant<QueuePiece, RestoreGame, MinimiseAndTick>;

// One line of a script read: a step, nothing (a blank or comment line), or what is wrong with it.
struct ScriptLine {
  std::variant<std::monostate, ScriptStep> step;
  std::string error;  // empty when the line is good
};
ScriptLine ParseScriptLine(std::string_view line);

// Where a scripted game's pieces come from: the queued ones first, then the clock's, as in an
// ordinary game.
class QueuedRandom : public RandomSource {
 public:
  void Queue(int shape, int rotation);
  void Randomize() override;
  int Random(int n) override;

 private:
  ClockRandom clock_;
  std::deque<int> draws_;
};

// Plays a script's lines on a game, through what its window does for each step.
class ScriptPlayer {
 public:
  struct Hooks {
    std::function<void()> redraw;
    // Empty where the window cannot be minimised; the step is then an error.
    std::function<void()> minimiseAndTick;
  };
  ScriptPlayer(Game& game, QueuedRandom& random, Hooks hooks)
      : game_(&game), random_(&random), hooks_(std::move(hooks)) {}

  // Plays one line; returns what is wrong with it, or nothing when it was played.
  std::string Play(std::string_view line);

 private:
  Game* game_;
  QueuedRandom* random_;
  Hooks hooks_;
};

}  // namespace fallorix::testing
