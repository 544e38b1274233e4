#include <gtest/gtest.h>

#include "board_panel.h"
#include "pixels.h"
#include "window_host.h"

namespace fallorix::win32::testing {
namespace {

// A hidden top-level window to hold a panel on its own.
class Holder : public WindowHost {
 public:
  Holder() {
    CreateHostWindow({L"FallorixTestHolder", GetSysColorBrush(COLOR_BTNFACE)}, WS_OVERLAPPEDWINDOW,
                     L"holder", 0, 0, 300, 300, nullptr);
  }
  ~Holder() { DestroyHostWindow(); }
};

struct Area {
  int left, top, right, bottom;  // right and bottom exclusive
  int color;                     // a system colour index
  const char* what;
};

// The classic frame of a 144 x 214 panel: raised outer bevel, lowered inner bevel, face inside.
// The right and bottom edges of each bevel run its whole length, corners included.
constexpr Area kFrame[] = {
    {0, 0, 143, 1, COLOR_BTNHIGHLIGHT, "outer top"},
    {0, 0, 1, 213, COLOR_BTNHIGHLIGHT, "outer left"},
    {143, 0, 144, 214, COLOR_BTNSHADOW, "outer right"},
    {0, 213, 144, 214, COLOR_BTNSHADOW, "outer bottom"},
    {1, 1, 142, 2, COLOR_BTNSHADOW, "inner top"},
    {1, 1, 2, 212, COLOR_BTNSHADOW, "inner left"},
    {142, 1, 143, 213, COLOR_BTNHIGHLIGHT, "inner right"},
    {1, 212, 143, 213, COLOR_BTNHIGHLIGHT, "inner bottom"},
    {2, 2, 142, 212, COLOR_BTNFACE, "interior"},
};

TEST(BoardPanel, WithoutHandlerPaintsThePlainClassicPanel) {
  ASSERT_NE(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  ASSERT_NE(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
  Holder holder;
  BoardPanel panel;
  ASSERT_TRUE(panel.Create(holder.Handle(), {20, 15, 144, 214}));

  const Pixels p = PrintClient(panel.Handle());
  ASSERT_EQ(p.width, 144);
  ASSERT_EQ(p.height, 214);
  for (const Area& a : kFrame) {
    int wrong = 0;
    for (int y = a.top; y < a.bottom; ++y) {
      for (int x = a.left; x < a.right; ++x) wrong += p.At(x, y) != GetSysColor(a.color);
    }
    EXPECT_EQ(wrong, 0) << a.what;
  }
}

TEST(BoardPanel, HandlerPaintsOnTopOfTheFinishedPanel) {
  Holder holder;
  BoardPanel panel;
  ASSERT_TRUE(panel.Create(holder.Handle(), {20, 15, 144, 214}));
  const COLORREF mark = RGB(200, 10, 30);
  int calls = 0;
  panel.onPainted = [&] {
    ++calls;
    const BoardPanel::Canvas canvas(panel);
    const RECT all{0, 0, 144, 214};
    const HBRUSH brush = CreateSolidBrush(mark);
    FillRect(canvas.Dc(), &all, brush);
    DeleteObject(brush);
  };

  const Pixels p = PrintClient(panel.Handle());
  EXPECT_EQ(calls, 1);
  int wrong = 0;
  for (const COLORREF c : p.data) wrong += c != mark;
  EXPECT_EQ(wrong, 0) << "everything the handler drew stays visible";
}

}  // namespace
}  // namespace fallorix::win32::testing
