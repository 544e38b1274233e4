#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "board_image.h"
#include "board_view.h"
#include "game_state.h"
#include "push_button_frame.h"

namespace fallorix::qt {
namespace {

SystemColors Colors() {
  return {QColor(0xd4, 0xd0, 0xc8), QColor(0xff, 0xff, 0xff), QColor(0x80, 0x80, 0x80),
          QColor(0xe4, 0xe0, 0xd8), QColor(0x40, 0x40, 0x40)};
}

// The work image as the plain recipe makes it: the background, then a push button painted into
// every occupied cell.
QImage PaintedCellByCell(const GameState& state, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Colors().btnFace);
  QPainter painter(&image);
  board_view::ForEachOccupiedCell(state, [&](const layout::Rect& cell) {
    DrawPushButton(painter, QRect(cell.left, cell.top, cell.width, cell.height), Colors());
  });
  return image;
}

GameState WithPiece(GameState state, int shape, int rotation, int col, int row) {
  state.CurShape = shape;
  state.CurRot = rotation;
  state.CurCol = col;
  state.CurRow = row;
  return state;
}

TEST(BoardImage, ComposedImageIsTheOnePaintedCellByCell) {
  GameState full;
  full.Board.fill(1);
  GameState rim;  // cells along all four edges of the board
  for (int c = 0; c < kBoardCols; ++c) rim.Cell(c, 0) = rim.Cell(c, kBoardRows - 1) = 1;
  for (int r = 0; r < kBoardRows; ++r) rim.Cell(0, r) = rim.Cell(kBoardCols - 1, r) = 1;

  const struct {
    const char* name;
    GameState state;
    QSize size;
  } cases[] = {
      {"empty board, no piece", GameState{}, {140, 210}},
      {"square at the top", WithPiece(GameState{}, 3, 0, 3, 0), {140, 210}},
      {"full board with a piece over it", WithPiece(full, 6, 0, 3, 0), {140, 210}},
      {"rim with a vertical bar at the right wall", WithPiece(rim, 0, 1, 8, 11), {140, 210}},
      // A panel smaller or larger than the board cuts the cells off or leaves background.
      {"rim in an image that cuts cells in half", rim, {133, 201}},
      {"rim in a larger image", rim, {150, 220}},
  };
  for (const auto& c : cases) {
    const QImage composed = ComposeBoardImage(c.state, c.size, Colors());
    EXPECT_EQ(composed, PaintedCellByCell(c.state, c.size)) << c.name;
  }
}

}  // namespace
}  // namespace fallorix::qt
