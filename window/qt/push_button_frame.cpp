#include "push_button_frame.h"

#include <QPainter>

namespace fallorix::qt {
namespace {

void Edge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight, int t) {
  p.fillRect(QRect(r.left(), r.top(), r.width() - t, t), topLeft);
  p.fillRect(QRect(r.left(), r.top(), t, r.height() - t), topLeft);
  p.fillRect(QRect(r.right() + 1 - t, r.top(), t, r.height()), bottomRight);
  p.fillRect(QRect(r.left(), r.bottom() + 1 - t, r.width(), t), bottomRight);
}

}  // namespace

void DrawPushButton(QPainter& painter, const QRect& rect, const SystemColors& colors, int edge) {
  painter.fillRect(rect, colors.btnFace);
  // Outside, the highlight against the hard shadow; inside, the face against the soft shadow.
  // Palettes differ in how their mid-light tones compare with the face, so the inner lit edge
  // is the face itself and the button never looks pressed.
  Edge(painter, rect, colors.btnHighlight, colors.dkShadow3d, edge);
  Edge(painter, rect.adjusted(edge, edge, -edge, -edge), colors.btnFace, colors.btnShadow, edge);
}

}  // namespace fallorix::qt
