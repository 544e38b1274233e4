/*
 * Translates Qt key codes with a single switch, consulting the modifiers for P alone.
 */
#include "key_map.h"

#include "pause_letter.h"

namespace fallorix::qt {

std::optional<Key> GameKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  switch (qtKey) {
    case Qt::Key_Pause:
      return Key::Pause;
    case Qt::Key_P:
      // Shift is masked out, so Shift+P reaches PauseLetter with no flags set, just as plain P
      // does.
      return PauseLetter(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Down:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace fallorix::qt
