/*
 * Tries pixel sizes from lineHeight downwards and returns the first that fits both limits.
 */
#include "form_font.h"

#include <QFontMetrics>

namespace fallorix::qt {

QFont FormFont(QFont base, int lineHeight, int lineWidth, const QString& widestText) {
  constexpr int kSmallest = 6;
  for (int size = lineHeight; size > kSmallest; --size) {
    base.setPixelSize(size);
    const QFontMetrics metrics(base);
    if (metrics.height() <= lineHeight && metrics.horizontalAdvance(widestText) <= lineWidth) {
      return base;
    }
  }
  // Size 6 is returned unmeasured, also when lineHeight is 6 or less.
  base.setPixelSize(kSmallest);
  return base;
}

}  // namespace fallorix::qt
