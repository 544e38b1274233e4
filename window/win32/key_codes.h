#pragma once

#include <windows.h>

#include <optional>

#include "keys.h"

namespace fallorix::win32 {

// The game's key for the virtual-key code of a WM_KEYDOWN; none for every other key.
inline std::optional<Key> GameKey(WPARAM wParam) {
  switch (wParam) {
    case VK_PAUSE:
      return Key::Pause;
    case VK_LEFT:
      return Key::Left;
    case VK_UP:
      return Key::Up;
    case VK_RIGHT:
      return Key::Right;
    case VK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace fallorix::win32
