/*
 * Composes the board at its work size, painting every occupied cell with its own DrawPushButton
 * call, and stretches the result onto a panel.
 */
#include "board_image.h"

#include <QPainter>

#include "board_view.h"
#include "push_button_frame.h"

namespace fallorix::qt {

QImage ComposeBoardImage(const GameState& state, QSize size, const SystemColors& colors) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colors.btnFace);
  QPainter painter(&image);
  board_view::ForEachOccupiedCell(state, [&](const layout::Rect& cell) {
    DrawPushButton(painter, QRect(cell.left, cell.top, cell.width, cell.height), colors);
  });
  return image;
}

void DrawStretched(QPainter& canvas, const QImage& image) {
  const layout::Rect target = board_view::StretchTarget(image.width(), image.height());
  // The caller's painter is shared, so save and restore confine the changed hint to this draw.
  canvas.save();
  canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
  canvas.drawImage(QRect(target.left, target.top, target.width, target.height), image);
  canvas.restore();
}

}  // namespace fallorix::qt
