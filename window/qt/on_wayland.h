#pragma once

#include <QGuiApplication>
#include <QLatin1String>

namespace fallorix::qt {

// Whether the game runs on a Wayland compositor (Qt's wayland platform or one of its variants),
// where the compositor decides the window's focus, size and state in ways a program cannot ask
// it about or refuse.
inline bool OnWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace fallorix::qt
