#include "push_button_frame.h"

#include <QPainter>

#include "push_button.h"

namespace fallorix::qt {

void DrawPushButton(QPainter& painter, const QRect& rect, const SystemColors& colors) {
  painter.fillRect(rect, colors.btnFace);
  const auto colorOf = [&](push_button::Shade shade) {
    switch (shade) {
      case push_button::Shade::Highlight:
        return colors.btnHighlight;
      case push_button::Shade::Shadow:
        return colors.btnShadow;
      case push_button::Shade::DarkShadow:
        return colors.dkShadow3d;
      case push_button::Shade::Face:
        break;
    }
    return colors.btnFace;
  };
  const layout::Rect r{rect.left(), rect.top(), rect.width(), rect.height()};
  for (const push_button::Edge& edge : push_button::Edges(r)) {
    painter.fillRect(QRect(edge.rect.left, edge.rect.top, edge.rect.width, edge.rect.height),
                     colorOf(edge.shade));
  }
}

}  // namespace fallorix::qt
