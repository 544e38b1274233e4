#include <cstdio>
#include <string>

#include "layout.h"
#include "texts.h"

// Run under Node as the site is built: prints the window's geometry and texts as one JSON object,
// which the page carries so that it can lay the form out as it is read, before the game's code
// has started.

namespace {

void Text(const char* name, const std::string& text) {
  std::string quoted;
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  std::printf("  \"%s\": \"%s\",\n", name, quoted.c_str());
}

}  // namespace

int main() {
  using namespace fallorix::layout;
  std::printf("{\n");
  Text("title", kTitle);
  Text("score", fallorix::ScoreCaption(0));
  Text("credit", kCredit);
  std::printf("  \"layout\": {\"clientWidth\": %d, \"clientHeight\": %d, \"panelLeft\": %d, "
              "\"panelTop\": %d, \"panelWidth\": %d, \"panelHeight\": %d, \"scoreTop\": %d, "
              "\"creditTop\": %d, \"lineHeight\": %d}\n",
              kClientWidth, kClientHeight, kPanel.left, kPanel.top, kPanel.width, kPanel.height,
              kScoreLabel.top, kCreditLabel.top, kLineHeight);
  std::printf("}\n");
  return 0;
}
