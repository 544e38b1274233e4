// Prints the board panel of the real window as the game paints it, 144 x 214 pixels of 8-bit RGB
// from the top left, for a board of settled cells given as 150 characters row by row from the
// top, '#' for an occupied cell and '.' for an empty one; no piece is falling. The screen reader
// of the window soak is checked against these pictures.
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <string>

#include "board_text.h"
#include "game_state.h"
#include "main_window.h"
#include "scripted_random.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  fallorix::GameState state;
  const std::string wrong =
      argc == 2 ? fallorix::testing::ReadBoardLine(argv[1], state) : "no board given";
  if (!wrong.empty()) {
    std::fprintf(stderr, "panel_picture: %s\nusage: panel_picture BOARD (15 rows of '#' and '.')\n",
                 wrong.c_str());
    return 2;
  }
  fallorix::testing::ScriptedRandom random;
  fallorix::qt::MainWindow window(random);
  window.show();
  window.Rules().Restore(state);
  const QImage picture =
      window.Panel()->grab().toImage().convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < picture.height(); ++y) {
    std::fwrite(picture.constScanLine(y), 3, picture.width(), stdout);
  }
  return 0;
}
