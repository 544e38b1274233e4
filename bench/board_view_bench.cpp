#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include "board_painting.h"
#include "board_view.h"
#include "game.h"
#include "game_state.h"
#include "layout.h"
#include "run_benchmarks.h"
#include "system_colors.h"

namespace fallorix::bench {
namespace {

using layout::kPanelHeight;
using layout::kPanelWidth;

constexpr int kWorkWidth = board_view::ImageWidth(kPanelWidth);
constexpr int kWorkHeight = board_view::ImageHeight(kPanelHeight);

// An offscreen stand-in for the board panel, the size the window gives it.
QImage PanelTarget() {
  QImage panel(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
  panel.fill(Qt::white);
  return panel;
}

// The board view as the panel's paint runs it: a fresh work image composed from the state, then
// the one stretch copy onto the panel's painter. Arg 0 is an empty board, arg 1 a board with
// every cell occupied; both have a falling piece, as in play.
void BM_PaintBoard(benchmark::State& state) {
  QImage panel = PanelTarget();
  GameState game;
  if (state.range(0) != 0) game.Board.fill(1);
  game.CurShape = Shape::T;
  game.CurRot = 0;
  game.CurCol = kStartCol;
  game.CurRow = 0;
  const QPalette palette;
  for (auto _ : state) {
    QPainter canvas(&panel);
    const QImage image =
        qt::ComposeBoardImage(game, QSize(kWorkWidth, kWorkHeight), qt::SystemColorsOf(palette));
    qt::DrawStretched(canvas, image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintBoard)->ArgName("full")->Arg(0)->Arg(1);

// The least any board view can do: a fresh 140 x 210 work image filled with the background and
// copied once, shrunk to 138 x 208, onto the same stand-in for the panel.
void BM_FloorFillAndStretch(benchmark::State& state) {
  QImage panel = PanelTarget();
  const layout::Rect to = board_view::StretchTarget(kWorkWidth, kWorkHeight);
  const QColor face = QPalette().color(QPalette::Button);
  for (auto _ : state) {
    QPainter canvas(&panel);
    QImage work(kWorkWidth, kWorkHeight, QImage::Format_RGB32);
    work.fill(face);
    canvas.drawImage(QRect(to.left, to.top, to.width, to.height), work);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorFillAndStretch);

}  // namespace
}  // namespace fallorix::bench

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  return fallorix::bench::RunBenchmarks(argc, argv);
}
