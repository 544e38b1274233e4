#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "clock_random.h"
#include "main_window.h"
#include "message_box.h"
#include "texts.h"
#include "window_icon.h"

// The game-over box's first use, for bench/profile: the game's window is made as at start-up
// (fonts fitted, icon set) but not shown, then the box opens. Run with the first-frame probe,
// the program ends at the box's first painted frame, so a profile of it holds what the box
// costs the first time on top of what the start-up already loaded.
namespace {

// Opens the box and goes on with the events up to its first painted frame, where the probe quits
// the program: bench/profile counts what runs inside this call, which is never inlined.
[[gnu::noinline]] void OpenBoxToItsFirstFrame(QWidget& window) {
  fallorix::qt::OpenMessageBox(fallorix::GameOverText(120), &window, {});
  QEventLoop().exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  fallorix::ClockRandom random;
  fallorix::qt::MainWindow window(random);
  window.winId();
  QApplication::setWindowIcon(fallorix::qt::GameIcon());
  QTimer::singleShot(0, [&window] { OpenBoxToItsFirstFrame(window); });
  return app.exec();
}
