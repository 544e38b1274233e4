#include "board_painting.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "board_picture.h"
#include "pixels.h"
#include "window_fixture.h"

namespace fallorix::win32::testing {
namespace {

using fallorix::testing::BoardFromBottomRows;

// A button drawn alone in a 14 x 14 image: what every occupied cell must look like.
Pixels ReferenceButton() {
  const HDC screen = GetDC(nullptr);
  const MemoryImage button(screen, 14, 14);
  ReleaseDC(nullptr, screen);
  RECT r{0, 0, 14, 14};
  DrawFrameControl(button.Dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH);
  return ReadImage(button);
}

Pixels Compose(const GameState& state) {
  const HDC screen = GetDC(nullptr);
  const MemoryImage image(screen, 140, 210);
  ReleaseDC(nullptr, screen);
  ComposeBoardImage(image, state);
  return ReadImage(image);
}

// The cells of one board row in a picture of the work image: 'X' a push button, '.' plain face.
struct CellRow {
  int row;
  std::string_view cells;
};

// Compares the work image cell by cell with the rows given; every row not given is plain face.
void ExpectCells(const Pixels& image, std::initializer_list<CellRow> rowsWithButtons) {
  const Pixels button = ReferenceButton();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int r = 0; r < kBoardRows; ++r) {
    std::string_view row = "..........";
    for (const CellRow& given : rowsWithButtons) {
      if (given.row == r) row = given.cells;
    }
    for (int c = 0; c < kBoardCols; ++c) {
      const bool occupied = row[c] == 'X';
      int wrong = 0;
      for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 14; ++x) {
          const COLORREF want = occupied ? button.At(x, y) : face;
          wrong += image.At(14 * c + x, 14 * r + y) != want;
        }
      }
      EXPECT_EQ(wrong, 0) << "cell column " << c << ", row " << r
                          << (occupied ? " should be a button" : " should be empty");
    }
  }
}

TEST(BoardImage, FallingSquareOnAnEmptyBoardIsFourButtonsAt42To70) {
  GameState state;
  state.CurShape = Shape::Square;
  state.CurCol = 3;
  state.CurRow = 0;
  ExpectCells(Compose(state), {{0, "...XX....."}, {1, "...XX....."}});
}

// Settled cells and the falling piece look alike, and a piece over settled cells at the end of a
// game simply covers them.
TEST(BoardImage, SettledCellsAndAnOverlappingPieceAreTheSameButtons) {
  GameState state = BoardFromBottomRows({
      "#........#",
      "##.#######",
  });
  state.Cell(4, 0) = 1;  // under the bar
  state.CurShape = Shape::Bar;    // horizontal bar, box row 1 in board row 0
  state.CurRot = 0;
  state.CurCol = 3;
  state.CurRow = -1;
  ExpectCells(Compose(state), {
                                  {0, "...XXXX..."},
                                  {13, "X........X"},
                                  {14, "XX.XXXXXXX"},
                              });
}

using BoardOnPanel = MainWindowTest;

