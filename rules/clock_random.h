#pragma once

#include <cstdint>

#include "random_source.h"

namespace fallorix {

// The real source: Randomize seeds from the steady clock's nanosecond count, so two pieces drawn
// within the same millisecond still get different seeds; the numbers come from SplitMix64.
class ClockRandom : public RandomSource {
 public:
  void Randomize() override;
  int Random(int n) override;

  // Seeds with a fixed value, for reproducible runs.
  void Seed(std::uint64_t seed) { state_ = seed; }

 private:
  std::uint64_t Next();
  std::uint64_t state_ = 0;
};

}  // namespace fallorix
