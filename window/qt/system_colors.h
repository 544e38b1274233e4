#pragma once

#include <QColor>
#include <QPalette>

namespace fallorix::qt {

// The classic three-dimensional colours, taken from the palette's button roles so the panel and
// the cells follow the desktop's colour scheme.
struct SystemColors {
  QColor btnFace;       // panel and button surfaces
  QColor btnHighlight;  // lit edges
  QColor btnShadow;     // shaded edges
  QColor dkShadow3d;    // the hard outer shaded edge of a button
};

inline SystemColors SystemColorsOf(const QPalette& palette) {
  return {palette.color(QPalette::Button), palette.color(QPalette::Light),
          palette.color(QPalette::Dark), palette.color(QPalette::Shadow)};
}

}  // namespace fallorix::qt
