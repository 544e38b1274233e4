/*
 * A watcher thread waits until the destructor sets `finished_` or the bound runs out, and only in
 * the second case ends the process.
 */
#include "teardown_deadline.h"

#include <cstdio>
#include <cstdlib>

namespace fallorix::qt {

void TeardownDeadline::Start(int exitCode) {
  if (watcher_.joinable()) return;
  watcher_ = std::thread([this, exitCode] {
    std::unique_lock lock(mutex_);
    // The predicate ignores spurious wake-ups and sees a flag set before the wait began.
    if (done_.wait_for(lock, bound_, [this] { return finished_; })) return;
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
  });
}

TeardownDeadline::~TeardownDeadline() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_.notify_one();
  if (watcher_.joinable()) watcher_.join();
}

}  // namespace fallorix::qt
