#pragma once

#include <functional>
#include <optional>
#include <string>

#include "fake_countdown.h"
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

  void StartCountdown(int ms) override { countdown_.Start(ms); }
  void StopCountdown() override { countdown_.Stop(); }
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
    return countdown_.Fire([this] { game_->Tick(); });
  }

  // Lets time pass, but never up to the countdown's deadline: ticks come only from Tick, so that
  // every tick is an event of its own.
  void Wait(int ms) { countdown_.WaitShortOfDeadline(ms); }

  bool Running() const { return countdown_.Running(); }
  int Period() const { return countdown_.Period(); }
  long Now() const { return countdown_.Now(); }
  std::optional<long> Deadline() const { return countdown_.Deadline(); }
  const std::string& Caption() const { return caption_; }
  const GameState& Shown() const { return shown_; }
  long Redraws() const { return redraws_; }

  // Called with the text of each game-over box as it opens.
  std::function<void(const std::string&)> onMessage;

 private:
  Game* game_ = nullptr;
  testing::FakeCountdown countdown_;
  std::string caption_;
  GameState shown_;
  long redraws_ = 0;
};

}  // namespace fallorix::invariants
