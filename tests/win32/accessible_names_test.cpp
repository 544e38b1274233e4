#include <gtest/gtest.h>

#include <string>

#include "window_fixture.h"

namespace fallorix::win32::testing {
namespace {

// The text of a window, which is the name a screen reader reads for a window that answers no
// WM_GETOBJECT of its own. (Wine's accessibility gives no standard object to read it through.)
std::wstring TextOf(HWND hwnd) {
  wchar_t text[64]{};
  GetWindowTextW(hwnd, text, 64);
  return text;
}

using AccessibleNames = MainWindowTest;

TEST_F(AccessibleNames, WindowAndBoardAreNamed) {
  const HWND board = FindWindowExW(window_->Handle(), nullptr, L"FallorixBoardPanel", nullptr);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(TextOf(window_->Handle()), L"Windows Fallorix");
  EXPECT_EQ(TextOf(board), L"Fallorix board");
}

}  // namespace
}  // namespace fallorix::win32::testing
