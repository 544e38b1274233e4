#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "window_fixture.h"

namespace fallorix::win32::testing {
namespace {

// Another program's window: one of a thread of its own, which has an input queue of its own as
// another program's window has, and which takes the foreground as it opens.
class OtherProgram {
 public:
  OtherProgram() {
    std::promise<HWND> opened;
    std::future<HWND> window = opened.get_future();
    thread_ = std::thread([this, &opened] {
      threadId_ = GetCurrentThreadId();
      const HWND hwnd =
          CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500,
                          100, 200, 100, nullptr, nullptr, nullptr, nullptr);
      SetForegroundWindow(hwnd);
      opened.set_value(hwnd);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      DestroyWindow(hwnd);
    });
    hwnd_ = window.get();
  }
  ~OtherProgram() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND Handle() const { return hwnd_; }

 private:
  std::thread thread_;
  DWORD threadId_ = 0;
  HWND hwnd_ = nullptr;
};

struct InFront {
  const char* name;
  bool otherProgram;
};

void PrintTo(const InFront& c, std::ostream* os) {
  *os << c.name;
}

class BoxInTheBackground : public MainWindowTest, public ::testing::WithParamInterface<InFront> {};

// A game ends while another program is in front: the game's window asks for attention, once; in
// front itself, it asks for none. That the box leaves the foreground to the other program is the
// system's rule for a program in the background, which Wine does not keep: there any window shown
// active takes the foreground.
TEST_P(BoxInTheBackground, AsksForAttentionOnlyBehindAnotherProgram) {
  int asked = 0;
  HWND askedFor = nullptr;
  window_->askForAttention = [&](HWND hwnd) {
    ++asked;
    askedFor = hwnd;
  };
  random_.QueuePiece(Shape::Square, 0);
  ShowWindow(window_->Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(window_->Handle());
  std::unique_ptr<OtherProgram> other;
  if (GetParam().otherProgram) other = std::make_unique<OtherProgram>();
  const HWND front = other ? other->Handle() : window_->Handle();
  ASSERT_EQ(GetForegroundWindow(), front);

  // The domino goes down to the floor and settles; the square drawn next has no room.
  GameState state = StackUpToRowOne();
  state.CurShape = Shape::Domino;
  state.CurCol = 4;
  window_->Rules().Restore(state);
  random_.QueuePiece(Shape::Square, 0);
  random_.QueuePiece(Shape::T, 2);
  const BoxWatch watch([](HWND box) { EndDialog(box, IDOK); });
  for (int i = 0; i < 15 && !window_->Rules().AwaitsDismissal(); ++i) Tick();
  ASSERT_TRUE(window_->Rules().AwaitsDismissal()) << "the game is over";
  ASSERT_TRUE(PumpUntil([&] { return !window_->Rules().AwaitsDismissal(); }))
      << "the box opened and was dismissed";

  ASSERT_EQ(watch.Opened(), 1) << "the box opened";
  if (other) {
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedFor, window_->Handle());
  } else {
    EXPECT_EQ(asked, 0);
  }
}

// What the window asks the task bar for: its button flashing, with no count and at the
// system's own rhythm, until the window comes to the foreground, not only for a while.
TEST(FlashUntilSeen, FlashesTheTaskBarButtonUntilTheWindowIsInFront) {
  static FLASHWINFO asked;
  static int calls;
  const HWND window = reinterpret_cast<HWND>(0x5678);
  FlashUntilSeen(window, [](PFLASHWINFO request) -> BOOL {
    asked = *request;
    ++calls;
    return FALSE;
  });
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(asked.cbSize, sizeof(FLASHWINFO));
  EXPECT_EQ(asked.hwnd, window);
  EXPECT_EQ(asked.dwFlags, static_cast<DWORD>(FLASHW_ALL | FLASHW_TIMERNOFG));
  EXPECT_EQ(asked.uCount, 0u);
  EXPECT_EQ(asked.dwTimeout, 0u);
}

INSTANTIATE_TEST_SUITE_P(, BoxInTheBackground,
                         ::testing::Values(InFront{"AnotherProgram", true},
                                           InFront{"TheGame", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fallorix::win32::testing
