#include <QTest>
#include <string>
#include <vector>

#include "board_picture.h"
#include "board_pixels.h"
#include "main_window.h"
#include "qt_test_support.h"
#include "scripted_random.h"

using fallorix::GameState;
using fallorix::Shape;
using fallorix::testing::BoardFromPicture;
using fallorix::testing::kCellLetters;
using fallorix::testing::Picture;
using fallorix::testing::WithPiece;

using Rows = std::vector<std::string>;

Q_DECLARE_METATYPE(GameState)
Q_DECLARE_METATYPE(Rows)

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

// The 144 x 214 panel, as those letters, when the cells marked '#' in `cells` (15 rows of 10) are
// occupied. The frame: a raised bevel at the edge ('L' top and left, 'D' right and bottom, which
// take the top-right and bottom-left corners), a lowered one inside it. The 140 x 210 board image
// lands from (2, 2) shrunk to 138 x 208 by leaving out image columns 35 and 105 and rows 52 and
// 157, so a strip of face two pixels wide stays at the right and the bottom.
Rows PanelLetters(const Rows& cells) {
  Rows rows(214, std::string(144, '.'));
  for (int x = 0; x < 144; ++x) {
    rows[0][x] = x < 143 ? 'L' : 'D';
    rows[213][x] = 'D';
    if (x >= 1 && x < 143) {
      rows[1][x] = x < 142 ? 'D' : 'L';
      rows[212][x] = 'L';
    }
  }
  for (int y = 1; y < 213; ++y) {
    rows[y][0] = 'L';
    rows[y][143] = 'D';
    if (y >= 2 && y < 212) {
      rows[y][1] = 'D';
      rows[y][142] = 'L';
    }
  }
  for (int ty = 0; ty < 208; ++ty) {
    const int iy = ty + (ty >= 52) + (ty >= 156);
    for (int tx = 0; tx < 138; ++tx) {
      const int ix = tx + (tx >= 35) + (tx >= 104);
      if (cells[iy / 14][ix / 14] == '#') rows[2 + ty][2 + tx] = kCellLetters[iy % 14][ix % 14];
    }
  }
  return rows;
}

// The page's picture in the same letters under the classic colours, '?' for any other colour.
Rows Letters(const fallorix::board_pixels::Pixels& picture) {
  const fallorix::board_pixels::SystemColors colors;
  Rows rows;
  for (int y = 0; y < picture.Height(); ++y) {
    std::string row;
    for (int x = 0; x < picture.Width(); ++x) {
      const fallorix::board_pixels::Rgb c = picture.At(x, y);
      row += c == colors.btnFace        ? '.'
             : c == colors.btnHighlight ? 'L'
             : c == colors.btnShadow    ? 'D'
             : c == colors.dkShadow3d   ? 'S'
                                        : '?';
    }
    rows.push_back(row);
  }
  return rows;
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
    QTest::newRow("empty board, square at the top") << WithPiece(empty, Shape::Square, 0, 3, 0);
    QTest::newRow("full board") << full;
    QTest::newRow("rim, vertical bar against the right wall") << WithPiece(rim, Shape::Bar, 1, 8, 11);
    QTest::newRow("stairs, T turned") << WithPiece(stairs, Shape::T, 1, 6, 4);
  }

  void PagePanelIsTheWindowsPanel() {
    QFETCH(GameState, state);
    fallorix::testing::ScriptedRandom random;
    fallorix::qt::MainWindow window(random);
    window.Rules().Restore(state);
    const QImage qt = Picture(*window.Panel());

    fallorix::board_pixels::Panel page(qt.width(), qt.height(),
                                       fallorix::board_pixels::SystemColors{});
    page.PaintFrame();
    page.PaintBoard(state);
    QCOMPARE(page.Picture().Width(), 144);
    QCOMPARE(page.Picture().Height(), 214);
    const QString difference = FirstDifference(qt, page.Picture());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // The page's panel, frame and shrunk board, against the pixels written out above rather than
  // against another painter of the same rules.
  void PagePanelIsThePixelsWrittenOut_data() {
    QTest::addColumn<GameState>("state");
    QTest::addColumn<Rows>("cells");
    const Rows stairs = {"..........", "..........", "..........", "..........", "..........",
                         "..........", "..........", "..........", "..........", "..#.......",
                         ".###......", "####....#.", "#####..###", "######.###", "#########."};
    Rows stairsAndT = stairs;
    stairsAndT[4] = "......#...";
    stairsAndT[5] = "......##..";
    stairsAndT[6] = "......#...";
    QTest::newRow("empty board") << GameState{} << Rows(15, "..........");
    const GameState stairsBoard = BoardFromPicture(stairs);
    QTest::newRow("stairs, T turned") << WithPiece(stairsBoard, Shape::T, 1, 6, 4) << stairsAndT;
    QTest::newRow("full board") << [] {
      GameState full;
      full.Board.fill(1);
      return full;
    }() << Rows(15, "##########");
  }

  void PagePanelIsThePixelsWrittenOut() {
    QFETCH(GameState, state);
    QFETCH(Rows, cells);
    fallorix::board_pixels::Panel page(144, 214, fallorix::board_pixels::SystemColors{});
    page.PaintFrame();
    page.PaintBoard(state);
    const Rows actual = Letters(page.Picture());
    const Rows expected = PanelLetters(cells);
    QCOMPARE(actual.size(), expected.size());
    for (std::size_t y = 0; y < expected.size(); ++y) {
      QVERIFY2(actual[y] == expected[y], qPrintable(QStringLiteral("pixel row %1 is %2, not %3")
                                                        .arg(y)
                                                        .arg(QString::fromStdString(actual[y]))
                                                        .arg(QString::fromStdString(expected[y]))));
    }
  }
};

QTEST_MAIN(WebPanelTest)
#include "web_panel_test.moc"
