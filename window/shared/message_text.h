#pragma once

#include <string>

namespace fallorix {

// The rules separate message lines with "\r\n"; a toolkit that takes "\n" gets the lines without
// a stray carriage return.
inline std::string WithNewlines(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace fallorix
