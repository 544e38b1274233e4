#include "window_icon.h"

#include <QImage>
#include <QTest>

// Where the build drew the icon's PNGs, which the program's resources were unpacked from.
#ifndef FALLORIX_ICON_DIR
#error "FALLORIX_ICON_DIR names the folder of the drawn icons"
#endif

namespace {

QImage DrawnIcon(int size) {
  const QString file = QStringLiteral(FALLORIX_ICON_DIR "/%1/" FALLORIX_APP_ID ".png").arg(size);
  return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class WindowIconTest : public QObject {
  Q_OBJECT

 private slots:
  // The window hands the desktop every drawn size, pixel for pixel as drawn.
  void EverySizeIsThePictureAsDrawn() {
    const QIcon icon = fallorix::qt::GameIcon();
    QVERIFY(!icon.isNull());
    QList<QSize> expected;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) expected.append(QSize(size, size));
    QCOMPARE(icon.availableSizes(), expected);
    for (const QSize& size : expected) {
      const QImage drawn = DrawnIcon(size.width());
      QVERIFY(!drawn.isNull());
      const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
      QVERIFY2(shown == drawn, qPrintable(QStringLiteral("size %1").arg(size.width())));
    }
  }

  // A size in between is the next larger drawing scaled down, not a smaller one blown up.
  void SizeInBetweenComesFromTheNextLargerDrawing() {
    const QIcon icon = fallorix::qt::GameIcon();
    QCOMPARE(icon.actualSize(QSize(40, 40)), QSize(40, 40));
    const QImage shown =
        icon.pixmap(QSize(40, 40)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(40, 40));
    const QImage expected =
        DrawnIcon(48).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(shown, expected);
    QCOMPARE(icon.actualSize(QSize(512, 512)), QSize(256, 256));
  }
};

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"
