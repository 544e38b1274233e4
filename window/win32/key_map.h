#pragma once

#include <windows.h>

#include <optional>

#include "keys.h"

namespace fallorix::win32 {

// The game's key for the virtual-key code of a WM_KEYDOWN or WM_SYSKEYDOWN: the arrows, and Pause
// or P (either case) to pause, whatever modifiers are held with the arrows or Pause; none for
// every other key. P held with Ctrl, Alt or a Windows key, as the thread's key state has it, is
// a shortcut of the system's or another program's, and is not the game's.
std::optional<Key> GameKey(WPARAM wParam);

}  // namespace fallorix::win32
