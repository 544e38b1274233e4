#pragma once

#include <cstdint>

// Which image pixel a plain nearest-neighbour stretch shows at each pixel of its target, so that
// every window drops the same pixel columns and rows when it shrinks the board image.

namespace fallorix::stretch_map {

// The stretch steps imageLength / targetLength image pixels a target pixel in 16.16 fixed point,
// the first step taken from the middle of the first target pixel, as the desktop window's raster
// painter steps.
struct Steps {
  std::int64_t step, first;
};
inline constexpr Steps StepsOf(int imageLength, int targetLength) {
  const std::int64_t step = (std::int64_t{imageLength} << 16) / targetLength;
  return {step, (step + 1) / 2 - 1};
}

// The image pixel shown at target pixel `to` of a line of `targetLength` pixels drawn from one of
// `imageLength`. Shrinking 140 to 138 drops image columns 35 and 105; 210 to 208 drops rows 52
// and 157.
inline constexpr int SourceIndex(int to, int imageLength, int targetLength) {
  const Steps s = StepsOf(imageLength, targetLength);
  return static_cast<int>((s.first + to * s.step) >> 16);
}

// Where image offset `from` (0 to imageLength) lands in the target: the first target pixel that
// shows image pixel `from` or a later one, targetLength when none does.
inline constexpr int FirstTargetFrom(int from, int imageLength, int targetLength) {
  const Steps s = StepsOf(imageLength, targetLength);
  const std::int64_t ahead = (std::int64_t{from} << 16) - s.first;
  if (ahead <= 0) return 0;
  const std::int64_t to = (ahead + s.step - 1) / s.step;
  return static_cast<int>(to < targetLength ? to : targetLength);
}

static_assert(SourceIndex(34, 140, 138) == 34 && SourceIndex(35, 140, 138) == 36 &&
                  SourceIndex(103, 140, 138) == 104 && SourceIndex(104, 140, 138) == 106 &&
                  SourceIndex(137, 140, 138) == 139,
              "the board's 140 columns shrink to 138 by dropping columns 35 and 105");
static_assert(SourceIndex(7, 140, 140) == 7, "a stretch to the same size copies");

// FirstTargetFrom undoes SourceIndex at every offset of both board shrinks.
inline constexpr bool FirstTargetUndoesSourceIndex(int imageLength, int targetLength) {
  for (int from = 0; from <= imageLength; ++from) {
    const int at = FirstTargetFrom(from, imageLength, targetLength);
    if (at < targetLength && SourceIndex(at, imageLength, targetLength) < from) return false;
    if (at > 0 && SourceIndex(at - 1, imageLength, targetLength) >= from) return false;
  }
  return true;
}
static_assert(FirstTargetUndoesSourceIndex(140, 138) && FirstTargetUndoesSourceIndex(210, 208),
              "an image offset lands on the first target pixel showing it or a later pixel");

}  // namespace fallorix::stretch_map
