#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fake_countdown.h"
#include "game.h"
#include "game_window.h"

namespace fallorix::testing {

// A window for the rules with a fake clock: it records every call, and Advance runs the ticks
// the countdown would have fired.
class FakeWindow : public GameWindow {
 public:
  void StartCountdown(int ms) override {
    calls.push_back("start " + std::to_string(ms));
    countdown_.Start(ms);
  }
  void StopCountdown() override {
    calls.push_back("stop");
    countdown_.Stop();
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
    countdown_.Advance(ms, [&] { TickOf(game); });
  }

  // Runs exactly one tick of the running countdown, wherever its deadline lies.
  void Tick(Game& game) {
    countdown_.Fire([&] { TickOf(game); });
  }

  bool Running() const { return countdown_.Running(); }
  long Now() const { return countdown_.Now(); }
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
  void TickOf(Game& game) {
    ++ticks;
    game.Tick();
  }

  FakeCountdown countdown_;
};

}  // namespace fallorix::testing
