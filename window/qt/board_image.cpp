#include "board_image.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "board_view.h"
#include "layout.h"
#include "push_button_frame.h"

namespace fallorix::qt {
namespace {

// Copies `block` into `image` with its top left at (left, top), cut to the image's edges. Both
// images are 32 bits a pixel.
void CopyBlock(QImage& image, const QImage& block, int left, int top) {
  const int x0 = std::max(left, 0);
  const int x1 = std::min(left + block.width(), image.width());
  const int y0 = std::max(top, 0);
  const int y1 = std::min(top + block.height(), image.height());
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(QRgb);
  for (int y = y0; y < y1; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(block.constScanLine(y - top)) + (x0 - left);
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y)) + x0;
    std::memcpy(to, from, bytes);
  }
}

}  // namespace

QImage ComposeBoardImage(const GameState& state, QSize size, const SystemColors& colors) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colors.btnFace);
  // Every occupied cell shows the same button, so it is painted once and its pixels are copied
  // into each cell: a full board painted edge by edge takes several times as long.
  QImage button(layout::kCellSize, layout::kCellSize, QImage::Format_RGB32);
  {
    QPainter painter(&button);
    DrawPushButton(painter, button.rect(), colors);
  }
  board_view::ForEachOccupiedCell(state, [&](const layout::Rect& cell) {
    CopyBlock(image, button, cell.left, cell.top);
  });
  return image;
}

void DrawStretched(QPainter& canvas, const QImage& image) {
  const layout::Rect target = board_view::StretchTarget(image.width(), image.height());
  canvas.save();
  canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
  canvas.drawImage(QRect(target.left, target.top, target.width, target.height), image);
  canvas.restore();
}

}  // namespace fallorix::qt
