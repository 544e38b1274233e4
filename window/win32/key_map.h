#pragma once

#include <windows.h>

#include <optional>

#include "keys.h"

namespace fallorix::win32 {

// The game's key for the virtual-key code of a WM_KEYDOWN; none for every other key.
std::optional<Key> GameKey(WPARAM wParam);

}  // namespace fallorix::win32
