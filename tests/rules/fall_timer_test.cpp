#include "fall_timer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fake_window.h"
#include "game.h"
#include "keys.h"
#include "scripted_random.h"

namespace fallorix {
namespace {

using testing::FakeWindow;
using testing::ScriptedRandom;

TEST(FallTimer, RestartsOnlyOnAChangeOfValueOrEnabling) {
  FakeWindow window;
  FallTimer timer(window);
  EXPECT_EQ(timer.Interval(), 1000);
  timer.SetInterval(800);  // disabled: nothing starts
  timer.SetEnabled(true);
  timer.SetEnabled(true);  // already on: no restart
  timer.SetInterval(800);  // same value: no restart
  timer.SetInterval(70);
  timer.SetInterval(70);
  timer.SetEnabled(false);
  timer.SetEnabled(false);
  timer.SetInterval(800);  // disabled: nothing starts
  timer.SetEnabled(true);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"start 800", "start 70", "stop", "start 800"}));
}

// A held Down key repeats every 30 ms; the piece must still fall a row every 70 ms.
TEST(FallTimer, HeldDownDropsARowEvery70Ms) {
  FakeWindow window;
  ScriptedRandom random;
  random.QueuePiece(Shape::Square, 0);
  Game game(window, random);
  game.NewGame();
  window.Advance(game, 100);
  std::vector<int> rows;
  for (int t = 0; t < 10; ++t) {  // 300 ms of repeats
    game.KeyDown(Key::Down);
    window.Advance(game, 30);
    rows.push_back(game.State().CurRow);
  }
  // First press at t=100 restarts at 70 ms: falls at 170, 240, 310, 380.
  EXPECT_EQ(rows, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 3, 4}));
}

TEST(FallTimer, SettlingEndsTheSoftDropWithoutRestartingAnIdleFall) {
  FakeWindow window;
  ScriptedRandom random;
  random.QueuePiece(Shape::Square, 0);
  random.QueuePiece(Shape::Square, 0);
  random.QueuePiece(Shape::Square, 0);
  Game game(window, random);
  game.NewGame();
  game.KeyDown(Key::Down);
  for (int i = 0; i < 14; ++i) window.Tick(game);  // settles on the 14th tick
  EXPECT_EQ(game.State().CurRow, 0);
  EXPECT_EQ(game.Timer().Interval(), 800);
  EXPECT_EQ(window.calls.back(), "redraw");
  // The next piece falls at 800 ms from the settle...
  const long settledAt = window.Now();
  window.ClearCalls();
  window.Advance(game, 799);
  EXPECT_EQ(game.State().CurRow, 0);
  window.Advance(game, 1);
  EXPECT_EQ(game.State().CurRow, 1);
  EXPECT_EQ(window.Now() - settledAt, 800);
  // ...and a settle at 800 leaves the running countdown alone.
  for (int i = 0; i < 13; ++i) window.Tick(game);
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "start 800"), 0);
}

}  // namespace
}  // namespace fallorix
