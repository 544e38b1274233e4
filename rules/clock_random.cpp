#include "clock_random.h"

#include <cassert>
#include <chrono>
#include <limits>

namespace fallorix {

std::uint64_t SteadyClockNanoseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// SplitMix64's finaliser: a one-to-one scramble in which inputs a step apart give unrelated
// outputs.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void ClockRandom::Randomize() {
  // The clock is scrambled into the state rather than replacing it or being added by XOR: where
  // it ticks in coarse steps (1 ms in some browsers, 100 ns on Windows) a new game and its first
  // piece reseed from the same reading, and two equal readings must neither cancel out nor bring
  // back an earlier state. For a fixed reading this is a one-to-one map of the state, so a run of
  // reseeds from one reading walks on to new states instead of cycling back.
  state_ = Mix(state_ + clock_() + kGolden);
}

std::uint64_t ClockRandom::Next() {
  // SplitMix64: consecutive seeds, such as clock readings a few nanoseconds apart, give unrelated
  // outputs.
  return Mix(state_ += kGolden);
}

int ClockRandom::Random(int n) {
  assert(n > 0);
  // Rejecting the top sliver of the range that does not divide evenly keeps every value equally
  // likely.
  const std::uint64_t range = static_cast<std::uint64_t>(n);
  const std::uint64_t limit =
      std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
  std::uint64_t x = Next();
  while (x >= limit) x = Next();
  return static_cast<int>(x % range);
}

}  // namespace fallorix
