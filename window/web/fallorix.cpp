#include "clock_random.h"
#include "page.h"

// The game's page calls this once the game's code is ready (page.js): the window is made at
// once, and the first game waits for the page to be shown. The page has no main to return from:
// nothing of the runtime's exit runs on the way to the first board.
extern "C" void fallorix_start() {
  static fallorix::ClockRandom random;
  fallorix::web::CreatePage(random);
}
