#pragma once

namespace fallorix::qt {

// Names the application before its first window: "fallorix" for settings and logs, and
// "Windows Fallorix" as the display name, which the game-over box takes as its title.
void NameApplication();

}  // namespace fallorix::qt
