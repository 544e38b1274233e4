#include <QPainter>
#include <QTest>
#include <set>
#include <utility>

#include "board_painting.h"
#include "board_picture.h"
#include "device_pixels.h"
#include "main_window.h"
#include "qt_test_support.h"
#include "scripted_random.h"
#include "system_colors.h"

using fallorix::GameState;
using fallorix::Shape;
using fallorix::qt::ComposeBoardImage;
using fallorix::qt::DrawStretched;
using fallorix::qt::MainWindow;
using fallorix::qt::SystemColorsOf;
using fallorix::testing::At;
using fallorix::testing::BoardFromPicture;
using fallorix::testing::DistinctPalette;
using fallorix::testing::Picture;
using fallorix::testing::WithPiece;

namespace {

constexpr QSize kImageSize(140, 210);

GameState EmptyBoard() {
  return BoardFromPicture({"..........", "..........", "..........", "..........", "..........",
                           "..........", "..........", "..........", "..........", "..........",
                           "..........", "..........", "..........", "..........", ".........."});
}

QImage Compose(const GameState& state) {
  return ComposeBoardImage(state, kImageSize, SystemColorsOf(DistinctPalette()));
}

// The cells of the work image that hold anything but button face.
std::set<std::pair<int, int>> PaintedCells(const QImage& image) {
  const QColor face = DistinctPalette().color(QPalette::Button);
  std::set<std::pair<int, int>> cells;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (At(image, x, y) != face) cells.insert({x / 14, y / 14});
    }
  }
  return cells;
}

}  // namespace

class BoardViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QApplication::setPalette(DistinctPalette()); }

  // A square at column 3, row 0 is four buttons in (42, 0)-(70, 28) and nothing else.
  void SquareAtTheTopIsFourRaisedButtons() {
    const QImage img = Compose(WithPiece(EmptyBoard(), Shape::Square, 0, 3, 0));
    QCOMPARE(img.size(), kImageSize);
    using Cells = std::set<std::pair<int, int>>;
    QCOMPARE(PaintedCells(img), (Cells{{3, 0}, {4, 0}, {3, 1}, {4, 1}}));

    const QPalette p = DistinctPalette();
    for (int left : {42, 56}) {
      for (int top : {0, 14}) {
        // Lit at the top and left, shaded at the bottom and right, face in the middle.
        QCOMPARE(At(img, left + 5, top), p.color(QPalette::Light));
        QCOMPARE(At(img, left, top + 5), p.color(QPalette::Light));
        QCOMPARE(At(img, left + 5, top + 1), p.color(QPalette::Button));
        QCOMPARE(At(img, left + 13, top + 5), p.color(QPalette::Shadow));
        QCOMPARE(At(img, left + 5, top + 13), p.color(QPalette::Shadow));
        QCOMPARE(At(img, left + 12, top + 5), p.color(QPalette::Dark));
        QCOMPARE(At(img, left + 7, top + 7), p.color(QPalette::Button));
      }
    }
  }

  void SettledCellsLookLikeThePiece() {
    GameState state =
        BoardFromPicture({"..........", "..........", "..........", "..........", "..........",
                          "..........", "..........", "..........", "..........", "..........",
                          "..........", "..........", "..........", "..........", "#........#"});
    const QImage img = Compose(WithPiece(state, Shape::Domino, 0, 3, 0));
    const QImage piece = img.copy(42, 0, 14, 14);
    QCOMPARE(img.copy(0, 196, 14, 14), piece);
    QCOMPARE(img.copy(126, 196, 14, 14), piece);
    QCOMPARE(PaintedCells(img).size(), std::size_t{4});
  }

  void NoPieceWhileThereIsNoShape() {
    GameState state = EmptyBoard();
    state.Cell(5, 7) = 1;
    state.CurShape.reset();
    using Cells = std::set<std::pair<int, int>>;
    QCOMPARE(PaintedCells(Compose(state)), (Cells{{5, 7}}));
  }

  // At game over the new piece lies on settled cells; the picture cannot tell them apart.
  void PieceOverSettledCellsHidesThem() {
    GameState covered = EmptyBoard();
    covered.Cell(3, 0) = 1;
    covered.Cell(4, 1) = 1;
    QCOMPARE(Compose(WithPiece(covered, Shape::Square, 0, 3, 0)), Compose(WithPiece(EmptyBoard(), Shape::Square, 0, 3, 0)));
  }

  // Each pixel of the target comes from one pixel of the image: the two surplus columns and rows
  // are dropped, never blended, and the order is kept.
  void StretchDropsTwoColumnsAndTwoRowsWithoutBlending() {
    QImage image(kImageSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) image.setPixelColor(x, y, QColor(x, y, 0));
    }
    QImage panel(144, 214, QImage::Format_RGB32);
    panel.fill(Qt::blue);
    {
      QPainter painter(&panel);
      DrawStretched(painter, image);
    }
    auto sourceColumns = [&](int y) {
      std::vector<int> xs;
      for (int x = 2; x < 140; ++x) {
        const QColor c = At(panel, x, y);
        if (c.blue() != 0) return std::vector<int>{};
        xs.push_back(c.red());
      }
      return xs;
    };
    const std::vector<int> columns = sourceColumns(50);
    QCOMPARE(columns.size(), std::size_t{138});
    int dropped = columns.front();
    for (std::size_t i = 1; i < columns.size(); ++i) {
      QVERIFY(columns[i] > columns[i - 1] && columns[i] - columns[i - 1] <= 2);
      dropped += columns[i] - columns[i - 1] - 1;
    }
    dropped += 139 - columns.back();
    QCOMPARE(dropped, 2);
    std::vector<int> rows;
    for (int y = 2; y < 210; ++y) {
      const QColor c = At(panel, 70, y);
      QCOMPARE(c.blue(), 0);
      rows.push_back(c.green());
    }
    QCOMPARE(rows.size(), std::size_t{208});
    for (std::size_t i = 1; i < rows.size(); ++i) QVERIFY(rows[i] > rows[i - 1]);
    QCOMPARE(rows.back() - rows.front() + 1 - 208, 2);
    // Outside the target the panel stays as it was.
    for (auto [x, y] : {std::pair{1, 50}, {140, 50}, {141, 50}, {70, 1}, {70, 210}, {70, 211}}) {
      QCOMPARE(At(panel, x, y), QColor(Qt::blue));
    }
  }

  // Composed at device resolution for an unscaled screen, the picture is the stretched work image
  // pixel for pixel: a scaled screen's grid puts the cells where the stretch does.
  void DeviceGridAtScaleOneIsTheStretchedPicture() {
    GameState full = EmptyBoard();
    full.Board.fill(1);
    QImage panel(144, 214, QImage::Format_RGB32);
    panel.fill(Qt::blue);
    QPainter painter(&panel);
    DrawStretched(painter, Compose(full));
    const fallorix::qt::DeviceGrid grid =
        fallorix::qt::DeviceGridOf(fallorix::qt::DevicePixels(painter), QSize(144, 214));
    painter.end();
    QCOMPARE(grid.edge, 1);
    QCOMPARE(fallorix::qt::ComposeDeviceBoardImage(full, grid, SystemColorsOf(DistinctPalette())),
             panel.copy(2, 2, 138, 208));
  }
};

