#include <algorithm>
#include <string>
#include <string_view>

#include "page.h"
#include "scripted_game.h"

// The page as the browser tests drive it: the same window, playing a scripted game that the test
// hands over a few lines at a time, so rows clear and games end where the test wants them to.

namespace {

fallorix::testing::QueuedRandom& Random() {
  static fallorix::testing::QueuedRandom random;
  return random;
}

}  // namespace

extern "C" {

// Plays the lines of `script`, one step a line; returns 0, or 1 at the first line that is no step
// of a scripted game.
int fallorix_test_Play(const char* script) {
  fallorix::testing::ScriptPlayer player(fallorix::web::Page().Rules(), Random(),
                                         {[] { fallorix::web::Page().Redraw(); }, {}});
  std::string_view lines(script);
  while (!lines.empty()) {
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    if (const std::string error = player.Play(lines.substr(0, end)); !error.empty()) return 1;
    lines.remove_prefix(std::min(end + 1, lines.size()));
  }
  return 0;
}

void fallorix_start() {
  fallorix::web::CreatePage(Random());
}
}
