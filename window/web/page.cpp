#include "page.h"

#include <memory>

namespace fallorix::web {
namespace {

// The page lives until its tab closes; nothing runs after main returns but the page's events.
std::unique_ptr<MainWindow>& Window() {
  static std::unique_ptr<MainWindow> window;
  return window;
}

}  // namespace

MainWindow& CreatePage(RandomSource& random) {
  Window() = std::make_unique<MainWindow>(random);
  Window()->Listen();
  return *Window();
}

MainWindow& Page() {
  return *Window();
}

}  // namespace fallorix::web

// The page's events, called by page.js and dom_library.js.
extern "C" {

void fallorix_first_seen() {
  fallorix::web::Page().StartFirstGame();
}

void fallorix_key_down(int keyIndex) {
  fallorix::web::Page().OnKey(keyIndex);
}

void fallorix_tick() {
  fallorix::web::Page().OnFallTimer();
}
}
