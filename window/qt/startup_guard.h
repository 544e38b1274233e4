#pragma once

#include <string>

namespace fallorix::qt {

// Qt aborts when its platform cannot start, for example when the display named in the
// environment does not answer. While a guard is alive, Qt's messages are held back and a fatal
// one prints `fatalLine` instead and ends the program with exit code 1; when the guard ends, the
// held messages are printed as Qt would have printed them.
class StartupGuard {
 public:
  explicit StartupGuard(std::string fatalLine);
  ~StartupGuard();
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;
};

}  // namespace fallorix::qt
