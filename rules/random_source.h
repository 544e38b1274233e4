#pragma once

namespace fallorix {

// Where the pieces come from: reseeded before every piece, then asked for a shape and a rotation.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Randomize() = 0;
  // An integer from 0 to n - 1, each with the same chance; n > 0.
  virtual int Random(int n) = 0;
};

}  // namespace fallorix
