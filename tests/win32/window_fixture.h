#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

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

// One tick of the fall timer delivered to `window`, as the system's timer delivers it.
inline void SendTick(HWND window) {
  SendMessageW(window, WM_TIMER, MainWindow::kFallTimerId, 0);
}

// Delivers this thread's messages, waiting for more, until `done` holds or `ms` have passed, and
// returns whether it holds. A box that a delivered message opens runs its own loop inside this.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 10000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }
  return true;
}

// Delivers what is queued for this thread now, waiting for nothing more.
inline void DeliverQueued() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Watches this thread's message boxes from a thread timer, which runs inside a box's own modal
// loop as in any other: `onBox` gets each box once, when it is first seen up, to look at it and
// close it. A box still up five seconds after that is closed here, and ForcedClosed says so.
class BoxWatch {
 public:
  explicit BoxWatch(std::function<void(HWND)> onBox) : onBox_(std::move(onBox)) {
    Current() = this;
    timer_ = SetTimer(nullptr, 0, 20, &BoxWatch::Look);
  }
  ~BoxWatch() {
    KillTimer(nullptr, timer_);
    Current() = nullptr;
  }
  BoxWatch(const BoxWatch&) = delete;
  BoxWatch& operator=(const BoxWatch&) = delete;

  int Opened() const { return opened_; }
  bool ForcedClosed() const { return forcedClosed_; }

 private:
  static constexpr const wchar_t* kSeen = L"FallorixBoxSeen";

  // The thread timer's procedure takes no context: the one watch of the thread.
  static BoxWatch*& Current() {
    static BoxWatch* current = nullptr;
    return current;
  }

  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    BoxWatch* watch = Current();
    const HWND box = FindBox();
    if (watch == nullptr || box == nullptr) return;
    if (GetPropW(box, kSeen) == nullptr) {
      SetPropW(box, kSeen, box);
      ++watch->opened_;
      watch->seenAt_ = GetTickCount();
      watch->onBox_(box);
    } else if (GetTickCount() - watch->seenAt_ > 5000) {
      watch->forcedClosed_ = true;
      EndDialog(box, 0);
    }
  }

  std::function<void(HWND)> onBox_;
  UINT_PTR timer_ = 0;
  int opened_ = 0;
  bool forcedClosed_ = false;
  DWORD seenAt_ = 0;
};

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
  void Tick() { SendTick(window_->Handle()); }

  const GameState& State() const { return window_->Rules().State(); }

  fallorix::testing::ScriptedRandom random_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace fallorix::win32::testing
