#pragma once

#include <QIcon>

class QWidget;

namespace fallorix::qt {

// The game's icon in every size the build put into the program's resources (:/icons/<size>.argb,
// the bare 32-bit ARGB pixels of one square size, packed by the resource compiler). A size is
// unpacked only when the window system asks for it, and nothing is kept: an X11 window takes
// every size once, when it is created; Wayland takes none, its compositor finds the icon through
// the desktop file.
QIcon GameIcon();

// Makes the game's icon the application's, and so every window's, once `window` has painted its
// first frame: the first frame does not wait for the icon's pixels to be handed to the X server,
// and window lists take the icon when it changes. A window that starts minimised paints nothing
// until it is restored, so it takes the icon at once; one that is shown but not painted (on
// another workspace) takes it after a second.
void SetGameIconAfterFirstFrame(QWidget& window);

}  // namespace fallorix::qt
