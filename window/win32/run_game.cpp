#include "run_game.h"

#include <windows.h>

#include <cstdio>
#include <exception>

#include "layout.h"
#include "main_window.h"
#include "message_loop.h"
#include "show_command.h"
#include "wide_text.h"

namespace fallorix::win32 {

int RunGame(int nCmdShow, RandomSource& random, const std::function<void(MainWindow&)>& made) {
  try {
    MainWindow window(random);
    if (made) made(window);
    ShowWindow(window.Handle(), StartShowCommand(nCmdShow));
    return RunMessageLoop(window.Handle());
  } catch (const std::exception& e) {
    // Where no window can be made the box may fail as well; under Wine the terminal still shows
    // the reason.
    std::fprintf(stderr, "%s\n", e.what());
    MessageBoxW(nullptr, Widen(e.what()).c_str(), Widen(layout::kTitle).c_str(),
                MB_OK | MB_ICONERROR);
    return 1;
  }
}

}  // namespace fallorix::win32
