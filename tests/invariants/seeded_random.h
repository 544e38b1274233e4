#pragma once

#include <cstdint>

#include "random_source.h"

namespace fallorix::invariants {

// SplitMix64 from a fixed seed. Randomize leaves the sequence alone, so a run with the same seed
// draws the same pieces every time.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  void Randomize() override {}
  int Random(int n) override { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

}  // namespace fallorix::invariants
