#include "clock_random.h"

#include <gtest/gtest.h>

#include "game.h"
#include "null_window.h"
#include "pieces.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <vector>

namespace fallorix {
namespace {

// Chi-square statistic of observed counts against equal chances.
template <std::size_t N>
double ChiSquare(const std::array<int, N>& counts, int total) {
  const double expected = static_cast<double>(total) / N;
  double chi = 0;
  for (int c : counts) chi += (c - expected) * (c - expected) / expected;
  return chi;
}

// Drawn as the game draws pieces: reseed from the clock, then a shape, then a rotation. The
// bounds are the chi-square values that chance exceeds once in a million runs.
TEST(ClockRandom, PiecesDrawnAfterEveryReseedAreEvenAndIndependent) {
  ClockRandom random;
  constexpr int kPieces = 64000;
  std::array<int, 8> shapes{};
  std::array<int, 4> rotations{};
  std::array<int, 32> pieces{};
  int repeats = 0;
  int previous = -1;
  for (int i = 0; i < kPieces; ++i) {
    random.Randomize();
    const int shape = random.Random(8);
    const int rotation = random.Random(4);
    ++shapes[shape];
    ++rotations[rotation];
    const int piece = shape * 4 + rotation;
    ++pieces[piece];
    if (piece == previous) ++repeats;
    previous = piece;
  }
  EXPECT_LT(ChiSquare(shapes, kPieces), 40.52);
  EXPECT_LT(ChiSquare(rotations, kPieces), 30.66);
  EXPECT_LT(ChiSquare(pieces, kPieces), 83.64);
  // The same piece twice running has a chance of 1 in 32; allow five standard deviations.
  const double p = 1.0 / 32, n = kPieces - 1;
  EXPECT_LT(std::abs(repeats - n * p), 5 * std::sqrt(n * p * (1 - p))) << repeats;
}

// The pieces a generator fresh from a program start deals, drawn as the game draws them, with
// the clock showing each of `readings` in turn at the reseeds.
std::vector<int> Deal(std::initializer_list<std::uint64_t> readings) {
  const std::uint64_t* next = readings.begin();
  ClockRandom random([&] { return *next++; });
  std::vector<int> pieces;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    random.Randomize();
    const int shape = random.Random(8);
    pieces.push_back(shape * 4 + random.Random(4));
  }
  return pieces;
}

// The reseed is what makes each game its own: the clock reading decides the pieces, and a reading
// that repeats, as a coarse clock's does, still goes on to new pieces.
TEST(ClockRandom, TheClockReadingAtEachReseedDecidesThePieces) {
  const std::vector<int> early = Deal(
      {1'000'000, 1'000'070, 1'000'140, 1'000'210, 1'000'280, 1'000'350, 1'000'420, 1'000'490});
  EXPECT_EQ(early, Deal({1'000'000, 1'000'070, 1'000'140, 1'000'210, 1'000'280, 1'000'350,
                         1'000'420, 1'000'490}));
  EXPECT_NE(early, Deal({1'000'001, 1'000'071, 1'000'141, 1'000'211, 1'000'281, 1'000'351,
                         1'000'421, 1'000'491}));
  const std::vector<int> stuck = Deal({5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000});
  EXPECT_GT(std::set<int>(stuck.begin(), stuck.end()).size(), 4u)
      << ::testing::PrintToString(stuck);
}

// A clock that steps in whole milliseconds, as a browser's does, reads the same at the new
// game's reseed and at its first piece's. Across 800 program starts, one a millisecond apart,
// the first piece must still be any of the shapes with the same chance; and reseeds from one
// reading, however many, must never bring back a state already drawn from.
TEST(ClockRandom, AClockThatReadsTheSameAtEveryReseedStillDealsEvenly) {
  constexpr int kStarts = 800;
  std::array<int, kShapeCount> firstShapes{};
  for (int start = 0; start < kStarts; ++start) {
    const std::uint64_t reading = (150 + static_cast<std::uint64_t>(start)) * 1'000'000;
    ClockRandom random([=] { return reading; });
    testing::NullWindow window;
    Game game(window, random);
    window.Attach(game);
    game.StartFirstGame();
    ++firstShapes[IndexOf(*game.State().CurShape)];
  }
  EXPECT_LT(ChiSquare(firstShapes, kStarts), 40.52) << ::testing::PrintToString(firstShapes);

  for (std::uint64_t reading : {std::uint64_t{0}, std::uint64_t{5000}, ~std::uint64_t{0}}) {
    std::set<int> draws;
    for (int reseeds = 0; reseeds <= 16; ++reseeds) {
      ClockRandom random([=] { return reading; });
      for (int i = 0; i < reseeds; ++i) random.Randomize();
      draws.insert(random.Random(1 << 30));
    }
    EXPECT_EQ(draws.size(), 17u) << "reading " << reading;
  }
}

// Two program starts on the real clock, one after the other, deal different pieces.
TEST(ClockRandom, TwoStartsOnTheSteadyClockDealDifferently) {
  const auto deal = [] {
    ClockRandom random;
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) {
      random.Randomize();
      draws.push_back(random.Random(1 << 30));
    }
    return draws;
  };
  const std::vector<int> first = deal();
  // Where the clock ticks in coarse steps the second start must come at a later reading.
  const std::uint64_t last = SteadyClockNanoseconds();
  while (SteadyClockNanoseconds() == last) {
  }
  EXPECT_NE(first, deal());
}

TEST(ClockRandom, StaysInRangeForAwkwardSizes) {
  ClockRandom random;
  random.Seed(12345);
  for (int n : {1, 2, 3, 7, 1000003, 0x7FFFFFFF}) {
    for (int i = 0; i < 1000; ++i) {
      const int v = random.Random(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
    }
  }
}

}  // namespace
}  // namespace fallorix
