#include "page.h"

#include <memory>

#include "dom.h"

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
  fallorix::web::Page().OnSeen();
}

int fallorix_key_down(int keyIndex, int ctrlAltOrMetaHeld) {
  return fallorix::web::Page().OnKey(keyIndex, ctrlAltOrMetaHeld != 0);
}

void fallorix_tick() {
  fallorix::web::Page().OnFallTimer();
}

void fallorix_message_dismissed() {
  fallorix::web::Page().OnMessageDismissed();
}

// A failed assertion stops the game with its text on the page's console; the page has no
// standard error for the C library's own report to go to.
[[noreturn]] void __assert_fail(const char* condition, const char* file, int line, const char*) {
  fallorix_dom_stop(condition, file, line);
}
}
