#include <gtest/gtest.h>

#include <iostream>

#include "checked_game.h"
#include "random_play.h"
#include "seeded_random.h"

namespace fallorix {
namespace {

// Millions of random events from fixed seeds, every rule checked after each; the same events
// every run, so a failure here replays exactly.
TEST(RulesSoak, MillionsOfRandomEventsKeepEveryRule) {
  constexpr long kEvents = 3'000'000;
  invariants::SeededRandom pieces(20240601);
  invariants::CheckedGame game(pieces);
  soak::RandomPlay play(game, 7, kEvents);
  ASSERT_TRUE(game.Start()) << game.Violation();
  ASSERT_TRUE(game.Run(play)) << game.Violation();

  const invariants::RunStats& stats = game.Stats();
  std::cout << "soak: " << stats.events << " events, " << stats.ticks << " ticks, " << stats.keys
            << " keys, " << stats.boxEvents << " while the game-over box was up, " << stats.pieces
            << " pieces, " << stats.gamesOver << " games over, " << stats.rowsCleared
            << " rows cleared (" << stats.multiRowClears
            << " settles cleared two or more), best score " << stats.bestScore << "\n";
  EXPECT_EQ(stats.events, kEvents);
  // The play must reach every part of the turn cycle, or the soak proves little.
  EXPECT_GT(stats.gamesOver, 500);
  EXPECT_GT(stats.rowsCleared, 5000);
  EXPECT_GT(stats.multiRowClears, 200);
  EXPECT_GT(stats.boxEvents, 0);
}

}  // namespace
}  // namespace fallorix
