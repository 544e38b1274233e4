#pragma once

#include "game_window.h"

namespace fallorix {

// The fall timer as the rules expect it, over the window's plain countdown: setting the interval
// it already has changes nothing, a different interval restarts the countdown while enabled,
// enabling starts a full interval and disabling stops the ticks.
class FallTimer {
 public:
  static constexpr int kDefaultInterval = 1000;

  explicit FallTimer(GameWindow& window) : window_(&window) {}

  int Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  void SetInterval(int ms);
  void SetEnabled(bool enabled);

 private:
  GameWindow* window_;
  int interval_ = kDefaultInterval;
  bool enabled_ = false;
};

}  // namespace fallorix
