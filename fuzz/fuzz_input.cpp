/*
 * Turns bytes into a repeatable game. StartingBoard and Next move front_ up while Random moves
 * back_ down, and each compares the two before reading, so no byte is used twice.
 */
#include "fuzz_input.h"

#include <array>

#include "keys.h"

namespace fallorix::fuzz {

using invariants::Event;

std::optional<GameState> FuzzInput::StartingBoard(const GameState& fresh) {
  // The choosing byte is used up even when no board results, so events then start at the second
  // byte.
  if (front_ >= back_ || data_[front_++] < 128) return std::nullopt;
  GameState s = fresh;
  // Nineteen bytes hold 152 bits, so the last two go unused; if input runs out, the remaining
  // cells keep their values from fresh.
  for (std::size_t i = 0; i < s.Board.size() && front_ < back_; i += 8) {
    const std::uint8_t bits = data_[front_++];
    for (std::size_t j = 0; j < 8 && i + j < s.Board.size(); ++j) s.Board[i + j] = (bits >> j) & 1;
  }
  // Settles leave no full row below the top, and the first piece stands on empty cells.
  for (int r = 1; r < kBoardRows; ++r) {
    bool full = true;
    for (int c = 0; c < kBoardCols; ++c) full = full && s.Cell(c, r) != 0;
    if (full) s.Cell(r % kBoardCols, r) = 0;
  }
  // Needs a current piece in fresh. Clearing cells last cannot make a row full again.
  ForEachPieceCell(*s.CurShape, s.CurRot, s.CurCol, s.CurRow,
                   [&](int c, int r) { s.Cell(c, r) = 0; });
  return s;
}

std::optional<Event> FuzzInput::Next() {
  if (front_ >= back_) return std::nullopt;
  const std::uint8_t b = data_[front_++];
  if (b < 80) return Event::Tick();
  if (b < 96) return Event::Wait(10 * (b - 79));
  if (b < 208) {
    static constexpr std::array<Key, 5> kGameKeys{Key::Pause, Key::Left, Key::Up, Key::Right,
                                                  Key::Down};
    return Event::Key(kGameKeys[(b - 96) % kGameKeys.size()]);
  }
  if (b < 240) {
    // Missing bytes count as zero: 0x34 at the very end gives 0x0034.
    std::uint16_t code = 0;
    if (front_ < back_) code = data_[front_++];
    if (front_ < back_) code = static_cast<std::uint16_t>(code | data_[front_++] << 8);
    return Event::Key(invariants::NoKey(code));
  }
  return Event::Dismiss();
}

int FuzzInput::Random(int n) {
  if (back_ > front_) return data_[--back_] % n;
  // SplitMix64 over the input's length, once the bytes are used up.
  std::uint64_t z = (fallback_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<int>((z ^ (z >> 31)) % static_cast<std::uint64_t>(n));
}

}  // namespace fallorix::fuzz
