#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "board_view.h"
#include "clock_random.h"
#include "layout.h"
#include "main_window.h"
#include "run_benchmarks.h"

namespace fallorix::bench {
namespace {

// Processes events until the window is on screen, so what follows paints for real.
bool WaitUntilExposed(QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
    if (waited.elapsed() > 5000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  QApplication::processEvents();
  return true;
}

// One key press into the real window: the window's key filter, OnKey, the shift and the
// synchronous repaint of the board panel, Left and Right in turn so that every press moves the
// piece. No events are processed in between, so the fall timer does not tick.
void BM_KeyToPicture(benchmark::State& state) {
  ClockRandom random;
  random.Seed(1);
  qt::MainWindow window(random);
  window.show();
  if (!WaitUntilExposed(window)) {
    state.SkipWithError("the window did not appear");
    return;
  }
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  const int startCol = window.Rules().State().CurCol;
  long presses = 0;
  for (auto _ : state) {
    QApplication::sendEvent(&window, (presses & 1) ? &right : &left);
    ++presses;
  }
  if (window.Rules().State().CurCol != startCol - (presses & 1)) {
    state.SkipWithError("the key presses did not move the piece");
  }
}
BENCHMARK(BM_KeyToPicture);

// The toolkit's floor for the same road: a key press into a bare window of the game's size that
// repaints a bare panel at once, with a paint that only fills a work image and stretches it.
class FloorPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    const int width = board_view::ImageWidth(this->width());
    const int height = board_view::ImageHeight(this->height());
    const layout::Rect to = board_view::StretchTarget(width, height);
    QPainter canvas(this);
    QImage work(width, height, QImage::Format_RGB32);
    work.fill(palette().color(QPalette::Button));
    canvas.drawImage(QRect(to.left, to.top, to.width, to.height), work);
  }
};

class FloorWindow : public QWidget {
 public:
  FloorWindow() : panel_(this) {
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    panel_.setGeometry(layout::kPanel.left, layout::kPanel.top, layout::kPanel.width,
                       layout::kPanel.height);
    panel_.setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void keyPressEvent(QKeyEvent*) override { panel_.repaint(); }

 private:
  FloorPanel panel_;
};

void BM_FloorRepaint(benchmark::State& state) {
  FloorWindow window;
  window.show();
  if (!WaitUntilExposed(window)) {
    state.SkipWithError("the window did not appear");
    return;
  }
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  for (auto _ : state) QApplication::sendEvent(&window, &left);
}
BENCHMARK(BM_FloorRepaint);

}  // namespace
}  // namespace fallorix::bench

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return fallorix::bench::RunBenchmarks(argc, argv);
}
