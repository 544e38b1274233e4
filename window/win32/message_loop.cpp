/*
 * Pumps the thread's messages until the window is gone or WM_QUIT arrives.
 */
#include "message_loop.h"

namespace fallorix::win32 {

int RunMessageLoop(HWND mainWindow) {
  MSG msg{};
  while (IsWindow(mainWindow)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    // GetMessageW returns -1 on failure, which a plain truth test would take for a message.
    if (got < 0) return 1;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace fallorix::win32
