#include "board_painting.h"

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "board_picture.h"  // BoardFromPicture, WithPiece
#include "game_state.h"
#include "qt_test_support.h"
#include "system_colors.h"

using fallorix::GameState;
using fallorix::Shape;
using fallorix::qt::ComposeBoardImage;
using fallorix::qt::SystemColorsOf;
using fallorix::testing::DistinctPalette;
using fallorix::testing::kCellLetters;
using fallorix::testing::WithPiece;

using Pixels = std::vector<std::string>;

Q_DECLARE_METATYPE(GameState)
Q_DECLARE_METATYPE(Pixels)

namespace {

// The image as those letters, '?' for a colour that is none of them.
Pixels Letters(const QImage& image) {
  const QPalette p = DistinctPalette();
  Pixels rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      row += c == p.color(QPalette::Button)   ? '.'
             : c == p.color(QPalette::Light)  ? 'L'
             : c == p.color(QPalette::Dark)   ? 'D'
             : c == p.color(QPalette::Shadow) ? 'S'
                                              : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// What an image of `width` x `height` must show when the cells marked '#' in `cells` (15 rows of
// 10) are occupied: the cell above in each of them, cut where the image ends, face elsewhere.
Pixels Expected(const Pixels& cells, int width, int height) {
  Pixels rows(height, std::string(width, '.'));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int col = x / 14, row = y / 14;
      if (col < 10 && row < 15 && cells[row][col] == '#') rows[y][x] = kCellLetters[y % 14][x % 14];
    }
  }
  return rows;
}

void CompareRows(const Pixels& actual, const Pixels& expected) {
  QCOMPARE(actual.size(), expected.size());
  for (std::size_t y = 0; y < expected.size(); ++y) {
    QVERIFY2(actual[y] == expected[y], qPrintable(QString("pixel row %1 is %2, not %3")
                                                      .arg(y)
                                                      .arg(QString::fromStdString(actual[y]))
                                                      .arg(QString::fromStdString(expected[y]))));
  }
}

// A board whose settled cells are those marked '#' in 15 rows of 10.
GameState Settled(const Pixels& cells) {
  return fallorix::testing::BoardFromPicture(cells);
}

// The 15 rows of 10 cells of a board whose only occupied cells are in `rows`, from row `top` down.
Pixels CellsFrom(int top, std::initializer_list<std::string> rows) {
  Pixels cells(15, "..........");
  for (const std::string& row : rows) cells[top++] = row;
  return cells;
}

QImage Compose(const GameState& state, QSize size) {
  return ComposeBoardImage(state, size, SystemColorsOf(DistinctPalette()));
}

}  // namespace

class BoardPaintingTest : public QObject {
  Q_OBJECT

 private slots:
  // A work image of two and a half cells by one and a half: a settled cell at the top left, one
  // cut by the bottom edge, and a horizontal domino whose left cell the right edge cuts and
  // whose right cell lies wholly outside.
  void SmallImageShowsWholeAndCutCells() {
    GameState state = WithPiece(GameState{}, Shape::Domino, 0, 2, 0);
    state.Cell(0, 0) = state.Cell(1, 1) = 1;
    CompareRows(Letters(Compose(state, QSize(35, 21))),
                {
                    "LLLLLLLLLLLLLS..............LLLLLLL", "L...........DS..............L......",
                    "L...........DS..............L......", "L...........DS..............L......",
                    "L...........DS..............L......", "L...........DS..............L......",
                    "L...........DS..............L......", "L...........DS..............L......",
                    "L...........DS..............L......", "L...........DS..............L......",
                    "L...........DS..............L......", "L...........DS..............L......",
                    "LDDDDDDDDDDDDS..............LDDDDDD", "SSSSSSSSSSSSSS..............SSSSSSS",
                    "..............LLLLLLLLLLLLLS.......", "..............L...........DS.......",
                    "..............L...........DS.......", "..............L...........DS.......",
                    "..............L...........DS.......", "..............L...........DS.......",
                    "..............L...........DS.......",
                });
  }

  // Whatever the board and the image size, each occupied cell shows the cell above and the rest
  // stays face.
  void EveryOccupiedCellShowsTheRaisedButton_data() {
    QTest::addColumn<GameState>("state");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Pixels>("cells");
    const Pixels all(15, "##########");
    const Pixels rim = {
        "##########", "#........#", "#........#", "#........#", "#........#",
        "#........#", "#........#", "#........#", "#........#", "#........#",
        "#........#", "#........#", "#........#", "#........#", "##########",
    };
    GameState full;
    full.Board.fill(1);
    const GameState rimBoard = Settled(rim);
    QTest::newRow("full board with a piece over it")
        << WithPiece(full, Shape::T, 0, 3, 0) << QSize(140, 210) << all;
    QTest::newRow("rim, vertical bar at the right wall")
        << WithPiece(rimBoard, Shape::Bar, 1, 8, 11) << QSize(140, 210) << rim;
    QTest::newRow("rim, image cutting cells in half") << rimBoard << QSize(133, 201) << rim;
    QTest::newRow("rim, image larger than the board") << rimBoard << QSize(150, 220) << rim;
    // Every shape falling alone on the empty board, its box at column 3, row 5.
    const struct {
      const char* name;
      Shape shape;
      int rotation;
      Pixels cells;
    } alone[] = {
        {"bar, lying", Shape::Bar, 0, CellsFrom(6, {"...####..."})},
        {"Z, standing", Shape::Z, 1, CellsFrom(5, {"....#.....", "...##.....", "...#......"})},
        {"S, lying", Shape::S, 0, CellsFrom(5, {"....##....", "...##....."})},
        {"square", Shape::Square, 0, CellsFrom(5, {"...##.....", "...##....."})},
        {"J, turned twice", Shape::J, 2, CellsFrom(5, {"...#......", "...###...."})},
        {"L, turned three times", Shape::L, 3, CellsFrom(5, {"...#......", "...#......", "...##....."})},
        {"T, turned once", Shape::T, 1, CellsFrom(5, {"...#......", "...##.....", "...#......"})},
        {"domino, standing", Shape::Domino, 1, CellsFrom(5, {"...#......", "...#......"})},
    };
    for (const auto& piece : alone) {
      QTest::newRow(piece.name) << WithPiece(GameState{}, piece.shape, piece.rotation, 3, 5)
                                << QSize(140, 210) << piece.cells;
    }
  }

  void EveryOccupiedCellShowsTheRaisedButton() {
    QFETCH(GameState, state);
    QFETCH(QSize, size);
    QFETCH(Pixels, cells);
    CompareRows(Letters(Compose(state, size)), Expected(cells, size.width(), size.height()));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BoardPaintingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "board_painting_test.moc"
