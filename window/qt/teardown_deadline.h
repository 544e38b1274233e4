#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace fallorix::qt {

// Closing the window ends the program, however long the toolkit takes to take itself down: Qt's
// Wayland connection can wait for good in its destructor for an event thread that never returns.
// Made before the QApplication and started once its loop has returned, the deadline ends the
// program with the loop's exit code if it is still running `bound` later; ended in time (its
// destructor runs after the QApplication's), it does nothing.
class TeardownDeadline {
 public:
  explicit TeardownDeadline(std::chrono::milliseconds bound) : bound_(bound) {}
  ~TeardownDeadline();
  TeardownDeadline(const TeardownDeadline&) = delete;
  TeardownDeadline& operator=(const TeardownDeadline&) = delete;

  void Start(int exitCode);

 private:
  std::chrono::milliseconds bound_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread watcher_;
};

}  // namespace fallorix::qt
