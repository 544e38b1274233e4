/*
 * Draws the board panel into an RGBA byte buffer in two stages. PaintFrame lays down the bevels
 * and the face; PaintBoard composes the occupied cells in a separate work image and shrinks that
 * into the interior. PaintBoard writes nothing outside its target rectangle, so the bevels show
 * only if PaintFrame has run before it.
 */
#include "board_pixels.h"

#include <algorithm>
#include <cstring>

#include "board_view.h"
#include "panel_frame.h"
#include "push_button.h"
#include "stretch_map.h"

namespace fallorix::board_pixels {

// The vector starts zeroed, alpha included, so it is this fill that makes the picture opaque.
Pixels::Pixels(int width, int height, Rgb fill)
    : width_(width), height_(height), data_(static_cast<std::size_t>(width * height) * 4) {
  Fill(0, 0, width, height, fill);
}

// Neither At nor Set checks its coordinates: x must lie in 0 to width - 1 and y in 0 to height -
// 1. Fill clips before it calls Set.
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
  // A rectangle wholly outside ends here, before a row address is formed: top -14 with height 14
  // gives y0 = 0 and y1 = 0.
  if (x0 >= x1 || y0 >= y1) return;
  // The first row pixel by pixel, each row below it a copy of that one.
  for (int x = x0; x < x1; ++x) Set(x, y0, color);
  const std::uint8_t* first = &data_[(static_cast<std::size_t>(y0) * width_ + x0) * 4];
  const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
  for (int y = y0 + 1; y < y1; ++y) {
    std::memcpy(&data_[(static_cast<std::size_t>(y) * width_ + x0) * 4], first, bytes);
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
  // This also wipes the previous board. On the 144 x 214 panel PaintBoard covers 138 x 208 of
  // these 140 x 210 pixels, so the face stays visible in the last two columns and rows.
  const layout::Rect in = panel_frame::Interior(w, h);
  pixels_.Fill(in.left, in.top, in.width, in.height, colors_.btnFace);
}

void Panel::PaintBoard(const GameState& state) {
  const Pixels image = ComposeBoardImage(state, board_view::ImageWidth(pixels_.Width()),
                                         board_view::ImageHeight(pixels_.Height()), colors_);
  const layout::Rect target = board_view::StretchTarget(image.Width(), image.Height());
  // Which image column each target column shows, as a byte offset in an image row, found once.
  std::vector<std::size_t> columns(static_cast<std::size_t>(target.width));
  for (int x = 0; x < target.width; ++x) {
    // With 140 columns shrunk to 138, target column 35 shows image column 36, stored as byte
    // offset 144.
    columns[static_cast<std::size_t>(x)] =
        static_cast<std::size_t>(stretch_map::SourceIndex(x, image.Width(), target.width)) * 4;
  }
  const std::size_t imageRow = static_cast<std::size_t>(image.Width()) * 4;
  const std::size_t panelRow = static_cast<std::size_t>(pixels_.Width()) * 4;
  for (int y = 0; y < target.height; ++y) {
    const std::size_t from = static_cast<std::size_t>(
        stretch_map::SourceIndex(y, image.Height(), target.height));
    const std::uint8_t* source = image.Data() + from * imageRow;
    // The target starts at (2, 2), so its first pixel is two panel rows down and 8 bytes in.
    std::uint8_t* to = pixels_.Data() + static_cast<std::size_t>(target.top + y) * panelRow +
                       static_cast<std::size_t>(target.left) * 4;
    for (const std::size_t column : columns) {
      std::memcpy(to, source + column, 4);
      to += 4;
    }
  }
}

}  // namespace fallorix::board_pixels
