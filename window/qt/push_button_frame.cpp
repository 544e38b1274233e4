/*
 * Fills the whole rectangle with the face colour and then paints the edge strips over it; in the
 * other order the face would cover the strips.
 */
#include "push_button_frame.h"

#include <QPainter>

#include "push_button.h"

namespace fallorix::qt {

void DrawPushButton(QPainter& painter, const QRect& rect, const SystemColors& colors, int edge) {
  painter.fillRect(rect, colors.btnFace);
  const layout::Rect r{rect.left(), rect.top(), rect.width(), rect.height()};
  for (const push_button::Edge& e : push_button::Edges(r, edge)) {
    painter.fillRect(QRect(e.rect.left, e.rect.top, e.rect.width, e.rect.height),
                     push_button::ColorOf(e.shade, colors));
  }
}

}  // namespace fallorix::qt
