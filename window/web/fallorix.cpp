#include <wasi/api.h>

#include <cstdint>

#include "clock_random.h"
#include "page.h"

// The game's page calls this once the game's code is ready (page.js): the window is made at
// once, and the first game waits for the page to be shown. The page has no main to return from:
// nothing of the runtime's exit runs on the way to the first board.
extern "C" void fallorix_start() {
  static fallorix::ClockRandom random;
  // A browser's clock may step in whole milliseconds, and a first visit starts its first game
  // about as long after the load each time, so the clock alone would deal that game's first
  // pieces from a handful of readings. The browser's own random bytes seed the source first.
  std::uint64_t seed = 0;
  if (__wasi_random_get(reinterpret_cast<std::uint8_t*>(&seed), sizeof seed) ==
      __WASI_ERRNO_SUCCESS) {
    random.Seed(seed);
  }
  fallorix::web::CreatePage(random);
}
