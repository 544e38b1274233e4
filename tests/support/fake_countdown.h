#pragma once

#include <optional>

namespace fallorix::testing {

// The window's countdown on a fake clock, for the windows of tests: Start and Stop are what the
// rules ask of the window, and time moves only when the test moves it.
class FakeCountdown {
 public:
  void Start(int ms) {
    period_ = ms;
    deadline_ = now_ + ms;
  }
  void Stop() { deadline_.reset(); }

  // Fires once if the countdown is running: the clock moves to the deadline, the next deadline
  // is set a period on, and then `tick` runs, so that any change the tick makes to the countdown
  // takes effect from the moment of the tick. Returns whether it fired.
  template <class OnTick>
  bool Fire(OnTick&& tick) {
    if (!deadline_) return false;
    now_ = *deadline_;
    deadline_ = now_ + period_;
    tick();
    return true;
  }

  // Moves the clock on by `ms`, firing at every deadline up to and including the end.
  template <class OnTick>
  void Advance(int ms, OnTick&& tick) {
    const long end = now_ + ms;
    while (deadline_ && *deadline_ <= end) Fire(tick);
    now_ = end;
  }

  // Lets up to `ms` pass, but never up to a running countdown's deadline, so that nothing fires.
  void WaitShortOfDeadline(int ms) {
    long until = now_ + ms;
    if (deadline_ && until >= *deadline_) until = *deadline_ - 1;
    if (until > now_) now_ = until;
  }

  bool Running() const { return deadline_.has_value(); }
  int Period() const { return period_; }
  long Now() const { return now_; }
  std::optional<long> Deadline() const { return deadline_; }

 private:
  long now_ = 0;
  int period_ = 0;
  std::optional<long> deadline_;
};

}  // namespace fallorix::testing
