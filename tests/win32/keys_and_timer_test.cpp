#include <gtest/gtest.h>

#include "keys.h"
#include "window_fixture.h"

namespace fallorix::win32::testing {
namespace {

struct KeyCase {
  const char* name;
  WPARAM key;
  int col, rot;  // where a T drawn at column 3 in rotation 0 ends up
  bool enabled;
  int interval;
};

constexpr KeyCase kKeyCases[] = {
    {"Left", VK_LEFT, 2, 0, true, 800},
    {"Right", VK_RIGHT, 4, 0, true, 800},
    {"Up", VK_UP, 3, 1, true, 800},
    {"Down", VK_DOWN, 3, 0, true, 70},
    {"Pause", VK_PAUSE, 3, 0, false, 800},
    {"A", 'A', 3, 0, true, 800},
    {"Space", VK_SPACE, 3, 0, true, 800},
    // Not a 16-bit key code, though its low bits are Left's.
    {"beyond 16 bits", 0x10000 | VK_LEFT, 3, 0, true, 800},
};

using Keys = MainWindowTest;

// The main window sees every key press, whether it or the board panel has the focus.
TEST_F(Keys, ReachTheGameFromTheWindowAndFromThePanel) {
  for (const HWND target : {window_->Handle(), window_->PanelHandle()}) {
    for (const KeyCase& k : kKeyCases) {
      SCOPED_TRACE(k.name);
      StartGame(6, 0);
      Key(target, k.key);
      EXPECT_EQ(State().CurCol, k.col);
      EXPECT_EQ(State().CurRot, k.rot);
      EXPECT_EQ(window_->Rules().Timer().Enabled(), k.enabled);
      EXPECT_EQ(window_->Rules().Timer().Interval(), k.interval);
    }
  }
}

// A held key sends repeats (previous-state bit set); each one is a command of its own.
TEST_F(Keys, AutoRepeatsAreCommandsToo) {
  StartGame(3, 0);
  const LPARAM repeat = 1 << 30;
  for (int i = 0; i < 5; ++i) Key(window_->Handle(), VK_LEFT, repeat);
  EXPECT_EQ(State().CurCol, 0) << "three steps to the wall, then blocked";
}

// Alt is ignored like Shift and Ctrl: Alt+Left still shifts, and Alt+F4 still closes the window.
TEST_F(Keys, WithAltStillCommandAndCloseWithAltF4) {
  StartGame(3, 0);
  const LPARAM alt = 1 << 29;
  SendMessageW(window_->PanelHandle(), WM_SYSKEYDOWN, VK_LEFT, alt | 1);
  EXPECT_EQ(State().CurCol, 2);
  const HWND hwnd = window_->Handle();
  SendMessageW(hwnd, WM_SYSKEYDOWN, VK_F4, alt | 1);
  // The system posts the close; deliver what is queued.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_FALSE(IsWindow(hwnd));
}

using FallTimerTicks = MainWindowTest;

TEST_F(FallTimerTicks, DropThePieceOthersAndStaleOnesDoNot) {
  StartGame(3, 0);
  Tick();
  EXPECT_EQ(State().CurRow, 1);
  SendMessageW(window_->Handle(), WM_TIMER, MainWindow::kFallTimerId + 1, 0);
  EXPECT_EQ(State().CurRow, 1) << "some other timer";

  // A tick already under way when the player pauses does not move the piece.
  Key(window_->Handle(), VK_PAUSE);
  Tick();
  EXPECT_EQ(State().CurRow, 1);
  Key(window_->Handle(), VK_PAUSE);
  Tick();
  EXPECT_EQ(State().CurRow, 2);
}

// The system timer runs exactly while the fall timer is enabled: KillTimer finds one to kill.
TEST_F(FallTimerTicks, SystemTimerFollowsPause) {
  StartGame(3, 0);
  Key(window_->Handle(), VK_PAUSE);
  EXPECT_FALSE(KillTimer(window_->Handle(), MainWindow::kFallTimerId)) << "paused: no timer";
  Key(window_->Handle(), VK_PAUSE);
  EXPECT_TRUE(KillTimer(window_->Handle(), MainWindow::kFallTimerId)) << "running again";
}

}  // namespace
}  // namespace fallorix::win32::testing
