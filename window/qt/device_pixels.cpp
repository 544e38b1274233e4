/*
 * Rounds widget coordinates to device pixels through a transform copied at construction, so later
 * changes to the painter do not reach it.
 */
#include "device_pixels.h"

#include <QPainter>
#include <algorithm>

namespace fallorix::qt {

DevicePixels::DevicePixels(const QPainter& painter) : toDevice_(painter.deviceTransform()) {}

bool DevicePixels::Unscaled() const {
  return toDevice_.type() <= QTransform::TxTranslate && toDevice_.dx() == qRound(toDevice_.dx()) &&
         toDevice_.dy() == qRound(toDevice_.dy());
}

int DevicePixels::X(double x) const {
  return qRound(toDevice_.map(QPointF(x, 0)).x());
}

int DevicePixels::Y(double y) const {
  return qRound(toDevice_.map(QPointF(0, y)).y());
}

// The size is the difference of the rounded edges, so neighbours meet exactly: at scale 1.5, x 0
// to 1 becomes 0 to 2, and 1 to 2 becomes 2 to 3.
QRect DevicePixels::Rect(const QRect& r) const {
  const int left = X(r.x());
  const int top = Y(r.y());
  return QRect(left, top, X(r.x() + r.width()) - left, Y(r.y() + r.height()) - top);
}

int DevicePixels::Edge() const {
  return std::max(1, qRound(std::min(toDevice_.m11(), toDevice_.m22())));
}

DevicePainting::DevicePainting(QPainter& painter) : painter_(painter) {
  painter_.save();
  // Put in front of the current transform, the inverse cancels it whole, scale included.
  painter_.setWorldTransform(painter_.deviceTransform().inverted(), true);
}

DevicePainting::~DevicePainting() {
  painter_.restore();
}

}  // namespace fallorix::qt
