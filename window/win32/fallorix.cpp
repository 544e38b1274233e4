// The program's entry: one window, then the message loop until the player closes it.

#include <windows.h>

#include <cstdio>
#include <exception>

#include "clock_random.h"
#include "layout.h"
#include "main_window.h"
#include "message_loop.h"
#include "show_command.h"
#include "wide_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int nCmdShow) {
  using namespace fallorix;
  try {
    ClockRandom random;
    win32::MainWindow window(random);
    ShowWindow(window.Handle(), win32::StartShowCommand(nCmdShow));
    return win32::RunMessageLoop(window.Handle());
  } catch (const std::exception& e) {
    // Where no window can be made the box may fail as well; under Wine the terminal still shows
    // the reason.
    std::fprintf(stderr, "%s\n", e.what());
    MessageBoxW(nullptr, win32::Widen(e.what()).c_str(), win32::Widen(layout::kTitle).c_str(),
                MB_OK | MB_ICONERROR);
    return 1;
  }
}
