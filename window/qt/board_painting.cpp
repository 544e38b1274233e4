/*
 * PaintBoard takes one of two paths, depending on whether the canvas is scaled. Unscaled,
 * ComposeBoardImage builds the work image and DrawStretched fits it to the panel. Scaled,
 * DeviceGridOf turns that same stretch into device-pixel lines, ComposeDeviceBoardImage fills the
 * cells between them, and the picture is drawn at its own size. Both paths take their cells from
 * board_view::ForEachOccupiedCell.
 */
#include "board_painting.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "board_view.h"
#include "device_pixels.h"
#include "layout.h"
#include "push_button_frame.h"

namespace fallorix::qt {
namespace {

// Copies `block` into `image` with its top left at (left, top), cut to the image's edges. Both
// images are 32 bits a pixel.
void CopyBlock(QImage& image, const QImage& block, int left, int top) {
  // A block 10 wide at left = -3 gives x0 = 0, and x0 - left = 3 then skips its first three
  // columns.
  const int x0 = std::max(left, 0);
  const int x1 = std::min(left + block.width(), image.width());
  const int y0 = std::max(top, 0);
  const int y1 = std::min(top + block.height(), image.height());
  // A block wholly outside the image ends here, before a negative width could be cast to a huge
  // size_t.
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
    // The inner scope ends the painter before CopyBlock reads the button's pixels.
    QPainter painter(&button);
    DrawPushButton(painter, button.rect(), colors);
  }
  board_view::ForEachOccupiedCell(
      state, [&](const layout::Rect& cell) { CopyBlock(image, button, cell.left, cell.top); });
  return image;
}

void DrawStretched(QPainter& canvas, const QImage& image) {
  const layout::Rect target = board_view::StretchTarget(image.width(), image.height());
  canvas.save();
  canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
  canvas.drawImage(QRect(target.left, target.top, target.width, target.height), image);
  canvas.restore();
}

DeviceGrid DeviceGridOf(const DevicePixels& device, QSize panelSize) {
  DeviceGrid grid;
  grid.edge = device.Edge();
  const int imageWidth = board_view::ImageWidth(panelSize.width());
  const int imageHeight = board_view::ImageHeight(panelSize.height());
  const layout::Rect target = board_view::StretchTarget(imageWidth, imageHeight);
  for (int c = 0; c <= kBoardCols; ++c) {
    grid.columns[c] =
        device.X(target.left + board_view::ShrunkOffset(c * layout::kCellSize, imageWidth));
  }
  for (int r = 0; r <= kBoardRows; ++r) {
    grid.rows[r] =
        device.Y(target.top + board_view::ShrunkOffset(r * layout::kCellSize, imageHeight));
  }
  // The picture begins right inside the panel's two bevels, which are whole device pixels too.
  grid.columns[0] = device.X(0) + 2 * grid.edge;
  grid.rows[0] = device.Y(0) + 2 * grid.edge;
  return grid;
}

QImage ComposeDeviceBoardImage(const GameState& state, const DeviceGrid& grid,
                               const SystemColors& colors) {
  // Grid lines count from the panel's corner but the image starts at 0, so each cell is moved back
  // by the origin, and PaintBoard draws the image at that origin.
  const QPoint origin(grid.columns.front(), grid.rows.front());
  QImage image(grid.columns.back() - origin.x(), grid.rows.back() - origin.y(),
               QImage::Format_RGB32);
  image.fill(colors.btnFace);
  QPainter painter(&image);
  board_view::ForEachOccupiedCell(state, [&](const layout::Rect& cell) {
    const int c = cell.left / layout::kCellSize;
    const int r = cell.top / layout::kCellSize;
    // A cell off the board has no lines in the grid, and its c or r would index outside the
    // arrays.
    if (!GameState::OnBoard(c, r)) return;
    // A QRect made from two points includes both, hence the - 1: lines at 10 and 23 give pixels 10
    // to 22, 13 wide.
    const QRect rect(QPoint(grid.columns[c], grid.rows[r]),
                     QPoint(grid.columns[c + 1] - 1, grid.rows[r + 1] - 1));
    DrawPushButton(painter, rect.translated(-origin), colors, grid.edge);
  });
  return image;
}

void PaintBoard(QPainter& canvas, const GameState& state, QSize panelSize,
                const SystemColors& colors) {
  const DevicePixels device(canvas);
  if (device.Unscaled()) {
    const QSize size(board_view::ImageWidth(panelSize.width()),
                     board_view::ImageHeight(panelSize.height()));
    DrawStretched(canvas, ComposeBoardImage(state, size, colors));
    return;
  }
  const DeviceGrid grid = DeviceGridOf(device, panelSize);
  const QImage image = ComposeDeviceBoardImage(state, grid, colors);
  // The grid's lines are device pixels, so this object must exist before the draw and stay alive
  // through it.
  const DevicePainting inDevicePixels(canvas);
  canvas.drawImage(QPoint(grid.columns.front(), grid.rows.front()), image);
}

}  // namespace fallorix::qt
