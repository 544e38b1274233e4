/*
 * Translates virtual-key codes to game keys, reading the modifiers' state only for P.
 */
#include "key_map.h"

#include "pause_letter.h"

namespace fallorix::win32 {
namespace {

bool Held(int virtualKey) {
  // The high bit says the key is down; the low bit, its toggle state, is masked out.
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

std::optional<Key> GameKey(WPARAM wParam) {
  switch (wParam) {
    case VK_PAUSE:
      return Key::Pause;
    // A letter's virtual-key code is its capital, so this matches p too.
    case 'P':
      return PauseLetter(Held(VK_CONTROL) || Held(VK_MENU) || Held(VK_LWIN) || Held(VK_RWIN));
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
