#include "event.h"

#include "keys.h"

namespace fallorix::invariants {

std::string Describe(const Event& event) {
  switch (event.kind) {
    case EventKind::Tick:
      return "tick";
    case EventKind::Wait:
      return "wait " + std::to_string(event.ms) + " ms";
    case EventKind::Dismiss:
      return "dismiss";
    case EventKind::Key:
      break;
  }
  switch (event.key) {
    case vk::Pause:
      return "key Pause";
    case vk::Left:
      return "key Left";
    case vk::Up:
      return "key Up";
    case vk::Right:
      return "key Right";
    case vk::Down:
      return "key Down";
    default:
      return "key " + std::to_string(event.key);
  }
}

}  // namespace fallorix::invariants
