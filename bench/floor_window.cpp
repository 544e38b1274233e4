#include <QApplication>
#include <QWidget>

#include "layout.h"

// The toolkit's floor: one empty, fixed-size window with the game's client area and nothing in
// it. bench/run measures it beside the game to see what the toolkit costs on its own.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Fallorix floor");
  window.setFixedSize(fallorix::layout::kClientWidth, fallorix::layout::kClientHeight);
  window.show();
  return app.exec();
}
