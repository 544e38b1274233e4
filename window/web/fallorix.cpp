#include "clock_random.h"
#include "page.h"

// The game's page: the window is laid out at once, and the first game waits for the page to be
// shown (page.js).
int main() {
  static fallorix::ClockRandom random;
  fallorix::web::CreatePage(random);
  return 0;
}
