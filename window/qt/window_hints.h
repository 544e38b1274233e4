#pragma once

class QWidget;

namespace fallorix::qt {

// Tells an X11 window manager that `window` can be neither resized nor maximised, so that it
// draws no maximise button and offers no resize. Qt's own hints for a window with a title bar
// always allow resizing, and some window managers draw a maximise button for every window they
// may resize, one that does nothing for a window of fixed size. Call it once the window exists
// and before it is first shown; elsewhere than on X11 it does nothing.
void ForbidResizing(QWidget& window);

// Tells an X11 window manager and its task bar that `window` has no task-bar entry of its own;
// some task bars list a dialog beside the window it belongs to. Call it before the window is first
// shown; elsewhere than on X11 it does nothing.
void KeepOffTaskBar(QWidget& window);

// Tells an X11 window manager that `window` no longer asks for the player's attention: the
// player is back, though perhaps in another of the game's windows than the one that asked.
// Elsewhere than on X11 it does nothing.
void StopAskingForAttention(QWidget& window);

// Asks an X11 window manager to give the keyboard to `window`, on behalf of `from`, the game's
// window that has it now, as of the player's last key or click there; the window manager does
// the focusing, so that it knows which window has the keyboard when `from` goes. Returns false,
// asking nothing, elsewhere than on X11.
bool ActivateFrom(QWidget& window, QWidget& from);

}  // namespace fallorix::qt
