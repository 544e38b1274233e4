#include "key_map.h"

#include <Qt>

namespace fallorix::qt {

std::optional<Key> GameKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Pause:
      return Key::Pause;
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
