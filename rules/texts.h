/*
 * Builds the score line and the game-over text, using the "\r\n" separator ShowMessage expects.
 */
#pragma once

#include <string>

namespace fallorix {

inline std::string ScoreCaption(int score) {
  return "Score: " + std::to_string(score);
}

inline std::string GameOverText(int score) {
  return "Game Over\r\nTotal Score: " + std::to_string(score);
}

}  // namespace fallorix
