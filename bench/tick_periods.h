#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace fallorix::bench {

// Collects the times of one series of ticks and writes the periods between them as CSV lines
// "series,index,period_ms".
class TickPeriods {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TickPeriods(std::string series) : series_(std::move(series)) {}

  void Tick() { Tick(Clock::now()); }
  void Tick(Clock::time_point at) {
    if (last_) periods_.push_back(std::chrono::duration<double, std::milli>(at - *last_).count());
    last_ = at;
  }
  // Forgets the last tick, so the next one starts a new period: for a countdown that was
  // restarted in between.
  void Break() { last_.reset(); }

  std::size_t Count() const { return periods_.size(); }

  void Write(std::FILE* out) const {
    for (std::size_t i = 0; i < periods_.size(); ++i) {
      std::fprintf(out, "%s,%zu,%.4f\n", series_.c_str(), i, periods_[i]);
    }
  }

 private:
  std::string series_;
  std::optional<Clock::time_point> last_;
  std::vector<double> periods_;
};

}  // namespace fallorix::bench
