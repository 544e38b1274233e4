#pragma once

#include <string>

#include "game.h"
#include "game_window.h"

namespace fallorix::testing {

// A window that does nothing: the rules run at full speed with no toolkit behind them. The
// game-over box is dismissed as soon as it opens, so a game that ends starts the next one
// straight away.
class NullWindow : public GameWindow {
 public:
  void Attach(Game& game) { game_ = &game; }

  void StartCountdown(int) override {}
  void StopCountdown() override {}
  void SetScoreCaption(const std::string&) override {}
  void ShowMessage(const std::string&) override {
    ++gamesOver;
    if (game_ != nullptr) game_->MessageDismissed();
  }
  void Redraw() override { ++redraws; }

  long gamesOver = 0;
  long redraws = 0;

 private:
  Game* game_ = nullptr;
};

}  // namespace fallorix::testing
