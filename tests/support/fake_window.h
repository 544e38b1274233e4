#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game.h"
#include "game_window.h"

namespace fallorix::testing {

// A window for the rules with a fake clock: it records every call, and Advance runs the ticks
// the countdown would have fired.
class FakeWindow : public GameWindow {
 public:
  void StartCountdown(int ms) override {
    calls.push_back("start " + std::to_string(ms));
    period_ = ms;
    deadline_ = now_ + ms;
  }
  void StopCountdown() override {
    calls.push_back("stop");
    deadline_.reset();
  }
  void SetScoreCaption(const std::string& caption) override {
    calls.push_back("caption " + caption);
    captions.push_back(caption);
  }
  void ShowMessage(const std::string& text) override {
    calls.push_back("message");
    messages.push_back(text);
    if (onMessage) onMessage();
  }
  void Redraw() override {
    calls.push_back("redraw");
    ++redraws;
  }

  // Moves the clock on by `ms`, calling game.Tick at each expiry of the countdown; a tick's
  // own timer changes take effect from the moment of the tick.
  void Advance(Game& game, int ms) {
    const long end = now_ + ms;
    while (deadline_ && *deadline_ <= end) {
      now_ = *deadline_;
      deadline_ = now_ + period_;
      ++ticks;
      game.Tick();
    }
    now_ = end;
  }

  // Runs exactly one tick of the running countdown, wherever its deadline lies.
  void Tick(Game& game) {
    if (deadline_) Advance(game, static_cast<int>(*deadline_ - now_));
  }

  bool Running() const { return deadline_.has_value(); }
  long Now() const { return now_; }
  void ClearCalls() {
    calls.clear();
    captions.clear();
    messages.clear();
    redraws = 0;
  }

  std::vector<std::string> calls;
  std::vector<std::string> captions;
  std::vector<std::string> messages;
  int redraws = 0;
  int ticks = 0;
  std::function<void()> onMessage;

 private:
  long now_ = 0;
  int period_ = 0;
  std::optional<long> deadline_;
};

}  // namespace fallorix::testing
