#pragma once

#include <array>

#include "layout.h"

// The raised, unpressed push button every occupied cell shows, independent of how it is drawn:
// the button face inside a two-pixel edge. Outside, the highlight at the top and left against
// the dark shadow at the right and bottom; inside, the face against the shadow, so the inner lit
// edge never makes the button look pressed whatever the colour scheme's mid tones are.

namespace fallorix::push_button {

enum class Shade { Face, Highlight, Shadow, DarkShadow };

struct Edge {
  layout::Rect rect;
  Shade shade;
};

// The edges in painting order over a face-filled `r`: the outer edge, then the inner one; within
// each top, left, right, bottom, the right and bottom edges running their whole length so the
// top-right and bottom-left corners take their shade.
inline constexpr std::array<Edge, 8> Edges(const layout::Rect& r) {
  std::array<Edge, 8> edges{};
  int n = 0;
  const struct {
    int inset;
    Shade topLeft, bottomRight;
  } rings[] = {{0, Shade::Highlight, Shade::DarkShadow}, {1, Shade::Face, Shade::Shadow}};
  for (const auto& ring : rings) {
    const int left = r.left + ring.inset, top = r.top + ring.inset;
    const int w = r.width - 2 * ring.inset, h = r.height - 2 * ring.inset;
    edges[n++] = {{left, top, w - 1, 1}, ring.topLeft};
    edges[n++] = {{left, top, 1, h - 1}, ring.topLeft};
    edges[n++] = {{left + w - 1, top, 1, h}, ring.bottomRight};
    edges[n++] = {{left, top + h - 1, w, 1}, ring.bottomRight};
  }
  return edges;
}

}  // namespace fallorix::push_button
