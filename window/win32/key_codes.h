#pragma once

#include <windows.h>

#include <cstdint>

#include "keys.h"

namespace fallorix::win32 {

// The rules' key codes are the Windows virtual-key codes, so a key passes through unchanged.
static_assert(VK_PAUSE == vk::Pause && VK_LEFT == vk::Left && VK_UP == vk::Up &&
              VK_RIGHT == vk::Right && VK_DOWN == vk::Down);

// The key code of a WM_KEYDOWN. A wParam that is no 16-bit code is no key the game knows.
inline std::uint16_t KeyCode(WPARAM wParam) {
  return wParam > 0xFFFF ? vk::None : static_cast<std::uint16_t>(wParam);
}

}  // namespace fallorix::win32
