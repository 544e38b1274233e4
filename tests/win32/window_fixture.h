#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_state.h"
#include "main_window.h"
#include "scripted_random.h"

namespace fallorix::win32::testing {

// A stack in column 3 from row 1 down to the floor: the piece that comes after the next one to
// settle has no room, and the game ends.
inline GameState StackUpToRowOne() {
  GameState state;
  for (int row = 1; row < kBoardRows; ++row) state.Cell(3, row) = 1;
  return state;
}

// The message box this thread shows, when one is up: the system's dialog class, visible.
inline HWND FindBox() {
  HWND box = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM out) -> BOOL {
        wchar_t cls[32]{};
        GetClassNameW(hwnd, cls, 32);
        if (std::wstring(cls) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&box));
  return box;
}

// A main window that is created but never shown, with scripted pieces; a test starts the game
// itself, as showing the window would.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { window_ = std::make_unique<MainWindow>(random_); }

  // Starts a game whose first piece is the given one.
  void StartGame(Shape shape, int rotation) {
    random_.QueuePiece(shape, rotation);
    window_->Rules().NewGame();
  }

  void Key(HWND target, WPARAM key, LPARAM flags = 0) {
    SendMessageW(target, WM_KEYDOWN, key, flags | 1);
  }
  void Tick() { SendMessageW(window_->Handle(), WM_TIMER, MainWindow::kFallTimerId, 0); }

  const GameState& State() const { return window_->Rules().State(); }

  fallorix::testing::ScriptedRandom random_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace fallorix::win32::testing
