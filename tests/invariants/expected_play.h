#pragma once

#include <string>

// What a player sees the game do, written out here rather than taken from the rules, so that the
// checker notices when a change to the rules changes any of it.

namespace fallorix::invariants::expected {

inline constexpr int kPointsPerRow = 10;
// A new piece stands with the left edge of its box in this column.
inline constexpr int kStartColumn = 3;
// The fall interval in milliseconds: normally, and after Down until the piece settles.
inline constexpr int kFall = 800;
inline constexpr int kFastFall = 70;

inline std::string ScoreLine(int score) {
  return "Score: " + std::to_string(score);
}

inline std::string GameOverBox(int score) {
  return "Game Over\r\nTotal Score: " + std::to_string(score);
}

}  // namespace fallorix::invariants::expected
