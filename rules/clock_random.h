#pragma once

#include <cstdint>

#include "random_source.h"

namespace fallorix {

// The real source: Randomize folds the steady clock's nanosecond count into the state, so two
// pieces drawn within the same millisecond, or the same clock step, still differ; the numbers
// come from SplitMix64.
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
