#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "random_source.h"

namespace fallorix {

// The steady clock's reading in nanoseconds.
std::uint64_t SteadyClockNanoseconds();

// The real source: Randomize scrambles a clock reading (the steady clock's nanosecond count unless
// another clock is given) into the state, so two pieces drawn within the same millisecond, or the
// same clock step, still differ; the numbers come from SplitMix64.
class ClockRandom : public RandomSource {
 public:
  using Clock = std::function<std::uint64_t()>;

  explicit ClockRandom(Clock clock = SteadyClockNanoseconds) : clock_(std::move(clock)) {}

  void Randomize() override;
  int Random(int n) override;

  // Seeds with a fixed value, for reproducible runs.
  void Seed(std::uint64_t seed) { state_ = seed; }

 private:
  std::uint64_t Next();
  Clock clock_;
  std::uint64_t state_ = 0;
};

}  // namespace fallorix
