#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fallorix::testing {

// The file of a scripted game, followed as the test writes it: each call of NewLines gives the
// whole lines written since the last, so a line still being written waits for the next call.
class ScriptFile {
 public:
  explicit ScriptFile(std::string path) : path_(std::move(path)) {}

  std::vector<std::string> NewLines();

 private:
  std::string path_;
  std::uint64_t read_ = 0;
  std::string partial_;
};

}  // namespace fallorix::testing
