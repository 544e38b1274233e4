#pragma once

#include <functional>

#include "random_source.h"

namespace fallorix::win32 {

class MainWindow;

// The program from its start to its end: makes the window, shows it as the program was started
// to (`nCmdShow`) and runs the message loop until the player closes it; returns the exit code.
// The pieces come from `random`. `made`, when given, is called with the window once it is made
// and before it is shown, so the first game has not started yet. A window the system refuses is
// said so in a box and on the standard error.
int RunGame(int nCmdShow, RandomSource& random, const std::function<void(MainWindow&)>& made = {});

}  // namespace fallorix::win32
