#include "fall_timer.h"

#include <cassert>

namespace fallorix {

// The countdown keeps running when the interval does not change, so a held Down key, which sets
// 70 ms on every repeat, cannot stall the fall.
void FallTimer::SetInterval(int ms) {
  assert(ms > 0);
  if (ms == interval_) return;
  interval_ = ms;
  if (enabled_) window_->StartCountdown(interval_);
}

void FallTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    window_->StartCountdown(interval_);
  } else {
    window_->StopCountdown();
  }
}

}  // namespace fallorix
