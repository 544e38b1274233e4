#pragma once

#include <string>

#include "game_window.h"

namespace fallorix::bench {

// A window that does nothing: the rules run at full speed with no toolkit behind them. The
// game-over box is dismissed at once, so a game that ends starts the next one straight away.
class NullWindow : public GameWindow {
 public:
  void StartCountdown(int) override {}
  void StopCountdown() override {}
  void SetScoreCaption(const std::string&) override {}
  void ShowMessage(const std::string&) override { ++gamesOver; }
  void Redraw() override { ++redraws; }

  long gamesOver = 0;
  long redraws = 0;
};

}  // namespace fallorix::bench
