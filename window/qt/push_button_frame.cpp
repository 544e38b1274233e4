#include "push_button_frame.h"

#include <QPainter>

namespace fallorix::qt {
namespace {

void Edge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
}

}  // namespace

void DrawPushButton(QPainter& painter, const QRect& rect, const SystemColors& colors) {
  painter.fillRect(rect, colors.btnFace);
  // Outside, the highlight against the hard shadow; inside, the face against the soft shadow.
  // Palettes differ in how their mid-light tones compare with the face, so the inner lit edge
  // is the face itself and the button never looks pressed.
  Edge(painter, rect, colors.btnHighlight, colors.dkShadow3d);
  Edge(painter, rect.adjusted(1, 1, -1, -1), colors.btnFace, colors.btnShadow);
}

}  // namespace fallorix::qt
