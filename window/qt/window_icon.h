#pragma once

#include <QIcon>

namespace fallorix::qt {

// The game's icon in every size the build put into the program's resources (:/icons/<size>.argb,
// the bare 32-bit ARGB pixels of one square size, packed by the resource compiler). A size is
// unpacked only when the window system asks for it, and nothing is kept: an X11 window takes
// every size once, when it is created; Wayland takes none, its compositor finds the icon through
// the desktop file.
QIcon GameIcon();

}  // namespace fallorix::qt
