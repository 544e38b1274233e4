#include "window_font.h"

#include <QFontMetrics>
#include <QRawFont>
#include <algorithm>

namespace fallorix::qt {
namespace {

// Whether a line of `text` in `font` keeps within `lineHeight` by `lineWidth` pixels, by the
// metrics the labels are laid out with. It loads the font at its size.
bool Fits(const QFont& font, int lineHeight, int lineWidth, const QString& text) {
  const QFontMetrics metrics(font);
  return metrics.height() <= lineHeight && metrics.horizontalAdvance(text) <= lineWidth;
}

// The height of a line at `size`, from a face loaded once at another size: resizing it looks up
// no font. For the usual outline fonts it is the labels' own line height; for a few others it
// can be a pixel off, which the final check in WindowFont catches one way.
int OutlineLineHeight(QRawFont& face, int size) {
  face.setPixelSize(size);
  return qRound(face.ascent()) + qRound(face.descent());
}

}  // namespace

QFont WindowFont(QFont base, int lineHeight, int lineWidth, const QString& widestText) {
  constexpr int kSmallest = 6;
  // Loading a font at a size is a lookup in the desktop's font configuration, the dearest step
  // here. Most desktop fonts need about 7/6 of their pixel size for a line, so the face is loaded
  // at the size most likely to be the answer, and the larger sizes are tried on its outlines.
  base.setPixelSize(std::clamp(lineHeight * 6 / 7, kSmallest, lineHeight));
  QRawFont face = QRawFont::fromFont(base);
  int size = lineHeight;
  if (face.isValid()) {
    while (size > kSmallest && OutlineLineHeight(face, size) > lineHeight) --size;
  }
  // The labels' own metrics have the last word, and they alone judge the width: a size they find
  // too big steps down.
  for (; size > kSmallest; --size) {
    base.setPixelSize(size);
    if (Fits(base, lineHeight, lineWidth, widestText)) return base;
  }
  base.setPixelSize(kSmallest);
  return base;
}

}  // namespace fallorix::qt
