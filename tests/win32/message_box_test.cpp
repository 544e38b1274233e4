#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_fixture.h"

namespace fallorix::win32::testing {
namespace {

// What the game-over box showed, read from inside its modal loop, and how it was closed.
struct BoxSeen {
  bool found = false;
  std::wstring caption;
  std::vector<std::wstring> texts;
  std::vector<std::wstring> buttons;
  int icons = 0;
  RECT rect{};
  HWND owner = nullptr;
  bool gameEnabled = true;  // the game window, while the box is up
  bool forcedClosed = false;
};

enum class Dismiss { OkButton, Enter, Escape };

// The thread timer that inspects and closes the box; its procedure takes no context, so the one
// box under test is reached through these.
BoxSeen* seen = nullptr;
HWND game = nullptr;
Dismiss how = Dismiss::OkButton;
DWORD giveUpAt = 0;

void Inspect(HWND box) {
  seen->found = true;
  wchar_t text[256]{};
  GetWindowTextW(box, text, 256);
  seen->caption = text;
  GetWindowRect(box, &seen->rect);
  seen->owner = GetWindow(box, GW_OWNER);
  seen->gameEnabled = IsWindowEnabled(game) != FALSE;
  HWND ok = nullptr;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    wchar_t cls[32]{};
    GetClassNameW(child, cls, 32);
    GetWindowTextW(child, text, 256);
    if (std::wstring(cls) == L"Button") {
      seen->buttons.push_back(text);
      ok = child;
    } else if (std::wstring(cls) == L"Static") {
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        // The box may keep an icon control that holds no icon.
        if (SendMessageW(child, STM_GETICON, 0, 0) != 0) ++seen->icons;
      } else if (text[0] != 0) {
        seen->texts.push_back(text);
      }
    }
  }
  if (ok == nullptr) return;
  // The keys go through the box's own keyboard handling, as a player's would.
  switch (how) {
    case Dismiss::OkButton:
      SendMessageW(ok, BM_CLICK, 0, 0);
      break;
    case Dismiss::Enter:
      PostMessageW(ok, WM_KEYDOWN, VK_RETURN, 1);
      break;
    case Dismiss::Escape:
      PostMessageW(ok, WM_KEYDOWN, VK_ESCAPE, 1);
      break;
  }
}

// Runs only inside a modal loop, so only while the box is up or about to be.
void CALLBACK WatchForBox(HWND, UINT, UINT_PTR, DWORD) {
  const HWND box = FindBox();
  if (box == nullptr || seen == nullptr) return;
  if (!seen->found) {
    Inspect(box);
  } else if (GetTickCount() > giveUpAt && !seen->forcedClosed) {
    // Bounded: a box that does not close the player's way is closed here, and the test fails.
    seen->forcedClosed = true;
    EndDialog(box, 0);
  }
}

struct DismissCase {
  const char* name;
  Dismiss how;
};

void PrintTo(const DismissCase& c, std::ostream* os) {
  *os << c.name;
}

class GameOverBox : public MainWindowTest, public ::testing::WithParamInterface<DismissCase> {};

// A square settles on a stack that reaches row 1; the next square has no room.
TEST_P(GameOverBox, ShowsTheTotalAndANewGameFollowsItsDismissal) {
  StartGame(Shape::Square, 0);
  GameState state = StackUpToRowOne();
  state.CurShape = Shape::Domino;  // a domino lying in row 0, columns 4 and 5: nothing below it settles it
  state.CurRot = 0;
  state.CurCol = 4;
  state.CurRow = 0;
  state.Score = 30;
  window_->Rules().Restore(state);
  random_.QueuePiece(Shape::Square, 0);  // the square with no room
  random_.QueuePiece(Shape::T, 2);  // the first piece of the next game

  BoxSeen box;
  seen = &box;
  game = window_->Handle();
  how = GetParam().how;
  giveUpAt = GetTickCount() + 5000;
  const UINT_PTR watch = SetTimer(nullptr, 0, 20, WatchForBox);
  // Fourteen ticks take the domino down to the floor, the fifteenth settles it and draws the
  // square, which covers the stack in column 3: game over.
  for (int i = 0; i < 15; ++i) Tick();
  KillTimer(nullptr, watch);
  seen = nullptr;

  ASSERT_TRUE(box.found) << "the box opened";
  EXPECT_FALSE(box.forcedClosed) << "the box closed the player's way";
  EXPECT_EQ(box.caption, L"Windows Fallorix");
  EXPECT_EQ(box.texts, std::vector<std::wstring>{L"Game Over\r\nTotal Score: 30"});
  EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
  EXPECT_EQ(box.icons, 0);
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_LE(std::abs(box.rect.left + box.rect.right - screenW), 1) << "centred across";
  EXPECT_LE(std::abs(box.rect.top + box.rect.bottom - screenH), 1) << "centred down";
  // Owned by the game window, the box stays over it and keeps keys and clicks from the game.
  EXPECT_EQ(box.owner, window_->Handle()) << "the box belongs to the game window";
  EXPECT_FALSE(box.gameEnabled) << "the game window takes no input under the box";
  EXPECT_TRUE(IsWindowEnabled(window_->Handle())) << "the game window takes input again";

  // After the box the next game is running.
  EXPECT_EQ(State().Score, 0);
  EXPECT_EQ(State().CurShape, Shape::T);
  int settled = 0;
  for (const auto cell : State().Board) settled += cell;
  EXPECT_EQ(settled, 0);
  EXPECT_TRUE(window_->Rules().Timer().Enabled());
  EXPECT_EQ(window_->Rules().Timer().Interval(), 800);
}

INSTANTIATE_TEST_SUITE_P(, GameOverBox,
                         ::testing::Values(DismissCase{"OkButton", Dismiss::OkButton},
                                           DismissCase{"Enter", Dismiss::Enter},
                                           DismissCase{"Escape", Dismiss::Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fallorix::win32::testing
