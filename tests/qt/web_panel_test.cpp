#include <QTest>

#include "board_picture.h"
#include "board_pixels.h"
#include "main_window.h"
#include "qt_test_support.h"
#include "scripted_random.h"

using fallorix::GameState;
using fallorix::testing::BoardFromPicture;
using fallorix::testing::Picture;
using fallorix::testing::WithPiece;

Q_DECLARE_METATYPE(GameState)

namespace {

// The desktop window under the page's classic colours.
QPalette ClassicPalette() {
  const fallorix::board_pixels::SystemColors colors;
  const auto q = [](fallorix::board_pixels::Rgb c) { return QColor(c.r, c.g, c.b); };
  QPalette p = QApplication::palette();
  p.setColor(QPalette::Button, q(colors.btnFace));
  p.setColor(QPalette::Light, q(colors.btnHighlight));
  p.setColor(QPalette::Dark, q(colors.btnShadow));
  p.setColor(QPalette::Shadow, q(colors.dkShadow3d));
  return p;
}

// Where two pictures of the same size first differ, or an empty string.
QString FirstDifference(const QImage& qt, const fallorix::board_pixels::Pixels& web) {
  for (int y = 0; y < qt.height(); ++y) {
    for (int x = 0; x < qt.width(); ++x) {
      const QColor q = qt.pixelColor(x, y);
      const fallorix::board_pixels::Rgb w = web.At(x, y);
      if (q != QColor(w.r, w.g, w.b)) {
        return QStringLiteral("(%1, %2): window %3, page %4,%5,%6")
            .arg(x)
            .arg(y)
            .arg(q.name())
            .arg(w.r)
            .arg(w.g)
            .arg(w.b);
      }
    }
  }
  return {};
}

}  // namespace

// The page composes the board panel without Qt; under the same colours its pixels must be the
// desktop window's, frame, cells, strip and the columns and rows the shrinking drops.
class WebPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QApplication::setPalette(ClassicPalette()); }

  void PagePanelIsTheWindowsPanel_data() {
    QTest::addColumn<GameState>("state");
    const GameState empty;
    GameState full;
    full.Board.fill(1);
    GameState rim;
    for (int c = 0; c < fallorix::kBoardCols; ++c) rim.Cell(c, 0) = rim.Cell(c, 14) = 1;
    for (int r = 0; r < fallorix::kBoardRows; ++r) rim.Cell(0, r) = rim.Cell(9, r) = 1;
    const GameState stairs =
        BoardFromPicture({"..........", "..........", "..........", "..........", "..........",
                          "..........", "..........", "..........", "..........", "..#.......",
                          ".###......", "####....#.", "#####..###", "######.###", "#########."});
    QTest::newRow("empty board, square at the top") << WithPiece(empty, 3, 0, 3, 0);
    QTest::newRow("full board") << full;
    QTest::newRow("rim, vertical bar against the right wall") << WithPiece(rim, 0, 1, 8, 11);
    QTest::newRow("stairs, T turned") << WithPiece(stairs, 6, 1, 6, 4);
  }

  void PagePanelIsTheWindowsPanel() {
    QFETCH(GameState, state);
    fallorix::testing::ScriptedRandom random;
    fallorix::qt::MainWindow window(random);
    window.Rules().Restore(state);
    const QImage qt = Picture(*window.boardPanel_);

    fallorix::board_pixels::Panel page(qt.width(), qt.height(),
                                       fallorix::board_pixels::SystemColors{});
    page.PaintFrame();
    page.PaintBoard(state);
    QCOMPARE(page.Picture().Width(), 144);
    QCOMPARE(page.Picture().Height(), 214);
    const QString difference = FirstDifference(qt, page.Picture());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }
};

QTEST_MAIN(WebPanelTest)
#include "web_panel_test.moc"
