#include "board_panel.h"

#include <QObject>
#include <QPainter>
#include <QTest>

#include "qt_test_support.h"

using fallorix::qt::BoardPanel;
using fallorix::testing::At;
using fallorix::testing::DistinctPalette;
using fallorix::testing::Picture;

class BoardPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QApplication::setPalette(DistinctPalette()); }

  // The panel's frame, with nothing painted on top: a raised outer bevel, a lowered one inside
  // it, button face within.
  void PaintsRaisedOuterAndLoweredInnerBevel() {
    BoardPanel panel;
    panel.resize(144, 214);
    const QImage img = Picture(panel);
    const QPalette p = DistinctPalette();
    const QColor hi = p.color(QPalette::Light), sh = p.color(QPalette::Dark);
    const QColor face = p.color(QPalette::Button);

    struct Probe {
      const char* where;
      int x, y;
      QColor expected;
    };
    const Probe probes[] = {
        {"outer top", 70, 0, hi},           {"outer left", 0, 100, hi},
        {"outer right", 143, 100, sh},      {"outer bottom", 70, 213, sh},
        {"inner top", 70, 1, sh},           {"inner left", 1, 100, sh},
        {"inner right", 142, 100, hi},      {"inner bottom", 70, 212, hi},
        {"top right corner", 143, 0, sh},   {"bottom left corner", 0, 213, sh},
        {"interior top left", 2, 2, face},  {"interior bottom right", 141, 211, face},
        {"interior middle", 72, 107, face},
    };
    for (const Probe& probe : probes) {
      QVERIFY2(At(img, probe.x, probe.y) == probe.expected, probe.where);
    }
  }

  // onPainted runs once a paint, on a canvas that already holds the bevels, and what it draws is
  // what shows.
  void OnPaintedRunsAfterThePanelHasPainted() {
    BoardPanel panel;
    panel.resize(144, 214);
    int calls = 0;
    panel.onPainted = [&] {
      ++calls;
      QVERIFY(panel.Canvas() != nullptr);
      panel.Canvas()->fillRect(QRect(10, 10, 20, 20), Qt::red);
    };
    const QImage img = Picture(panel);
    QCOMPARE(calls, 1);
    QCOMPARE(At(img, 15, 15), QColor(Qt::red));
    QCOMPARE(At(img, 0, 100), DistinctPalette().color(QPalette::Light));
    QVERIFY(panel.Canvas() == nullptr);
  }
};

QTEST_MAIN(BoardPanelTest)
#include "board_panel_test.moc"
