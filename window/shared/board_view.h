#pragma once

#include "game_state.h"
#include "layout.h"
#include "stretch_map.h"

// What the board view paints, independent of how: the work image, the cells in it, and where the
// image is copied on the panel.

namespace fallorix::board_view {

// The work image is the panel less its bevels: 140 x 210, exactly ten by fifteen cells.
inline constexpr int ImageWidth(int panelWidth) {
  return panelWidth - 4;
}
inline constexpr int ImageHeight(int panelHeight) {
  return panelHeight - 4;
}

// The rectangle of board cell (col, row) in the work image.
inline constexpr layout::Rect CellRect(int col, int row) {
  return {layout::kCellSize * col, layout::kCellSize * row, layout::kCellSize, layout::kCellSize};
}

// Where the work image goes on the panel: from (2, 2) to (width, height), so the image is shrunk
// by two pixels each way and a 2-pixel strip of panel shows at the right and the bottom.
inline constexpr layout::Rect StretchTarget(int imageWidth, int imageHeight) {
  return {2, 2, imageWidth - 2, imageHeight - 2};
}

// Where the stretch puts image offset `offset` (0 to imageLength) along one axis of the target,
// which is two pixels shorter than the image: the first target pixel that shows that image pixel
// or a later one, by the same steps the stretch takes. A screen scaled by a fraction draws the
// cell grid from these offsets, so its cells fall where the unscaled stretch puts them.
inline constexpr int ShrunkOffset(int offset, int imageLength) {
  return stretch_map::FirstTargetFrom(offset, imageLength, imageLength - 2);
}

static_assert(ShrunkOffset(0, 140) == 0 && ShrunkOffset(14, 140) == 14 &&
                  ShrunkOffset(42, 140) == 41 && ShrunkOffset(140, 140) == 138,
              "the third and the eighth cell column are the narrow ones");
static_assert(ShrunkOffset(42, 210) == 42 && ShrunkOffset(56, 210) == 55 &&
                  ShrunkOffset(154, 210) == 153 && ShrunkOffset(168, 210) == 166 &&
                  ShrunkOffset(210, 210) == 208,
              "the fourth and the twelfth cell row are the narrow ones");

// Calls paint(rect) with the image rectangle of every occupied cell: the settled cells column by
// column, then the cells of the falling piece, if there is one.
template <typename Paint>
void ForEachOccupiedCell(const GameState& state, Paint&& paint) {
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      if (state.Cell(c, r) != 0) paint(CellRect(c, r));
    }
  }
  if (!state.CurShape) return;
  ForEachPieceCell(*state.CurShape, state.CurRot, state.CurCol, state.CurRow,
                   [&](int col, int row) { paint(CellRect(col, row)); });
}

}  // namespace fallorix::board_view
