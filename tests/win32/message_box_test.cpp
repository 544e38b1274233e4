#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_fixture.h"

namespace fallorix::win32::testing {
namespace {

// What the game-over box showed and how it was closed, read from inside its modal loop.
struct BoxSeen {
  std::wstring caption;
  std::vector<std::wstring> texts;
  std::vector<std::wstring> buttons;
  int icons = 0;
  RECT rect{};
  HWND owner = nullptr;
  bool gameEnabled = true;  // the game window, while the box is up
  bool gameChanged = false;  // by a tick and keys sent to the game window under the box
};

enum class Dismiss { OkButton, Enter, Escape };

// Reads the first box that opens, sends the game window a tick and keys as a timer and a stray
// key would, and dismisses the box the player's way; any later box is dismissed alike.
void InspectAndDismiss(HWND box, MainWindow& window, Dismiss how, BoxSeen& seen, bool first) {
  wchar_t text[256]{};
  HWND ok = nullptr;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    wchar_t cls[32]{};
    GetClassNameW(child, cls, 32);
    GetWindowTextW(child, text, 256);
    if (std::wstring(cls) == L"Button") {
      if (first) seen.buttons.push_back(text);
      ok = child;
    } else if (first && std::wstring(cls) == L"Static") {
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        // The box may keep an icon control that holds no icon.
        if (SendMessageW(child, STM_GETICON, 0, 0) != 0) ++seen.icons;
      } else if (text[0] != 0) {
        seen.texts.push_back(text);
      }
    }
  }
  if (first) {
    GetWindowTextW(box, text, 256);
    seen.caption = text;
    GetWindowRect(box, &seen.rect);
    seen.owner = GetWindow(box, GW_OWNER);
    seen.gameEnabled = IsWindowEnabled(window.Handle()) != FALSE;
    const Game& rules = window.Rules();
    const GameState before = rules.State();
    SendTick(window.Handle());
    for (const WPARAM key : {VK_LEFT, VK_UP, VK_DOWN, VK_PAUSE}) {
      SendMessageW(window.Handle(), WM_KEYDOWN, key, 1);
    }
    seen.gameChanged = !(rules.State() == before) || rules.Timer().Enabled() ||
                       rules.Timer().Interval() != 800;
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
  int boxes = 0;
  const BoxWatch watch([&](HWND up) {
    InspectAndDismiss(up, *window_, GetParam().how, box, ++boxes == 1);
  });
  // Fourteen ticks take the domino down to the floor, the fifteenth settles it and draws the
  // square, which covers the stack in column 3: game over. The box opens only once that tick has
  // returned, from the window's own message handling.
  for (int i = 0; i < 15; ++i) Tick();
  EXPECT_EQ(watch.Opened(), 0) << "no box opened inside a tick";
  ASSERT_TRUE(window_->Rules().AwaitsDismissal()) << "the game is over";
  ASSERT_TRUE(PumpUntil([&] { return !window_->Rules().AwaitsDismissal(); }))
      << "the box opened and its dismissal reached the game";
  DeliverQueued();

  EXPECT_EQ(watch.Opened(), 1) << "one box for one game over";
  EXPECT_FALSE(watch.ForcedClosed()) << "the box closed the player's way";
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
  EXPECT_FALSE(box.gameChanged) << "a tick and keys under the box changed the game";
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
