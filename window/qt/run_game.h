#pragma once

#include <functional>

#include "random_source.h"

namespace fallorix::qt {

class MainWindow;

// The program from its arguments to its end: answers --help and --version, checks the display,
// starts Qt, opens the window as the launcher asked and runs the event loop; returns the exit
// code. The pieces come from `random`. `made`, when given, is called with the window once it is
// made and before it is shown, so the first game has not started yet.
int RunGame(int argc, char** argv, RandomSource& random,
            const std::function<void(MainWindow&)>& made = {});

}  // namespace fallorix::qt
