/*
 * Follows a script as it grows on disk and hands each finished line to the player, ending the
 * process at the first one refused.
 */
#include "script_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "scripted_game.h"

namespace fallorix::testing {

std::vector<std::string> ScriptFile::NewLines() {
  std::vector<std::string> lines;
  std::ifstream file(path_, std::ios::binary);
  if (!file) return lines;
  // The file is reopened on every call, so reading resumes after the bytes already taken.
  file.seekg(static_cast<std::streamoff>(read_));
  const std::string added((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  read_ += added.size();
  partial_ += added;
  std::size_t start = 0;
  for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(partial_.substr(start, end - start));
  }
  // After "piece 1 0\npiece 2" this leaves "piece 2" for the next call to complete.
  partial_.erase(0, start);
  return lines;
}

void PlayNewLines(ScriptFile& script, ScriptPlayer& player) {
  for (const std::string& line : script.NewLines()) {
    if (const std::string error = player.Play(line); !error.empty()) {
      std::fprintf(stderr, "fallorix testbed: %s\n", error.c_str());
      std::_Exit(2);
    }
  }
}

}  // namespace fallorix::testing
