#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "layout.h"
#include "pixels.h"
#include "wide_text.h"
#include "window_fixture.h"

namespace fallorix::win32::testing {
namespace {

RECT ChildRect(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

using WindowLayout = MainWindowTest;

TEST_F(WindowLayout, FixedFrameAtItsPlaceWithTheBoardPanelInside) {
  const HWND hwnd = window_->Handle();
  wchar_t caption[64]{};
  GetWindowTextW(hwnd, caption, 64);
  EXPECT_EQ(std::wstring(caption), L"Windows Fallorix");

  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU) << "close box";
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the player cannot resize the window";

  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 184);
  EXPECT_EQ(client.bottom, 244);

  RECT window{};
  GetWindowRect(hwnd, &window);
  RECT expected{0, 0, 184, 244};
  AdjustWindowRect(&expected, static_cast<DWORD>(style), FALSE);
  EXPECT_EQ(window.left, 190);
  EXPECT_EQ(window.top, 100);
  EXPECT_EQ(window.right - window.left, expected.right - expected.left);
  EXPECT_EQ(window.bottom - window.top, expected.bottom - expected.top);

  const HWND panel = window_->PanelHandle();
  EXPECT_EQ(GetParent(panel), hwnd);
  const RECT bounds = ChildRect(panel);
  EXPECT_EQ(bounds.left, 20);
  EXPECT_EQ(bounds.top, 15);
  EXPECT_EQ(bounds.right - bounds.left, 144);
  EXPECT_EQ(bounds.bottom - bounds.top, 214);
}

// The bounding box of the pixels in rows [top, bottom) that are not the button face.
struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Ink InkIn(const Pixels& p, int top, int bottom) {
  Ink ink;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (p.At(x, y) == face) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  return ink;
}

// How many pixels of the 184 x 13 band at `top` differ from the text drawn alone, centred, in
// the window's font on the button face.
int DifferencesFromCentredText(const Pixels& got, int top, HFONT font, const wchar_t* text) {
  const HDC screen = GetDC(nullptr);
  const MemoryImage expected(screen, 184, 13);
  ReleaseDC(nullptr, screen);
  const RECT band{0, 0, 184, 13};
  FillRect(expected.Dc(), &band, GetSysColorBrush(COLOR_BTNFACE));
  SelectObject(expected.Dc(), font);
  SetBkMode(expected.Dc(), TRANSPARENT);
  SetTextColor(expected.Dc(), GetSysColor(COLOR_BTNTEXT));
  RECT r = band;
  DrawTextW(expected.Dc(), text, -1, &r, DT_CENTER | DT_SINGLELINE);
  const Pixels want = ReadImage(expected);
  int differing = 0;
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 184; ++x) differing += got.At(x, top + y) != want.At(x, y);
  }
  return differing;
}

// The labels are one line of the dialog font each, centred, in the bands above and below the
// panel: rows 0 to 12 and 231 to 243 at 96 dots per inch.
TEST_F(WindowLayout, LabelsAreCentredLinesInTheTopAndBottomBands) {
  TEXTMETRICW tm{};
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, window_->Font());
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(tm.tmHeight, 13);

  const Pixels p = PrintClient(window_->Handle());
  for (const COLORREF c : p.data) ASSERT_NE(c, kUnpainted) << "the whole client area is painted";

  const Ink score = InkIn(p, 0, 15);
  const Ink credit = InkIn(p, 229, 244);
  for (const Ink& ink : {score, credit}) {
    ASSERT_GE(ink.right, 0) << "the label shows text";
    EXPECT_TRUE(ink.left > 0 && ink.right < 184) << "the whole line fits, unclipped";
  }
  EXPECT_GE(score.top, 0);
  EXPECT_LE(score.bottom, 13);
  EXPECT_GE(credit.top, 231);
  EXPECT_LE(credit.bottom, 244);
  // Between the labels and beside the panel there is only the window's face.
  EXPECT_EQ(InkIn(p, 13, 231).right, -1);

  EXPECT_EQ(DifferencesFromCentredText(p, 0, window_->Font(), L"Score: 0"), 0);
  EXPECT_EQ(DifferencesFromCentredText(p, 231, window_->Font(), Widen(layout::kCredit).c_str()), 0);
}

// The caption the rules set is what the score line shows.
TEST_F(WindowLayout, ScoreLineShowsTheCaptionTheRulesSet) {
  // Only a visible window collects the parts that are due for painting.
  random_.QueuePiece(Shape::Square, 0);
  ShowWindow(window_->Handle(), SW_SHOWNOACTIVATE);
  ValidateRect(window_->Handle(), nullptr);
  window_->SetScoreCaption("Score: 120");
  RECT dirty{};
  ASSERT_TRUE(GetUpdateRect(window_->Handle(), &dirty, FALSE)) << "the new caption gets painted";
  EXPECT_TRUE(dirty.left <= 0 && dirty.top <= 0 && dirty.right >= 184 && dirty.bottom >= 13);
  EXPECT_EQ(
      DifferencesFromCentredText(PrintClient(window_->Handle()), 0, window_->Font(), L"Score: 120"),
      0);
}

}  // namespace
}  // namespace fallorix::win32::testing
