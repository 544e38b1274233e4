#include <QApplication>
#include <QTimer>

#include "clock_random.h"
#include "main_form.h"
#include "message_box.h"
#include "texts.h"
#include "window_icon.h"

// The game-over box's first use, for bench/profile: the game's window is made as at start-up
// (fonts fitted, icon set) but not shown, then the box opens. Run with the first-frame probe,
// the program ends at the box's first painted frame, so a profile of it holds what the box
// costs the first time on top of what the start-up already loaded.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  fallorix::ClockRandom random;
  TfrmMain frmMain(random);
  frmMain.winId();
  QApplication::setWindowIcon(fallorix::qt::GameIcon());
  QTimer::singleShot(0, [&frmMain] {
    fallorix::qt::ShowMessageBox(fallorix::GameOverText(120), &frmMain);
  });
  return app.exec();
}
