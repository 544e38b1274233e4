#pragma once

#include <functional>

class QWidget;

namespace fallorix::qt {

// Calls `lift` whenever the desktop puts `window` in the maximised or full-screen state, however
// the request came (Qt's own title bar on Wayland, a window manager, a tiling compositor). Such a
// state change reaches the window before the widget hears of it, and a Wayland compositor sends
// the size it wants at once: a window that answers with its fixed size has its connection ended,
// so `lift` must free the size limits. A compositor may also maximise the window unasked, which
// the window hears of only after Qt has applied the size: on Wayland the native window is
// therefore left free to take any size once it is on the screen, and in the normal state the
// widget keeps its fixed size. Call it once the window is shown (it has a native window then);
// calls after the first for the same window do nothing.
void OnMaximiseRequest(QWidget& window, std::function<void()> lift);

}  // namespace fallorix::qt
