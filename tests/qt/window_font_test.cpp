#include "window_font.h"

#include <QFontMetrics>
#include <QTest>

namespace {

// The plain search WindowFont must agree with: every size from the largest down, each loaded and
// measured with the labels' own metrics.
int LargestFittingSize(QFont font, int lineHeight, int lineWidth, const QString& text) {
  for (int size = lineHeight; size > 6; --size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    if (metrics.height() <= lineHeight && metrics.horizontalAdvance(text) <= lineWidth) return size;
  }
  return 6;
}

}  // namespace

class WindowFontTest : public QObject {
  Q_OBJECT

 private slots:
  // The search tries the larger sizes on the outlines of one loaded size; it must land where
  // loading every size would, whether the height or the width decides, and in every face.
  void PicksTheLargestSizeThatFits() {
    const QString credit = QStringLiteral("Fallorix 1.0.0: arrows, Pause");
    for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
      for (bool bold : {false, true}) {
        QFont desktop{QString::fromLatin1(family), 10};
        desktop.setBold(bold);
        for (int lineHeight = 8; lineHeight <= 30; ++lineHeight) {
          for (int lineWidth : {100, 176, 1000}) {
            const QFont font = fallorix::qt::WindowFont(desktop, lineHeight, lineWidth, credit);
            const QByteArray where = QByteArray(family) + (bold ? " bold" : "") + ", line " +
                                     QByteArray::number(lineHeight) + " by " +
                                     QByteArray::number(lineWidth);
            QVERIFY2(font.pixelSize() == LargestFittingSize(desktop, lineHeight, lineWidth, credit),
                     where + ": size " + QByteArray::number(font.pixelSize()));
            QCOMPARE(font.family(), desktop.family());
            QCOMPARE(font.bold(), bold);
          }
        }
      }
    }
  }
};

QTEST_MAIN(WindowFontTest)
#include "window_font_test.moc"
