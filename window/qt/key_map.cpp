#include "key_map.h"

#include <Qt>

#include "keys.h"

namespace fallorix::qt {

std::uint16_t GameKeyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Pause:
      return vk::Pause;
    case Qt::Key_Left:
      return vk::Left;
    case Qt::Key_Up:
      return vk::Up;
    case Qt::Key_Right:
      return vk::Right;
    case Qt::Key_Down:
      return vk::Down;
    default:
      return vk::None;
  }
}

}  // namespace fallorix::qt
