#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <vector>

#include "board_picture.h"
#include "main_window.h"
#include "qt_test_support.h"
#include "scripted_random.h"

// The window on a screen scaled by QT_SCREEN_SCALE_FACTORS, which CTest sets for each run (1,
// 1.25, 1.5, 2). Whatever the factor, every cell must show the same button and the panel's bevels
// must be whole pixels of one width. All positions here are the screen's own pixels.

using fallorix::GameState;
using fallorix::Shape;
using fallorix::qt::MainWindow;
using fallorix::testing::DistinctPalette;

namespace {

QRgb Role(QPalette::ColorRole role) {
  return DistinctPalette().color(role).rgb();
}

const QRgb kFace = Role(QPalette::Button);
const QRgb kLight = Role(QPalette::Light);
const QRgb kDark = Role(QPalette::Dark);
const QRgb kShadow = Role(QPalette::Shadow);

double RequestedFactor() {
  return qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS", "1").toDouble();
}

QImage Shot(MainWindow& window, GameState state) {
  state.CurShape.reset();
  window.Rules().Restore(state);
  return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

GameState Checkerboard(int parity) {
  GameState state;
  for (int c = 0; c < fallorix::kBoardCols; ++c) {
    for (int r = 0; r < fallorix::kBoardRows; ++r) state.Cell(c, r) = (c + r) % 2 == parity;
  }
  return state;
}

struct Run {
  QRgb color;
  int length;
};

// The runs of one colour met from `from` in steps of `step`, until `count` pixels are read.
std::vector<Run> RunsAlong(const QImage& image, QPoint from, QPoint step, int count) {
  std::vector<Run> runs;
  for (QPoint p = from; count-- > 0 && image.rect().contains(p); p += step) {
    const QRgb color = image.pixel(p);
    if (runs.empty() || runs.back().color != color) {
      runs.push_back({color, 1});
    } else {
      ++runs.back().length;
    }
  }
  return runs;
}

// The width in pixels of an edge drawn one unscaled pixel wide: whole pixels, a neighbour of the
// factor.
bool PlausibleEdge(int width, double factor) {
  return width >= std::max(1.0, std::floor(factor)) && width <= std::ceil(factor);
}

// The bounding boxes of the 4-connected areas of anything but button face inside `area`.
std::vector<QRect> Blobs(const QImage& image, const QRect& area) {
  std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()));
  auto index = [&](QPoint p) { return static_cast<std::size_t>(p.y() * image.width() + p.x()); };
  std::vector<QRect> blobs;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (seen[index({x, y})] || image.pixel(x, y) == kFace) continue;
      QRect box(x, y, 1, 1);
      std::queue<QPoint> todo;
      todo.push({x, y});
      seen[index({x, y})] = true;
      while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop();
        box |= QRect(p, QSize(1, 1));
        for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint n = p + d;
          if (!area.contains(n) || seen[index(n)] || image.pixel(n) == kFace) continue;
          seen[index(n)] = true;
          todo.push(n);
        }
      }
      blobs.push_back(box);
    }
  }
  return blobs;
}

// `cell` cut down to `size` by taking out its middle columns and rows, or a null image when what
// is taken out is not the same as the column or row it is next to: a wider face stays the same
// look, a wider edge does not.
QImage Squeezed(const QImage& cell, QSize size) {
  const int keepLeft = (size.width() + 1) / 2;
  const int keepTop = (size.height() + 1) / 2;
  const int extraX = cell.width() - size.width();
  const int extraY = cell.height() - size.height();
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = keepLeft; x < keepLeft + extraX; ++x) {
      if (cell.pixel(x, y) != cell.pixel(keepLeft - 1, y)) return {};
    }
  }
  for (int x = 0; x < cell.width(); ++x) {
    for (int y = keepTop; y < keepTop + extraY; ++y) {
      if (cell.pixel(x, y) != cell.pixel(x, keepTop - 1)) return {};
    }
  }
  QImage out(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    const int fromY = y < keepTop ? y : y + extraY;
    for (int x = 0; x < size.width(); ++x) {
      out.setPixel(x, y, cell.pixel(x < keepLeft ? x : x + extraX, fromY));
    }
  }
  return out;
}

}  // namespace

class ScaledBoardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setPalette(DistinctPalette());
    window_ = std::make_unique<MainWindow>(random_);
    window_->show();
    factor_ = RequestedFactor();
    // The test means nothing unless the window really is painted at the factor asked for.
    QCOMPARE(window_->devicePixelRatioF(), factor_);
    const QImage empty = Shot(*window_, GameState{});
    QCOMPARE(empty.size(), (QSizeF(184, 244) * factor_).toSize());

    // The interior is what lies between the inner bevels, found from the middle of each side
    // inwards: window, outer bevel, inner bevel, then the empty interior in face colour.
    const QPoint middle = (QPointF(92, 122) * factor_).toPoint();
    const int above = int(14 * factor_);   // between the score line and the panel
    const int below = int(230 * factor_);  // between the panel and the credit line
    struct Side {
      QPoint from, step;
      QRgb outer, inner;
    };
    const Side sides[] = {{{0, middle.y()}, {1, 0}, kLight, kDark},
                          {{empty.width() - 1, middle.y()}, {-1, 0}, kDark, kLight},
                          {{middle.x(), above}, {0, 1}, kLight, kDark},
                          {{middle.x(), below}, {0, -1}, kDark, kLight}};
    int ends[4] = {};
    for (int i = 0; i < 4; ++i) {
      const Side& side = sides[i];
      const auto runs = RunsAlong(empty, side.from, side.step, 1000);
      QVERIFY2(runs.size() >= 4, qPrintable(QString("side %1").arg(i)));
      QCOMPARE(runs[0].color, kFace);
      QCOMPARE(runs[1].color, side.outer);
      QCOMPARE(runs[2].color, side.inner);
      QCOMPARE(runs[3].color, kFace);
      if (i == 0) edge_ = runs[1].length;
      QCOMPARE(runs[1].length, edge_);
      QCOMPARE(runs[2].length, edge_);
      const QPoint end = side.from + side.step * (runs[0].length + runs[1].length + runs[2].length);
      ends[i] = side.step.x() != 0 ? end.x() : end.y();
    }
    QVERIFY2(PlausibleEdge(edge_, factor_), qPrintable(QString::number(edge_)));
    interior_ = QRect(QPoint(ends[0], ends[2]), QPoint(ends[1], ends[3]));
  }

  // Every row and column of the panel crosses the same two bevels, each edge_ pixels wide, at all
  // four sides, and the window's face colour beyond them.
  void PanelBevelsAreWholePixelsOfOneWidth() {
    const QImage empty = Shot(*window_, GameState{});
    struct Side {
      QPoint step;  // outwards
      QRgb inner, outer;
    };
    auto check = [&](QPoint inside, const Side& side) {
      for (int k = 0; k < 2 * edge_ + 1; ++k) {
        const QPoint p = inside + side.step * (k + 1);
        const QRgb want = k < edge_ ? side.inner : k < 2 * edge_ ? side.outer : kFace;
        if (empty.pixel(p) != want) {
          QTest::qFail(qPrintable(QString("pixel (%1, %2)").arg(p.x()).arg(p.y())), __FILE__,
                       __LINE__);
          return false;
        }
      }
      return true;
    };
    for (int y = interior_.top(); y <= interior_.bottom(); ++y) {
      if (!check({interior_.left(), y}, {{-1, 0}, kDark, kLight})) return;
      if (!check({interior_.right(), y}, {{1, 0}, kLight, kDark})) return;
    }
    for (int x = interior_.left(); x <= interior_.right(); ++x) {
      if (!check({x, interior_.top()}, {{0, -1}, kDark, kLight})) return;
      if (!check({x, interior_.bottom()}, {{0, 1}, kLight, kDark})) return;
    }
  }

  // The two checkerboards together show each of the 150 cells on its own; the cells tile a grid
  // that starts at the interior's top left and leaves a strip of face at the right and bottom,
  // and each shows the same button as the first, give or take face pixels in its middle.
  void EveryCellShowsTheSameButton() {
    std::map<std::pair<int, int>, QRect> cells;  // by (left, top)
    std::map<std::pair<int, int>, QImage> looks;
    for (int parity : {0, 1}) {
      const QImage shot = Shot(*window_, Checkerboard(parity));
      const std::vector<QRect> blobs = Blobs(shot, interior_);
      QCOMPARE(blobs.size(), std::size_t{75});
      for (const QRect& blob : blobs) {
        cells[{blob.left(), blob.top()}] = blob;
        looks[{blob.left(), blob.top()}] = shot.copy(blob);
      }
    }
    std::vector<int> lefts, tops, rights, bottoms;
    for (const auto& [at, cell] : cells) {
      lefts.push_back(cell.left());
      tops.push_back(cell.top());
      rights.push_back(cell.right() + 1);
      bottoms.push_back(cell.bottom() + 1);
    }
    auto distinct = [](std::vector<int> v) {
      std::sort(v.begin(), v.end());
      v.erase(std::unique(v.begin(), v.end()), v.end());
      return v;
    };
    const std::vector<int> columnStarts = distinct(lefts), columnEnds = distinct(rights);
    const std::vector<int> rowStarts = distinct(tops), rowEnds = distinct(bottoms);
    QCOMPARE(columnStarts.size(), std::size_t{10});
    QCOMPARE(rowStarts.size(), std::size_t{15});
    QCOMPARE(columnEnds.size(), std::size_t{10});
    QCOMPARE(rowEnds.size(), std::size_t{15});
    QCOMPARE(columnStarts.front(), interior_.left());
    QCOMPARE(rowStarts.front(), interior_.top());
    for (std::size_t i = 0; i + 1 < columnStarts.size(); ++i) {
      QCOMPARE(columnEnds[i], columnStarts[i + 1]);
    }
    for (std::size_t i = 0; i + 1 < rowStarts.size(); ++i) QCOMPARE(rowEnds[i], rowStarts[i + 1]);
    // The strip, two unscaled pixels wide, give or take one pixel of rounding.
    for (int strip :
         {interior_.right() + 1 - columnEnds.back(), interior_.bottom() + 1 - rowEnds.back()}) {
      QVERIFY2(std::abs(strip - 2 * factor_) <= 1.0, qPrintable(QString::number(strip)));
    }

    QSize smallest = cells.begin()->second.size();
    QSize largest = smallest;
    for (const auto& [at, cell] : cells) {
      smallest = smallest.boundedTo(cell.size());
      largest = largest.expandedTo(cell.size());
    }
    // Ten cells share a width that is no multiple of ten, so some are a pixel or two narrower.
    QVERIFY(largest.width() - smallest.width() <= std::ceil(factor_) + 1);
    QVERIFY(largest.height() - smallest.height() <= std::ceil(factor_) + 1);

    // The first cell's button, read across its middle: lit outer edge, face (the inner lit edge is
    // the face itself), inner shadow, outer hard shadow, each edge_ pixels.
    const QImage& first = looks.begin()->second;
    for (const auto& runs : {RunsAlong(first, {0, first.height() / 2}, {1, 0}, first.width()),
                             RunsAlong(first, {first.width() / 2, 0}, {0, 1}, first.height())}) {
      QCOMPARE(runs.size(), std::size_t{4});
      QCOMPARE(runs[0].color, kLight);
      QCOMPARE(runs[1].color, kFace);
      QCOMPARE(runs[2].color, kDark);
      QCOMPARE(runs[3].color, kShadow);
      QCOMPARE(runs[0].length, edge_);
      QCOMPARE(runs[2].length, edge_);
      QCOMPARE(runs[3].length, edge_);
      QVERIFY(runs[1].length > edge_);
    }
    const QImage expected = Squeezed(first, smallest);
    QVERIFY(!expected.isNull());
    for (const auto& [at, look] : looks) {
      const QString where = QString("cell at (%1, %2)").arg(at.first).arg(at.second);
      QVERIFY2(Squeezed(look, smallest) == expected, qPrintable(where));
    }

    // On a full board each cell still shows exactly that button, up to its neighbours.
    const QImage fullBoard = [&] {
      GameState state;
      state.Board.fill(1);
      return Shot(*window_, state);
    }();
    for (const auto& [at, cell] : cells) {
      QVERIFY2(fullBoard.copy(cell) == looks[at],
               qPrintable(QString("full board, cell at (%1, %2)").arg(at.first).arg(at.second)));
    }
  }

 private:
  fallorix::testing::ScriptedRandom random_;
  std::unique_ptr<MainWindow> window_;
  double factor_ = 1;
  int edge_ = 0;
  QRect interior_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ScaledBoardTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "scaled_board_test.moc"
