#pragma once

#include <QRect>
#include <QTransform>

class QPainter;

namespace fallorix::qt {

// Where a painter's coordinates land on the pixels of its device. On a screen scaled by a
// fraction a one-pixel line drawn in the widget's coordinates covers one or two device pixels
// depending on where it falls; painting that must look the same everywhere rounds its edges to
// whole device pixels itself.
class DevicePixels {
 public:
  explicit DevicePixels(const QPainter& painter);

  // One widget pixel is one device pixel: nothing needs rounding.
  bool Unscaled() const;

  // The device column and row where widget coordinate x or y falls, rounded to the nearest.
  int X(double x) const;
  int Y(double y) const;
  QRect Rect(const QRect& widgetRect) const;

  // How many device pixels an edge one widget pixel wide takes: the scale rounded, at least 1.
  int Edge() const;

 private:
  QTransform toDevice_;
};

// While it lives, the painter draws in the device's own pixels.
class DevicePainting {
 public:
  explicit DevicePainting(QPainter& painter);
  ~DevicePainting();
  DevicePainting(const DevicePainting&) = delete;
  DevicePainting& operator=(const DevicePainting&) = delete;

 private:
  QPainter& painter_;
};

}  // namespace fallorix::qt
