#pragma once

namespace fallorix::win32 {

// The ShowWindow command that first shows the main window, for the show request the program was
// started with: a minimised or maximised start is honoured, the other ordinary requests are kept,
// and a request to stay hidden, or one that is no show command at all, shows the window normally,
// since a hidden game could be neither seen nor closed.
int StartShowCommand(int nCmdShow);

}  // namespace fallorix::win32
