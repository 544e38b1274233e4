#include "bevel_panel.h"

#include <QPainter>

#include "system_colors.h"

namespace fallorix::qt {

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
  const auto toQRect = [](const layout::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
  };
  const panel_frame::Frame frame =
      panel_frame::FrameOf(width(), height(), bevelOuter_, bevelInner_);
  for (int i = 0; i < frame.edgeCount; ++i) {
    const panel_frame::Edge& edge = frame.edges[i];
    p.fillRect(toQRect(edge.rect), edge.shade == panel_frame::Shade::Highlight ? colors.btnHighlight
                                                                               : colors.btnShadow);
  }
  p.fillRect(toQRect(frame.interior), colors.btnFace);
}

}  // namespace fallorix::qt
