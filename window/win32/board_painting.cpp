#include "board_painting.h"

#include "board_view.h"

namespace fallorix::win32 {

void ComposeBoardImage(const MemoryImage& image, const GameState& state) {
  const RECT all{0, 0, image.Width(), image.Height()};
  FillRect(image.Dc(), &all, GetSysColorBrush(COLOR_BTNFACE));
  board_view::ForEachOccupiedCell(state, [&](const layout::Rect& cell) {
    RECT r{cell.left, cell.top, cell.Right(), cell.Bottom()};
    DrawFrameControl(image.Dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH);
  });
}

void PaintBoard(HDC panelDc, int panelWidth, int panelHeight, const GameState& state) {
  const MemoryImage image(panelDc, board_view::ImageWidth(panelWidth),
                          board_view::ImageHeight(panelHeight));
  if (!image.Valid()) return;
  ComposeBoardImage(image, state);
  const layout::Rect target = board_view::StretchTarget(image.Width(), image.Height());
  // Deleting whole rows and columns keeps every pixel one of the button colours; a blending mode
  // would smear the edges of the buttons.
  const int oldMode = SetStretchBltMode(panelDc, COLORONCOLOR);
  StretchBlt(panelDc, target.left, target.top, target.width, target.height, image.Dc(), 0, 0,
             image.Width(), image.Height(), SRCCOPY);
  SetStretchBltMode(panelDc, oldMode);
}

}  // namespace fallorix::win32
