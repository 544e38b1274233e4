#include <gtest/gtest.h>

#include "message_loop.h"
#include "show_command.h"
#include "window_fixture.h"

namespace fallorix::win32::testing {
namespace {

struct ShowCase {
  const char* name;
  int nCmdShow;
  bool minimised, maximised;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
  *os << c.name;
}

class StartUp : public MainWindowTest, public ::testing::WithParamInterface<ShowCase> {
 protected:
  void Start(int nCmdShow) {
    random_.QueuePiece(Shape::Square, 0);
    ShowWindow(window_->Handle(), StartShowCommand(nCmdShow));
  }
  bool TimerRuns() { return KillTimer(window_->Handle(), MainWindow::kFallTimerId) != FALSE; }
};

// A minimised start waits for the player; every other request shows the window and starts the
// game, and a request to stay hidden, which would leave an invisible game, shows it too.
TEST_P(StartUp, HonoursTheShowRequest) {
  const ShowCase& c = GetParam();
  Start(c.nCmdShow);
  EXPECT_TRUE(IsWindowVisible(window_->Handle()));
  EXPECT_EQ(IsIconic(window_->Handle()) != FALSE, c.minimised);
  EXPECT_EQ(IsZoomed(window_->Handle()) != FALSE, c.maximised);
  if (c.minimised) {
    EXPECT_FALSE(State().CurShape) << "no game before the window is restored";
    EXPECT_FALSE(window_->Rules().Timer().Enabled());
    EXPECT_FALSE(TimerRuns());
  } else {
    EXPECT_EQ(State().CurShape, Shape::Square) << "the first game has started";
    EXPECT_TRUE(TimerRuns());
  }
}

INSTANTIATE_TEST_SUITE_P(, StartUp,
                         ::testing::Values(ShowCase{"Normal", SW_SHOWNORMAL, false, false},
                                           ShowCase{"Default", SW_SHOWDEFAULT, false, false},
                                           ShowCase{"NoActivate", SW_SHOWNOACTIVATE, false, false},
                                           ShowCase{"Minimized", SW_SHOWMINIMIZED, true, false},
                                           ShowCase{"Minimize", SW_MINIMIZE, true, false},
                                           ShowCase{"MinNoActive", SW_SHOWMINNOACTIVE, true, false},
                                           ShowCase{"ForceMinimize", SW_FORCEMINIMIZE, true, false},
                                           ShowCase{"Maximized", SW_SHOWMAXIMIZED, false, true},
                                           ShowCase{"Hide", SW_HIDE, false, false},
                                           ShowCase{"NotACommand", 12345, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, MinimisedStartBeginsTheGameAtTheFirstRestoreOnly) {
  Start(SW_SHOWMINNOACTIVE);
  ASSERT_FALSE(State().CurShape);
  Tick();
  SendMessageW(window_->Handle(), WM_KEYDOWN, VK_LEFT, 1);
  EXPECT_FALSE(State().CurShape) << "ticks and keys before the first game do nothing";

  ShowWindow(window_->Handle(), SW_RESTORE);
  EXPECT_EQ(State().CurShape, Shape::Square);
  EXPECT_TRUE(window_->Rules().Timer().Enabled());
  Tick();
  const GameState before = State();

  // Minimising and restoring again shows the window once more, but starts no new game.
  random_.QueuePiece(Shape::T, 0);
  ShowWindow(window_->Handle(), SW_MINIMIZE);
  ShowWindow(window_->Handle(), SW_RESTORE);
  EXPECT_EQ(State(), before);
}

// Opened maximised, the credit line follows the bottom of the larger client area.
TEST_F(StartUp, MaximisedWindowKeepsTheCreditAtTheBottom) {
  Start(SW_SHOWMAXIMIZED);
  RECT client{};
  GetClientRect(window_->Handle(), &client);
  ASSERT_GT(client.bottom, 244);
  EXPECT_EQ(window_->CreditLabel().Bounds().bottom, client.bottom);
  EXPECT_EQ(window_->CreditLabel().Bounds().right, client.right);
  EXPECT_EQ(window_->ScoreLabel().Bounds().right, client.right);
}

// Closing the window ends the program: the message loop returns once the window is gone.
TEST_F(StartUp, ClosingTheWindowEndsTheMessageLoop) {
  Start(SW_SHOWNOACTIVATE);
  const HWND hwnd = window_->Handle();
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(RunMessageLoop(hwnd), 0);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace fallorix::win32::testing
