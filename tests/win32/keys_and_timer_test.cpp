#include <gtest/gtest.h>

#include <string>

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
  BYTE held = 0;  // a modifier held down in the thread's key state during the press
};

constexpr KeyCase kKeyCases[] = {
    {"Left", VK_LEFT, 2, 0, true, 800},
    {"Right", VK_RIGHT, 4, 0, true, 800},
    {"Up", VK_UP, 3, 1, true, 800},
    {"Down", VK_DOWN, 3, 0, true, 70},
    {"Pause", VK_PAUSE, 3, 0, false, 800},
    {"P", 'P', 3, 0, false, 800},
    {"Shift+P", 'P', 3, 0, false, 800, VK_SHIFT},
    // P with Ctrl, Alt or a Windows key is a shortcut; the arrows and Pause take any modifier.
    {"Ctrl+P", 'P', 3, 0, true, 800, VK_CONTROL},
    {"Alt+P", 'P', 3, 0, true, 800, VK_MENU},
    {"Windows+P", 'P', 3, 0, true, 800, VK_LWIN},
    {"Ctrl+Pause", VK_PAUSE, 3, 0, false, 800, VK_CONTROL},
    {"Ctrl+Left", VK_LEFT, 2, 0, true, 800, VK_CONTROL},
    {"A", 'A', 3, 0, true, 800},
    {"Space", VK_SPACE, 3, 0, true, 800},
    // Not a 16-bit key code, though its low bits are Left's.
    {"beyond 16 bits", 0x10000 | VK_LEFT, 3, 0, true, 800},
};

// Holds one key down in the thread's key state, as GetKeyState reads it, while it lives.
class HeldKey {
 public:
  explicit HeldKey(BYTE key) : key_(key) { Set(0x80); }
  ~HeldKey() { Set(0); }

 private:
  void Set(BYTE state) {
    if (key_ == 0) return;
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key_] = state;
    SetKeyboardState(keys);
  }
  BYTE key_;
};

using Keys = MainWindowTest;

// The main window sees every key press, whether it or the board panel has the focus.
TEST_F(Keys, ReachTheGameFromTheWindowAndFromThePanel) {
  for (const HWND target : {window_->Handle(), window_->PanelHandle()}) {
    for (const KeyCase& k : kKeyCases) {
      SCOPED_TRACE(k.name);
      StartGame(Shape::T, 0);
      {
        const HeldKey held(k.held);
        Key(target, k.key);
      }
      EXPECT_EQ(State().CurCol, k.col);
      EXPECT_EQ(State().CurRot, k.rot);
      EXPECT_EQ(window_->Rules().Timer().Enabled(), k.enabled);
      EXPECT_EQ(window_->Rules().Timer().Interval(), k.interval);
    }
  }
}

// A held key sends repeats (previous-state bit set); each one is a command of its own.
TEST_F(Keys, AutoRepeatsAreCommandsToo) {
  StartGame(Shape::Square, 0);
  const LPARAM repeat = 1 << 30;
  for (int i = 0; i < 5; ++i) Key(window_->Handle(), VK_LEFT, repeat);
  EXPECT_EQ(State().CurCol, 0) << "three steps to the wall, then blocked";
}

// Alt is ignored like Shift and Ctrl: Alt+Left still shifts, and Alt+F4 still closes the window.
TEST_F(Keys, WithAltStillCommandAndCloseWithAltF4) {
  StartGame(Shape::Square, 0);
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
  StartGame(Shape::Square, 0);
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
  StartGame(Shape::Square, 0);
  Key(window_->Handle(), VK_PAUSE);
  EXPECT_FALSE(KillTimer(window_->Handle(), MainWindow::kFallTimerId)) << "paused: no timer";
  Key(window_->Handle(), VK_PAUSE);
  EXPECT_TRUE(KillTimer(window_->Handle(), MainWindow::kFallTimerId)) << "running again";
}

// A main window whose countdown cannot restart at the end of a soft drop, as when the system has
// no timer left to give: the restart leaves no countdown and tells the player.
class NoTimerAtRestart : public MainWindow {
 public:
  using MainWindow::MainWindow;
  void StartCountdown(int ms) override {
    if (ms != 800 || !armed) return MainWindow::StartCountdown(ms);
    armed = false;
    StopCountdown();
    ReportNoTimer();
  }
  bool armed = false;
};

int SettledCells(const GameState& state) {
  int settled = 0;
  for (const auto cell : state.Board) settled += cell;
  return settled;
}

// The tick that settles a soft-dropped square sets the interval back before the square is in the
// board. The box that reports the failed restart opens only once that tick has returned, so a
// tick from the box's own loop is an ordinary one: the next piece falls a row.
TEST(NoTimer, BoxOpensAfterTheTickThatFailedAndTicksUnderItAreOrdinary) {
  fallorix::testing::ScriptedRandom random;
  NoTimerAtRestart window(random);
  random.QueuePiece(Shape::Square, 0);
  window.Rules().NewGame();
  SendMessageW(window.Handle(), WM_KEYDOWN, VK_DOWN, 1);
  random.QueuePiece(Shape::T, 0);
  random.QueuePiece(Shape::J, 0);

  std::wstring caption, text;
  HWND owner = nullptr;
  int rowAfterTickUnderBox = -1;
  const BoxWatch watch([&](HWND box) {
    wchar_t buffer[256]{};
    GetWindowTextW(box, buffer, 256);
    caption = buffer;
    owner = GetWindow(box, GW_OWNER);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t cls[32]{};
      GetClassNameW(child, cls, 32);
      GetWindowTextW(child, buffer, 256);
      if (std::wstring(cls) == L"Static" && buffer[0] != 0) text = buffer;
    }
    SendTick(window.Handle());
    rowAfterTickUnderBox = window.Rules().State().CurRow;
    EndDialog(box, IDOK);
  });
  window.armed = true;
  for (int i = 0; i < 14 && window.armed; ++i) SendTick(window.Handle());
  ASSERT_FALSE(window.armed) << "the square settled";
  EXPECT_EQ(watch.Opened(), 0) << "no box opened inside the tick";
  const GameState& state = window.Rules().State();
  EXPECT_EQ(SettledCells(state), 4) << "the square alone is in the board";
  EXPECT_EQ(state.CurShape, Shape::T);
  EXPECT_EQ(state.CurRow, 0);

  ASSERT_TRUE(PumpUntil([&] { return watch.Opened() > 0 && FindBox() == nullptr; }))
      << "the box opened and closed";
  DeliverQueued();
  EXPECT_EQ(watch.Opened(), 1);
  EXPECT_EQ(text, L"Not enough timers available");
  EXPECT_EQ(caption, L"Windows Fallorix");
  EXPECT_EQ(owner, window.Handle());
  EXPECT_EQ(rowAfterTickUnderBox, 1);
  EXPECT_EQ(SettledCells(state), 4);
  EXPECT_EQ(state.CurShape, Shape::T);
}

}  // namespace
}  // namespace fallorix::win32::testing
