#include "board_pixels.h"

#include <algorithm>

#include "board_view.h"
#include "panel_frame.h"
#include "push_button.h"
#include "stretch_map.h"

namespace fallorix::board_pixels {

Pixels::Pixels(int width, int height, Rgb fill)
    : width_(width), height_(height), data_(static_cast<std::size_t>(width * height) * 4) {
  Fill(0, 0, width, height, fill);
}

Rgb Pixels::At(int x, int y) const {
  const std::uint8_t* p = &data_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2]};
}

void Pixels::Set(int x, int y, Rgb color) {
  std::uint8_t* p = &data_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = 255;
}

void Pixels::Fill(int left, int top, int width, int height, Rgb color) {
  const int x0 = std::max(left, 0), x1 = std::min(left + width, width_);
  const int y0 = std::max(top, 0), y1 = std::min(top + height, height_);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) Set(x, y, color);
  }
}

Pixels ComposeBoardImage(const GameState& state, int width, int height,
                         const SystemColors& colors) {
  Pixels image(width, height, colors.btnFace);
  board_view::ForEachOccupiedCell(state, [&](const layout::Rect& cell) {
    image.Fill(cell.left, cell.top, cell.width, cell.height, colors.btnFace);
    for (const push_button::Edge& edge : push_button::Edges(cell)) {
      image.Fill(edge.rect.left, edge.rect.top, edge.rect.width, edge.rect.height,
                 push_button::ColorOf(edge.shade, colors));
    }
  });
  return image;
}

Panel::Panel(int width, int height, const SystemColors& colors)
    : colors_(colors), pixels_(width, height, colors.btnFace) {}

void Panel::PaintFrame() {
  const int w = pixels_.Width(), h = pixels_.Height();
  for (const panel_frame::Edge& edge : panel_frame::Edges(w, h)) {
    pixels_.Fill(
        edge.rect.left, edge.rect.top, edge.rect.width, edge.rect.height,
        edge.shade == panel_frame::Shade::Highlight ? colors_.btnHighlight : colors_.btnShadow);
  }
  const layout::Rect in = panel_frame::Interior(w, h);
  pixels_.Fill(in.left, in.top, in.width, in.height, colors_.btnFace);
}

void Panel::PaintBoard(const GameState& state) {
  const Pixels image = ComposeBoardImage(state, board_view::ImageWidth(pixels_.Width()),
                                         board_view::ImageHeight(pixels_.Height()), colors_);
  const layout::Rect target = board_view::StretchTarget(image.Width(), image.Height());
  for (int y = 0; y < target.height; ++y) {
    const int from = stretch_map::SourceIndex(y, image.Height(), target.height);
    for (int x = 0; x < target.width; ++x) {
      pixels_.Set(target.left + x, target.top + y,
                  image.At(stretch_map::SourceIndex(x, image.Width(), target.width), from));
    }
  }
}

}  // namespace fallorix::board_pixels
