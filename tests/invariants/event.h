#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "keys.h"

namespace fallorix::invariants {

// One thing that can happen to a running game: the fall timer fires, time passes short of the
// next tick, the player presses a key, or the player dismisses the game-over box (which the rules
// hear of even while no box is up, and must ignore then).
enum class EventKind { Tick, Wait, Key, Dismiss };

// A key value past the five the game answers to, for runs that check that the rules ignore a
// value no window passes them: `code` picks which.
inline fallorix::Key NoKey(std::uint64_t code) {
  return static_cast<fallorix::Key>(5 + code % 0x10000);
}

struct Event {
  EventKind kind = EventKind::Tick;
  fallorix::Key key = fallorix::Key::Pause;
  int ms = 0;

  static Event Tick() { return {EventKind::Tick, {}, 0}; }
  static Event Wait(int ms) { return {EventKind::Wait, {}, ms}; }
  static Event Key(fallorix::Key key) { return {EventKind::Key, key, 0}; }
  static Event Dismiss() { return {EventKind::Dismiss, {}, 0}; }
};

std::string Describe(const Event& event);

// Where a checked run takes its events from; nullopt once there are no more.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual std::optional<Event> Next() = 0;
};

}  // namespace fallorix::invariants
