#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "clock_random.h"
#include "game.h"
#include "keys.h"
#include "null_window.h"
#include "run_benchmarks.h"

namespace fallorix::bench {
namespace {

using testing::NullWindow;

// Ticks with no key pressed: every piece drops straight down in the middle, the stack grows and
// the game ends after a few pieces, then the next game begins. The pieces come from the real
// source, reseeded from the clock before every piece as in play.
void BM_TicksNoKeys(benchmark::State& state) {
  NullWindow window;
  ClockRandom random;
  Game game(window, random);
  window.Attach(game);
  game.NewGame();
  for (auto _ : state) {
    game.Tick();
    // A copy of its own: Google Benchmark 1.8 deprecates keeping a const value.
    int row = game.State().CurRow;
    benchmark::DoNotOptimize(row);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["games"] = static_cast<double>(window.gamesOver);
}
BENCHMARK(BM_TicksNoKeys);

// Long games with a random player: each new piece is turned a random number of times and
// shifted to a random column, so rows fill and clear and the games run long. Only ticks are
// counted; the player's keys are timed with them, so the figure is on the safe side.
void BM_TicksRandomPlay(benchmark::State& state) {
  NullWindow window;
  ClockRandom random;
  Game game(window, random);
  window.Attach(game);
  std::mt19937 player(12345);
  game.NewGame();
  long ticks = 0;
  bool newPiece = true;
  int lastRow = game.State().CurRow;
  for (auto _ : state) {
    const GameState& s = game.State();
    // A new piece shows as the row going back up to the top.
    if (newPiece || s.CurRow < lastRow) {
      newPiece = false;
      for (int turns = static_cast<int>(player() % 4); turns > 0; --turns) game.KeyDown(Key::Up);
      const int steps = static_cast<int>(player() % 9) - 4;
      const Key shift = steps < 0 ? Key::Left : Key::Right;
      for (int i = steps < 0 ? -steps : steps; i > 0; --i) game.KeyDown(shift);
    }
    lastRow = s.CurRow;
    game.Tick();
    ++ticks;
    int score = s.Score;
    benchmark::DoNotOptimize(score);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["games"] = static_cast<double>(window.gamesOver);
  state.counters["ticks_per_game"] =
      window.gamesOver > 0 ? static_cast<double>(ticks) / static_cast<double>(window.gamesOver) : 0;
}
BENCHMARK(BM_TicksRandomPlay);

// One key command and the redraw it asks for, through the null window: a shift that moves the
// piece (Left and Right in turn) or a turn.
void BM_KeyCommand(benchmark::State& state) {
  NullWindow window;
  ClockRandom random;
  random.Seed(7);
  Game game(window, random);
  window.Attach(game);
  game.NewGame();
  GameState start = game.State();
  start.CurShape = Shape::T;  // a T in the middle of an empty board turns and shifts freely
  start.CurRot = 0;
  start.CurCol = 4;
  start.CurRow = 5;
  game.Restore(start);
  window.redraws = 0;
  const bool turn = state.range(0) != 0;
  const Key shifts[2] = {Key::Left, Key::Right};
  long i = 0;
  for (auto _ : state) {
    if (turn) {
      game.KeyDown(Key::Up);
    } else {
      game.KeyDown(shifts[i & 1]);
    }
    ++i;
    int col = game.State().CurCol;
    benchmark::DoNotOptimize(col);
  }
  state.SetItemsProcessed(state.iterations());
  if (window.redraws != i) state.SkipWithError("a key command did not redraw");
}
BENCHMARK(BM_KeyCommand)->ArgName("turn")->Arg(0)->Arg(1);

}  // namespace
}  // namespace fallorix::bench

int main(int argc, char** argv) {
  return fallorix::bench::RunBenchmarks(argc, argv);
}
