#pragma once

#include <windows.h>

namespace fallorix::win32 {

// Delivers the thread's messages one at a time until the main window is gone; returns the
// program's exit code.
int RunMessageLoop(HWND mainWindow);

}  // namespace fallorix::win32
