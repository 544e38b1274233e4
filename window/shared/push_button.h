#pragma once

#include <array>

#include "layout.h"

// The raised, unpressed push button every occupied cell shows, independent of how it is drawn:
// the button face inside a two-line edge. Outside, the highlight at the top and left against
// the dark shadow at the right and bottom; inside, the face against the shadow, so the inner lit
// edge never makes the button look pressed whatever the colour scheme's mid tones are.

namespace fallorix::push_button {

enum class Shade { Face, Highlight, Shadow, DarkShadow };

struct Edge {
  layout::Rect rect;
  Shade shade;
};

// The edges in painting order over a face-filled `r`: the outer edge, then the inner one, each
// line `width` pixels wide (one on an unscaled screen, more on a scaled one); within each ring
// top, left, right, bottom, the right and bottom edges running their whole length so the
// top-right and bottom-left corners take their shade.
inline constexpr std::array<Edge, 8> Edges(const layout::Rect& r, int width = 1) {
  std::array<Edge, 8> edges{};
  int n = 0;
  const struct {
    int inset;
    Shade topLeft, bottomRight;
  } rings[] = {{0, Shade::Highlight, Shade::DarkShadow}, {width, Shade::Face, Shade::Shadow}};
  for (const auto& ring : rings) {
    const int left = r.left + ring.inset, top = r.top + ring.inset;
    const int w = r.width - 2 * ring.inset, h = r.height - 2 * ring.inset;
    edges[n++] = {{left, top, w - width, width}, ring.topLeft};
    edges[n++] = {{left, top, width, h - width}, ring.topLeft};
    edges[n++] = {{left + w - width, top, width, h}, ring.bottomRight};
    edges[n++] = {{left, top + h - width, w, width}, ring.bottomRight};
  }
  return edges;
}

static_assert(Edges({0, 0, 14, 14})[2].rect == layout::Rect{13, 0, 1, 14} &&
                  Edges({0, 0, 14, 14})[7].rect == layout::Rect{1, 12, 12, 1},
              "a 14-pixel button's dark shadow is its last column, its shadow the row above");
static_assert(Edges({0, 0, 28, 28}, 2)[4].rect == layout::Rect{2, 2, 22, 2} &&
                  Edges({0, 0, 28, 28}, 2)[6].rect == layout::Rect{24, 2, 2, 24},
              "doubled, each line takes two pixels and the inner ring starts two pixels in");

// The colour of `shade` in a front end's colour scheme: any struct with the classic button
// colours btnFace, btnHighlight, btnShadow and dkShadow3d.
template <typename Colors>
constexpr const auto& ColorOf(Shade shade, const Colors& colors) {
  switch (shade) {
    case Shade::Highlight:
      return colors.btnHighlight;
    case Shade::Shadow:
      return colors.btnShadow;
    case Shade::DarkShadow:
      return colors.dkShadow3d;
    case Shade::Face:
      break;
  }
  return colors.btnFace;
}

}  // namespace fallorix::push_button