// The board as the window shows it: the panel's frame, the shrunk picture, the 2-pixel strip.
class BoardPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QApplication::setPalette(DistinctPalette()); }

  void StripAtRightAndBottomStaysPanelColoured() {
    fallorix::testing::ScriptedRandom random;
    MainWindow window(random);
    GameState full = EmptyBoard();
    for (int c = 0; c < 10; ++c) full.Cell(c, 14) = 1;
    for (int r = 0; r < 15; ++r) full.Cell(9, r) = 1;
    window.Rules().Restore(full);
    const QImage img = Picture(*window.Panel());
    QCOMPARE(img.size(), QSize(144, 214));
    const QColor face = DistinctPalette().color(QPalette::Button);
    for (int y = 2; y < 212; ++y) {
      QCOMPARE(At(img, 140, y), face);
      QCOMPARE(At(img, 141, y), face);
    }
    for (int x = 2; x < 142; ++x) {
      QCOMPARE(At(img, x, 210), face);
      QCOMPARE(At(img, x, 211), face);
    }
    // The last cell column and row end right before the strip.
    QCOMPARE(At(img, 139, 100), DistinctPalette().color(QPalette::Shadow));
    QCOMPARE(At(img, 70, 209), DistinctPalette().color(QPalette::Shadow));
    QCOMPARE(At(img, 142, 100), DistinctPalette().color(QPalette::Light));
  }

  void SameStateGivesTheSamePicture() {
    fallorix::testing::ScriptedRandom random;
    MainWindow window(random);
    window.Rules().Restore(WithPiece(EmptyBoard(), Shape::T, 1, 4, 5));
    const QImage first = Picture(*window.Panel());
    QCOMPARE(Picture(*window.Panel()), first);
    // Nothing is kept from one paint to the next: a moved piece shows at once.
    window.Rules().Restore(WithPiece(EmptyBoard(), Shape::T, 1, 5, 5));
    QVERIFY(Picture(*window.Panel()) != first);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BoardViewTest view;
  BoardPanelTest panel;
  return QTest::qExec(&view, argc, argv) | QTest::qExec(&panel, argc, argv);
}

#include "board_view_test.moc"
