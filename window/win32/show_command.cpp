#include "show_command.h"

#include <windows.h>

namespace fallorix::win32 {

int StartShowCommand(int nCmdShow) {
  switch (nCmdShow) {
    case SW_SHOWNORMAL:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
    case SW_SHOWNOACTIVATE:
    case SW_SHOW:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWNA:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      return nCmdShow;
    // Meant for windows of a hung thread; for a start it means minimised.
    case SW_FORCEMINIMIZE:
      return SW_SHOWMINNOACTIVE;
    default:
      return SW_SHOWNORMAL;
  }
}

}  // namespace fallorix::win32
