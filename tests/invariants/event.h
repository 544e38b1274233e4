#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fallorix::invariants {

// One thing that can happen to a running game: the fall timer fires, time passes short of the
// next tick, the player presses a key, or the player dismisses the game-over box (which does
// nothing while no box is up).
enum class EventKind { Tick, Wait, Key, Dismiss };

struct Event {
  EventKind kind = EventKind::Tick;
  std::uint16_t key = 0;
  int ms = 0;

  static Event Tick() { return {EventKind::Tick, 0, 0}; }
  static Event Wait(int ms) { return {EventKind::Wait, 0, ms}; }
  static Event Key(std::uint16_t code) { return {EventKind::Key, code, 0}; }
  static Event Dismiss() { return {EventKind::Dismiss, 0, 0}; }
};

std::string Describe(const Event& event);

// Where a checked run takes its events from; nullopt once there are no more.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual std::optional<Event> Next() = 0;
};

}  // namespace fallorix::invariants
