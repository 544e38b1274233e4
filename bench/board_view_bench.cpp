#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "board_view.h"
#include "layout.h"

namespace fallorix::bench {
namespace {

using layout::kPanelHeight;
using layout::kPanelWidth;

// The least any board view can do: a fresh 140 x 210 work image filled with the background and
// copied once, shrunk to 138 x 208, onto an offscreen stand-in for the panel.
void BM_FloorFillAndStretch(benchmark::State& state) {
  QImage panel(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
  panel.fill(Qt::white);
  const int width = board_view::ImageWidth(kPanelWidth);
  const int height = board_view::ImageHeight(kPanelHeight);
  const layout::Rect to = board_view::StretchTarget(width, height);
  const QColor face(0xf0, 0xf0, 0xf0);
  for (auto _ : state) {
    QImage work(width, height, QImage::Format_RGB32);
    {
      QPainter image(&work);
      image.fillRect(0, 0, width, height, face);
    }
    QPainter onPanel(&panel);
    onPanel.drawImage(QRect(to.left, to.top, to.width, to.height), work);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorFillAndStretch);

}  // namespace
}  // namespace fallorix::bench

BENCHMARK_MAIN();
