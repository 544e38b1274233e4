#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game.h"
#include "game_state.h"
#include "game_window.h"

namespace fallorix::invariants {

// A window for checked runs. A fake clock drives the countdown, and the window keeps what the
// player would see, the last picture painted and the score line, for the checker to hold against
// the game's state.
class CheckedWindow : public GameWindow {
 public:
  void Attach(Game& game) { game_ = &game; }

  void StartCountdown(int ms) override {
    period_ = ms;
    deadline_ = now_ + ms;
  }
  void StopCountdown() override { deadline_.reset(); }
  void SetScoreCaption(const std::string& caption) override { caption_ = caption; }
  void ShowMessage(const std::string& text) override {
    if (onMessage) onMessage(text);
  }
  void Redraw() override {
    shown_ = game_->State();
    ++redraws_;
  }

  // Fires the countdown once if it is running: the clock moves to its deadline and the game
  // gets its tick. Returns whether a tick was delivered.
  bool Tick() {
    if (!deadline_) return false;
    now_ = *deadline_;
    deadline_ = now_ + period_;
    game_->Tick();
    return true;
  }

  // Lets time pass, but never up to the countdown's deadline: ticks come only from Tick, so that
  // every tick is an event of its own.
  void Wait(int ms) {
    long until = now_ + ms;
    if (deadline_ && until >= *deadline_) until = *deadline_ - 1;
    if (until > now_) now_ = until;
  }

  bool Running() const { return deadline_.has_value(); }
  int Period() const { return period_; }
  long Now() const { return now_; }
  std::optional<long> Deadline() const { return deadline_; }
  const std::string& Caption() const { return caption_; }
  const GameState& Shown() const { return shown_; }
  long Redraws() const { return redraws_; }

  // Called with the text of each game-over box as it opens.
  std::function<void(const std::string&)> onMessage;

 private:
  Game* game_ = nullptr;
  long now_ = 0;
  int period_ = 0;
  std::optional<long> deadline_;
  std::string caption_;
  GameState shown_;
  long redraws_ = 0;
};

}  // namespace fallorix::invariants
