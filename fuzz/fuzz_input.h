#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "event.h"
#include "game_state.h"
#include "random_source.h"

namespace fallorix::fuzz {

// Reads a fuzzer's bytes as a game: the events from the front, the piece draws from the back, so
// that a change to one end leaves the meaning of the other alone.
// The first byte chooses the board the game starts on: below 128 the empty board of a new game;
// otherwise the next 19 bytes give its 150 cells, a bit each in Board's order, made into a board
// a game could hold. Boards stacked high reach the top rows far sooner than play from empty does.
// Then each event byte b is
//   b <  80   a tick
//   b <  96   a wait of 10 * (b - 79) ms, always short of the next tick
//   b < 208   one of the five game keys: Pause, Left, Up, Right, Down by (b - 96) % 5
//   b < 240   any key: the next two bytes, low byte first, are its 16-bit code
//   otherwise a dismissal of the game-over box.
// A draw Random(n) takes the last unused byte modulo n. Once the two ends meet there are no more
// events, and the draws go on from a generator seeded by the input's length.
class FuzzInput : public invariants::EventSource, public RandomSource {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : data_(data), front_(0), back_(size), fallback_(size) {}

  // The starting board, if the input asks for one, around the first piece of `fresh`; read before
  // any event.
  std::optional<GameState> StartingBoard(const GameState& fresh);

  std::optional<invariants::Event> Next() override;
  void Randomize() override {}
  int Random(int n) override;

 private:
  const std::uint8_t* data_;
  std::size_t front_;
  std::size_t back_;
  std::uint64_t fallback_;
};

}  // namespace fallorix::fuzz
