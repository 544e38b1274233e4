#pragma once

#include <string>

namespace fallorix {

// What the rules need of a window. Everything is called on the window's one thread.
class GameWindow {
 public:
  virtual ~GameWindow() = default;

  // Starts, or restarts from now, a periodic countdown that calls Game::Tick every `ms`
  // milliseconds until StopCountdown. The fall timer's own rules sit above this (FallTimer).
  virtual void StartCountdown(int ms) = 0;
  virtual void StopCountdown() = 0;

  // The score line above the board.
  virtual void SetScoreCaption(const std::string& caption) = 0;

  // Opens a modal box with one OK button and returns at once; once the player has dismissed
  // it, the window calls Game::MessageDismissed. Lines in `text` are separated by "\r\n".
  virtual void ShowMessage(const std::string& text) = 0;

  // Paints the board and the falling piece from the game's state before it returns.
  virtual void Redraw() = 0;
};

}  // namespace fallorix
