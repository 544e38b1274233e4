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

// The edges of the two bevels and the interior they leave.
struct Frame {
  std::array<Edge, 8> edges{};
  layout::Rect interior{};
};

// A raised bevel has its top and left edges in the highlight and its right and bottom edges in
// the shadow; the lowered one inside it swaps them. The right and bottom edges run the whole
// length of their bevel, so the top-right and bottom-left corners take their shade. Edges are
// listed outer bevel first, and within a bevel top, left, right, bottom. On a scaled screen each
// edge is `thickness` whole pixels wide instead of one.
inline constexpr Frame FrameOf(int width, int height, int thickness = 1) {
  Frame frame;
  int inset = 0;
  int next = 0;
  for (bool raised : {true, false}) {
    const Shade topLeft = raised ? Shade::Highlight : Shade::Shadow;
    const Shade bottomRight = raised ? Shade::Shadow : Shade::Highlight;
    const int t = thickness;
    const int w = width - 2 * inset;
    const int h = height - 2 * inset;
    const int right = width - inset - t;
    const int bottom = height - inset - t;
    frame.edges[next++] = {{inset, inset, w - t, t}, topLeft};
    frame.edges[next++] = {{inset, inset, t, h - t}, topLeft};
    frame.edges[next++] = {{right, inset, t, h}, bottomRight};
    frame.edges[next++] = {{inset, bottom, w, t}, bottomRight};
    inset += t;
  }
  frame.interior = {inset, inset, width - 2 * inset, height - 2 * inset};
  return frame;
}

inline constexpr std::array<Edge, 8> Edges(int width, int height) {
  return FrameOf(width, height).edges;
}

inline constexpr layout::Rect Interior(int width, int height) {
  return FrameOf(width, height).interior;
}

static_assert(Interior(layout::kPanelWidth, layout::kPanelHeight) ==
                  layout::Rect{2, 2, 10 * layout::kCellSize, 15 * layout::kCellSize},
              "the interior holds the board image exactly");

}  // namespace fallorix::panel_frame
