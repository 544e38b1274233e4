#include "window_icon.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QWidget>

// Where the build drew the icon's PNGs, which the program's resources were unpacked from.
#ifndef FALLORIX_ICON_DIR
#error "FALLORIX_ICON_DIR names the folder of the drawn icons"
#endif

namespace {

// Notes whether the application had an icon when the watched window first painted.
class FirstPaintWatch : public QObject {
 public:
  bool painted = false;
  bool iconAtFirstPaint = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      iconAtFirstPaint = !QApplication::windowIcon().isNull();
    }
    return false;
  }
};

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

  void init() { QApplication::setWindowIcon(QIcon()); }

  // The first frame does not wait for the icon: it follows the frame, well before the fallback
  // second is up.
  void IconFollowsTheFirstFrame() {
    QWidget window;
    window.resize(60, 40);
    FirstPaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    fallorix::qt::SetGameIconAfterFirstFrame(window);
    QVERIFY(QApplication::windowIcon().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), 500);
    QVERIFY(watch.painted);
    QVERIFY(!watch.iconAtFirstPaint);
    QCOMPARE(QApplication::windowIcon().availableSizes().size(), 7);
  }

  // A minimised start paints nothing, and a window on another workspace may not either: the
  // icon comes at once in the first case and after a second in the other.
  void WindowsThatDoNotPaintStillGetTheIcon() {
    QWidget minimised;
    minimised.showMinimized();
    fallorix::qt::SetGameIconAfterFirstFrame(minimised);
    QVERIFY(!QApplication::windowIcon().isNull());

    QApplication::setWindowIcon(QIcon());
    QWidget unpainted;
    fallorix::qt::SetGameIconAfterFirstFrame(unpainted);
    QTest::qWait(500);
    QVERIFY(QApplication::windowIcon().isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), 2000);
  }
};

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"
