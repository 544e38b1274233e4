#include "board_image.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "board_picture.h"
#include "board_view.h"
#include "game_state.h"
#include "push_button_frame.h"
#include "qt_test_support.h"
#include "system_colors.h"

using fallorix::GameState;
using fallorix::qt::ComposeBoardImage;
using fallorix::qt::DrawPushButton;
using fallorix::qt::SystemColors;
using fallorix::qt::SystemColorsOf;
using fallorix::testing::WithPiece;

Q_DECLARE_METATYPE(GameState)

namespace {

SystemColors Colors() {
  return SystemColorsOf(fallorix::testing::DistinctPalette());
}

// The work image by the plain recipe: the background, then a push button painted into every
// occupied cell.
QImage PaintedCellByCell(const GameState& state, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Colors().btnFace);
  QPainter painter(&image);
  fallorix::board_view::ForEachOccupiedCell(state, [&](const fallorix::layout::Rect& cell) {
    DrawPushButton(painter, QRect(cell.left, cell.top, cell.width, cell.height), Colors());
  });
  return image;
}

}  // namespace

// The board view paints one button and copies it into each occupied cell; the picture must be
// the one that painting every cell gives, wherever the cells lie and whatever the image size.
class BoardImageTest : public QObject {
  Q_OBJECT

 private slots:
  void CopiedCellsMatchPaintedCells_data() {
    QTest::addColumn<GameState>("state");
    QTest::addColumn<QSize>("size");
    GameState full;
    full.Board.fill(1);
    GameState rim;  // cells along all four edges of the board
    for (int c = 0; c < fallorix::kBoardCols; ++c) rim.Cell(c, 0) = rim.Cell(c, 14) = 1;
    for (int r = 0; r < fallorix::kBoardRows; ++r) rim.Cell(0, r) = rim.Cell(9, r) = 1;
    QTest::newRow("full board with a piece over it")
        << WithPiece(full, 6, 0, 3, 0) << QSize(140, 210);
    QTest::newRow("rim, vertical bar at the right wall")
        << WithPiece(rim, 0, 1, 8, 11) << QSize(140, 210);
    QTest::newRow("rim, image cutting cells in half") << rim << QSize(133, 201);
    QTest::newRow("rim, image larger than the board") << rim << QSize(150, 220);
  }

  void CopiedCellsMatchPaintedCells() {
    QFETCH(GameState, state);
    QFETCH(QSize, size);
    QCOMPARE(ComposeBoardImage(state, size, Colors()), PaintedCellByCell(state, size));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BoardImageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "board_image_test.moc"
