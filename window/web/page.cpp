#include "page.h"

#include <memory>

namespace fallorix::web {
namespace {

// The page lives until its tab closes; nothing runs after main returns but the page's events.
std::unique_ptr<TfrmMain>& Form() {
  static std::unique_ptr<TfrmMain> form;
  return form;
}

}  // namespace

TfrmMain& CreatePage(RandomSource& random) {
  Form() = std::make_unique<TfrmMain>(random);
  Form()->FormCreate();
  return *Form();
}

TfrmMain& Page() {
  return *Form();
}

}  // namespace fallorix::web

// The page's events, called by page.js and dom_library.js.
extern "C" {

void fallorix_FormShow() {
  fallorix::web::Page().FormShow();
}

void fallorix_FormKeyDown(int key) {
  fallorix::web::Page().FormKeyDown(static_cast<std::uint16_t>(key));
}

void fallorix_tmrTimer() {
  fallorix::web::Page().tmrTimer();
}
}
