#pragma once

#include <array>

#include "layout.h"

// The board panel's classic frame, independent of how it is drawn: a raised outer bevel along the
// edge and a lowered inner bevel inside it, one pixel each, around an interior in the panel's
// colour that begins 2 pixels in from every edge.

namespace fallorix::panel_frame {

enum class Shade { Highlight, Shadow };

struct Edge {
  layout::Rect rect;
  Shade shade;
};

// A raised bevel has its top and left edges in the highlight and its right and bottom edges in
// the shadow; a lowered one swaps them. The right and bottom edges run the whole length of their
// bevel, so the top-right and bottom-left corners take their shade. Edges are listed outer bevel
// first, and within a bevel top, left, right, bottom.
inline constexpr std::array<Edge, 8> Edges(int width, int height) {
  std::array<Edge, 8> edges{};
  for (int inset = 0; inset < 2; ++inset) {
    const bool raised = inset == 0;
    const Shade topLeft = raised ? Shade::Highlight : Shade::Shadow;
    const Shade bottomRight = raised ? Shade::Shadow : Shade::Highlight;
    const int w = width - 2 * inset;
    const int h = height - 2 * inset;
    const int right = width - 1 - inset;
    const int bottom = height - 1 - inset;
    edges[4 * inset + 0] = {{inset, inset, w - 1, 1}, topLeft};
    edges[4 * inset + 1] = {{inset, inset, 1, h - 1}, topLeft};
    edges[4 * inset + 2] = {{right, inset, 1, h}, bottomRight};
    edges[4 * inset + 3] = {{inset, bottom, w, 1}, bottomRight};
  }
  return edges;
}

inline constexpr layout::Rect Interior(int width, int height) {
  return {layout::kBevel, layout::kBevel, width - 2 * layout::kBevel, height - 2 * layout::kBevel};
}

static_assert(Interior(layout::kPanelWidth, layout::kPanelHeight) ==
                  layout::Rect{2, 2, 10 * layout::kCellSize, 15 * layout::kCellSize},
              "the interior holds the board image exactly");

}  // namespace fallorix::panel_frame
