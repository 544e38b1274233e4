/*
 * Renders a bevelled panel to an image and checks it against a palette with distinct colours, by
 * single pixels or as a whole picture. The first test fixes the bevels, the second shows that a
 * panel without a handler paints the same as its base class, and the third has a handler draw over
 * the bevels.
 */
#include <QObject>
#include <QPainter>
#include <QTest>

#include "qt_test_support.h"
#include "zelk_panel.h"

using fallorix::qt::BevelPanel;
using fallorix::testing::At;
using fallorix::testing::DistinctPalette;
using fallorix::testing::Picture;

class PanelTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function, so the panels are created under the palette the
  // expected colours come from.
  void init() { QApplication::setPalette(DistinctPalette()); }

  // The board panel's frame: a raised outer bevel, a lowered one inside it, button face within.
  void PaintsRaisedOuterAndLoweredInnerBevel() {
    TZelkPanel pnl;
    pnl.SetBevelInner(BevelPanel::Bevel::Lowered);
    pnl.resize(144, 214);
    const QImage img = Picture(pnl);
    const QPalette p = DistinctPalette();
    const QColor hi = p.color(QPalette::Light), sh = p.color(QPalette::Dark);
    const QColor face = p.color(QPalette::Button);

    struct Probe {
      const char* where;
      int x, y;
      QColor expected;
    };
    // Each bevel is one pixel wide, so in 144 columns the face spans 2 to 141. The two corners
    // where light and dark edges meet, (143, 0) and (0, 213), belong to the dark edge.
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

  void WithoutHandlerPaintsLikeAPlainPanel() {
    BevelPanel plain;
    TZelkPanel pnl;
    // The cast gives both list elements one type, without which the loop's list would not compile.
    for (BevelPanel* panel : {&plain, static_cast<BevelPanel*>(&pnl)}) {
      panel->SetBevelInner(BevelPanel::Bevel::Lowered);
      panel->resize(144, 214);
    }
    QCOMPARE(Picture(pnl), Picture(plain));
  }

  // The handler gets the panel as Sender and a canvas that already holds the bevels, and what
  // it draws is what shows.
  void HandlerRunsAfterThePanelHasPainted() {
    TZelkPanel pnl;
    pnl.SetBevelInner(BevelPanel::Bevel::Lowered);
    pnl.resize(144, 214);
    QObject* sender = nullptr;
    int calls = 0;
    // A failed QVERIFY returns from the lambda only, so the call is recorded first.
    pnl.OnPainted = [&](QObject* Sender) {
      ++calls;
      sender = Sender;
      QVERIFY(pnl.Canvas() != nullptr);
      pnl.Canvas()->fillRect(QRect(10, 10, 20, 20), Qt::red);
    };
    const QImage img = Picture(pnl);
    QCOMPARE(calls, 1);
    QCOMPARE(sender, &pnl);
    // The fill covers 10 to 29 both ways: (15, 15) is inside it, while (0, 100) must keep its
    // bevel.
    QCOMPARE(At(img, 15, 15), QColor(Qt::red));
    QCOMPARE(At(img, 0, 100), DistinctPalette().color(QPalette::Light));
    // The canvas exists during painting and is null again afterwards.
    QVERIFY(pnl.Canvas() == nullptr);
  }
};

QTEST_MAIN(PanelTest)
#include "panel_test.moc"
