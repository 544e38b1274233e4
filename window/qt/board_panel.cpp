#include "board_panel.h"

#include <QPainter>

#include "device_pixels.h"
#include "panel_frame.h"
#include "system_colors.h"

namespace fallorix::qt {

BoardPanel::BoardPanel(QWidget* parent) : QWidget(parent) {}

void BoardPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintFrame(painter);
  canvas_ = &painter;
  if (onPainted) onPainted();
  canvas_ = nullptr;
}

void BoardPanel::PaintFrame(QPainter& p) {
  const SystemColors colors = SystemColorsOf(palette());
  const auto toQRect = [](const layout::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
  };
  const auto paintFrame = [&](QRect bounds, int thickness) {
    const panel_frame::Frame frame =
        panel_frame::FrameOf(bounds.width(), bounds.height(), thickness);
    for (const panel_frame::Edge& edge : frame.edges) {
      p.fillRect(
          toQRect(edge.rect).translated(bounds.topLeft()),
          edge.shade == panel_frame::Shade::Highlight ? colors.btnHighlight : colors.btnShadow);
    }
    p.fillRect(toQRect(frame.interior).translated(bounds.topLeft()), colors.btnFace);
  };
  const DevicePixels device(p);
  if (device.Unscaled()) {
    paintFrame(rect(), 1);
    return;
  }
  // On a scaled screen the bevels are drawn in whole device pixels, each edge as wide as the
  // others, around the panel's rectangle rounded to the nearest device pixels.
  const DevicePainting inDevicePixels(p);
  paintFrame(device.Rect(rect()), device.Edge());
}

}  // namespace fallorix::qt
