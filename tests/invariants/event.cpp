/*
 * Puts an event into the few words by which a violation report names it.
 */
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
      // Leaves the first switch so that the second can name the key.
      break;
  }
  switch (event.key) {
    case Key::Pause:
      return "key Pause";
    case Key::Left:
      return "key Left";
    case Key::Up:
      return "key Up";
    case Key::Right:
      return "key Right";
    case Key::Down:
      return "key Down";
    default:
      // Values made by NoKey land here: code 2 gives "key 7".
      return "key " + std::to_string(static_cast<int>(event.key));
  }
}

}  // namespace fallorix::invariants
