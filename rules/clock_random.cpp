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

void ClockRandom::Randomize() {
  // The clock is folded into the state rather than replacing it: where it ticks in coarser steps
  // (100 ns on Windows), two reseeds can read the same value and must still not repeat a piece.
  state_ ^= clock_();
}

std::uint64_t ClockRandom::Next() {
  // SplitMix64: consecutive seeds, such as clock readings a few nanoseconds apart, give unrelated
  // outputs.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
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
