#pragma once

#include <cstdint>

// Which image pixel a plain nearest-neighbour stretch shows at each pixel of its target, so that
// every window drops the same pixel columns and rows when it shrinks the board image.

namespace fallorix::stretch_map {

// The image pixel shown at target pixel `to` of a line of `targetLength` pixels drawn from one of
// `imageLength`: steps of imageLength / targetLength in 16.16 fixed point, the first taken from
// the middle of the first target pixel, as the desktop window's raster painter steps. Shrinking
// 140 to 138 drops image columns 35 and 105; 210 to 208 drops rows 52 and 157.
inline constexpr int SourceIndex(int to, int imageLength, int targetLength) {
  const std::int64_t step = (std::int64_t{imageLength} << 16) / targetLength;
  const std::int64_t first = (step + 1) / 2 - 1;
  return static_cast<int>((first + to * step) >> 16);
}

static_assert(SourceIndex(34, 140, 138) == 34 && SourceIndex(35, 140, 138) == 36 &&
                  SourceIndex(103, 140, 138) == 104 && SourceIndex(104, 140, 138) == 106 &&
                  SourceIndex(137, 140, 138) == 139,
              "the board's 140 columns shrink to 138 by dropping columns 35 and 105");
static_assert(SourceIndex(7, 140, 140) == 7, "a stretch to the same size copies");

}  // namespace fallorix::stretch_map
