// Prints the board panel of the real window as the game paints it, 144 x 214 pixels of 8-bit RGB
// from the top left, for a board of settled cells given as 150 characters row by row from the
// top, '#' for an occupied cell and '.' for an empty one; no piece is falling. The screen reader
// of the window soak is checked against these pictures.
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <string>

#include "game_state.h"
#include "main_window.h"
#include "scripted_random.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string cells = argc == 2 ? argv[1] : "";
  if (cells.size() != fallorix::kBoardCols * fallorix::kBoardRows ||
      cells.find_first_not_of("#.") != std::string::npos) {
    std::fprintf(stderr, "usage: panel_picture BOARD (150 characters of '#' and '.')\n");
    return 2;
  }
  fallorix::testing::ScriptedRandom random;
  fallorix::qt::MainWindow window(random);
  window.show();
  fallorix::GameState state;
  for (int r = 0; r < fallorix::kBoardRows; ++r) {
    for (int c = 0; c < fallorix::kBoardCols; ++c) {
      state.Cell(c, r) = cells[fallorix::kBoardCols * r + c] == '#' ? 1 : 0;
    }
  }
  window.Rules().Restore(state);
  const QImage picture =
      window.Panel()->grab().toImage().convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < picture.height(); ++y) {
    std::fwrite(picture.constScanLine(y), 3, picture.width(), stdout);
  }
  return 0;
}
