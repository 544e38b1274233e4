#include "bevel_panel.h"

#include <QPainter>

#include "system_colors.h"

namespace fallorix::qt {
namespace {

// A 1-pixel frame just inside `rect`: top and left in `topLeft`, right and bottom in
// `bottomRight`; the top-right and bottom-left corner pixels belong to the right and bottom edges.
void Frame3D(QPainter& p, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
  const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
  p.fillRect(QRect(l, t, r - l, 1), topLeft);
  p.fillRect(QRect(l, t, 1, b - t), topLeft);
  p.fillRect(QRect(r, t, 1, b - t + 1), bottomRight);
  p.fillRect(QRect(l, b, r - l + 1, 1), bottomRight);
}

}  // namespace

BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {}

void BevelPanel::SetBevelOuter(Bevel bevel) {
  bevelOuter_ = bevel;
  update();
}

void BevelPanel::SetBevelInner(Bevel bevel) {
  bevelInner_ = bevel;
  update();
}

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  canvas_ = &painter;
  Paint();
  canvas_ = nullptr;
}

void BevelPanel::Paint() {
  QPainter& p = *canvas_;
  const SystemColors colors = SystemColorsOf(palette());
  QRect rect = this->rect();
  for (Bevel bevel : {bevelOuter_, bevelInner_}) {
    if (bevel == Bevel::None) continue;
    const bool raised = bevel == Bevel::Raised;
    Frame3D(p, rect, raised ? colors.btnHighlight : colors.btnShadow,
            raised ? colors.btnShadow : colors.btnHighlight);
    rect.adjust(1, 1, -1, -1);
  }
  p.fillRect(rect, colors.btnFace);
}

}  // namespace fallorix::qt
