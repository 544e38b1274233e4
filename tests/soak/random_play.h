#pragma once

#include <cstdint>
#include <optional>

#include "checked_game.h"
#include "event.h"
#include "seeded_random.h"

namespace fallorix::soak {

// A fixed number of random events from a seed, played by a player who mostly aims: each new piece
// gets a target, the lowest place it can reach that leaves the fewest gaps, and the player turns,
// shifts and drops it there, with pauses between. A quarter of the events are noise instead: any
// key, the game keys at random, bursts of one key such as a held key's repeats give, dismissals,
// waits and ticks. Aiming keeps
// rows filling up and clearing; the noise keeps the play from ever being tidy.
class RandomPlay : public invariants::EventSource {
 public:
  RandomPlay(const invariants::CheckedGame& game, std::uint64_t seed, long count)
      : game_(&game), rng_(seed), left_(count) {}

  std::optional<invariants::Event> Next() override;

 private:
  invariants::Event Noise();
  invariants::Event Aimed();
  void Aim();
  int Roll(int n) { return static_cast<int>(rng_.Next() % static_cast<std::uint64_t>(n)); }

  const invariants::CheckedGame* game_;
  invariants::SeededRandom rng_;
  long left_;
  int burst_ = 0;
  invariants::Event burstEvent_;
  long aimedAtPiece_ = -1;
  int targetRot_ = 0;
  int targetCol_ = 0;
  int turnsTried_ = 0;
};

}  // namespace fallorix::soak
