#pragma once

#include <deque>
#include <stdexcept>
#include <string>

#include "pieces.h"
#include "random_source.h"

namespace fallorix::testing {

// Hands out a scripted sequence of draws; once the script runs out every draw is 0.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int> draws) : draws_(draws) {}

  // Queues the next piece: its shape, then its rotation.
  void QueuePiece(Shape shape, int rotation) {
    draws_.push_back(IndexOf(shape));
    draws_.push_back(rotation);
  }

  void Randomize() override { ++reseeds; }
  int Random(int n) override {
    int value = 0;
    if (!draws_.empty()) {
      value = draws_.front();
      draws_.pop_front();
    }
    if (value < 0 || value >= n) {
      throw std::out_of_range("scripted draw " + std::to_string(value) + " outside 0.." +
                              std::to_string(n - 1));
    }
    return value;
  }

  int reseeds = 0;

 private:
  std::deque<int> draws_;
};

}  // namespace fallorix::testing
