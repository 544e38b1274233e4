#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fallorix::testing {

class ScriptPlayer;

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

// Plays the whole lines written to `script` since the last call. A line that is no step of a
// scripted game is a fault of the test: it is said on the standard error and the program ends
// with code 2 at once.
void PlayNewLines(ScriptFile& script, ScriptPlayer& player);

}  // namespace fallorix::testing
