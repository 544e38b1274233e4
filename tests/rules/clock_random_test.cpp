#include "clock_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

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

TEST(ClockRandom, ReseedsInTheSameMillisecondDiffer) {
  ClockRandom random;
  std::set<int> firsts;
  for (int i = 0; i < 200; ++i) {
    random.Randomize();
    firsts.insert(random.Random(1 << 30));
  }
  EXPECT_EQ(firsts.size(), 200u);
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