// The 140 x 210 image lands shrunk in (2, 2)-(140, 210) of the panel: whole pixel rows and
// columns dropped, no colour blended, and a 2-pixel strip of panel face at the right and bottom.
TEST_F(BoardOnPanel, ImageIsShrunkIntoTheInteriorLeavingAStrip) {
  StartGame(Shape::Square, 0);
  GameState full = State();
  full.Board.fill(1);
  window_->Rules().Restore(full);

  const Pixels image = Compose(full);
  const Pixels panel = PrintClient(window_->PanelHandle());
  ASSERT_EQ(panel.width, 144);
  ASSERT_EQ(panel.height, 214);

  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  int stripWrong = 0;
  for (int y = 2; y < 212; ++y) {
    for (int x = 140; x < 142; ++x) stripWrong += panel.At(x, y) != face;
  }
  for (int y = 210; y < 212; ++y) {
    for (int x = 2; x < 142; ++x) stripWrong += panel.At(x, y) != face;
  }
  EXPECT_EQ(stripWrong, 0) << "the strip between picture and bevels shows the panel";

  const std::set<COLORREF> imageColors(image.data.begin(), image.data.end());
  int blended = 0;
  for (int y = 2; y < 210; ++y) {
    for (int x = 2; x < 140; ++x) blended += imageColors.count(panel.At(x, y)) == 0;
  }
  EXPECT_EQ(blended, 0) << "every pixel of the picture is a pixel of the image";

  // The corners of the picture are the corners of the image.
  EXPECT_EQ(panel.At(2, 2), image.At(0, 0));
  EXPECT_EQ(panel.At(139, 2), image.At(139, 0));
  EXPECT_EQ(panel.At(2, 209), image.At(0, 209));
  EXPECT_EQ(panel.At(139, 209), image.At(139, 209));
  // The bevels stay as they are.
  EXPECT_EQ(panel.At(1, 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(panel.At(142, 212), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// The system's own paint cycle, for the window and every control in it, done before this returns.
void PaintNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Covers the client area of a visible window with one colour, straight through its device
// context.
void Cover(HWND hwnd, COLORREF color) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const HDC dc = GetDC(hwnd);
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  ReleaseDC(hwnd, dc);
}

// Pixels of `screen` that differ from `printed` within [left, right) x [top, bottom).
int Differences(const Pixels& screen, const Pixels& printed, int left, int top, int right,
                int bottom) {
  int wrong = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) wrong += screen.At(x, y) != printed.At(x, y);
  }
  return wrong;
}

// What the window shows after a real paint (WM_PAINT through BeginPaint, not a print into memory)
// is what it prints: the score and credit lines around the panel, and the panel's frame and board.
TEST_F(BoardOnPanel, APaintPutsOnTheWindowWhatItPrints) {
  random_.QueuePiece(Shape::Square, 0);
  ShowWindow(window_->Handle(), SW_SHOWNOACTIVATE);
  const HWND panel = window_->PanelHandle();
  Cover(window_->Handle(), RGB(9, 9, 9));
  Cover(panel, RGB(9, 9, 9));
  PaintNow(window_->Handle());

  const Pixels window = ReadWindow(window_->Handle());
  const Pixels printed = PrintClient(window_->Handle());
  RECT inWindow{};
  GetWindowRect(panel, &inWindow);
  MapWindowPoints(nullptr, window_->Handle(), reinterpret_cast<POINT*>(&inWindow), 2);
  EXPECT_EQ(Differences(window, printed, 0, 0, window.width, inWindow.top), 0)
      << "the score line is on the window";
  EXPECT_EQ(Differences(window, printed, 0, inWindow.bottom, window.width, window.height), 0)
      << "the credit line is on the window";
  const Pixels shown = ReadWindow(panel);
  EXPECT_EQ(Differences(shown, PrintClient(panel), 0, 0, shown.width, shown.height), 0)
      << "the panel's frame and the board are on the window";
}

// A command repaints the board at once, through the panel's own device context and outside any
// paint cycle: the picture is there when the key message returns, nothing waits for a later
// paint, and only the picture is drawn, not the rest of the panel. The window has had a real paint
// before, whose device context is gone by then.
TEST_F(BoardOnPanel, CommandRedrawsThePictureAtOnce) {
  random_.QueuePiece(Shape::Square, 0);
  ShowWindow(window_->Handle(), SW_SHOWNOACTIVATE);
  const HWND panel = window_->PanelHandle();
  PaintNow(window_->Handle());
  const COLORREF mark = RGB(9, 9, 9);
  Cover(panel, mark);

  Key(window_->Handle(), VK_LEFT);
  ASSERT_EQ(State().CurCol, 2);
  EXPECT_FALSE(GetUpdateRect(panel, nullptr, FALSE)) << "nothing is left for a later paint";

  const Pixels screen = ReadWindow(panel);
  const Pixels painted = PrintClient(panel);  // the panel's own full paint of the same state
  EXPECT_EQ(Differences(screen, painted, 2, 2, 140, 210), 0)
      << "the picture on screen is the board after the move";
  EXPECT_EQ(screen.At(0, 0), mark) << "the bevels are not repainted";
  EXPECT_EQ(screen.At(141, 100), mark) << "nor the strip";
}

}  // namespace
}  // namespace fallorix::win32::testing
