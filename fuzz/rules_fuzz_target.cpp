// The fuzz target: one input is one game, from its start, with every rule checked after every
// event. A broken rule aborts, which the fuzzer records as a finding.
#include <cstdio>
#include <cstdlib>

#include "checked_game.h"
#include "fuzz_input.h"

namespace {

long totalEvents = 0;
long totalInputs = 0;

void PrintTotals() {
  std::fprintf(stderr, "rules fuzz target: %ld inputs, %ld events\n", totalInputs, totalEvents);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(PrintTotals);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fallorix::fuzz::FuzzInput input(data, size);
  fallorix::invariants::CheckedGame game(input);
  if (game.Start()) {
    if (auto board = input.StartingBoard(game.CurrentGame().State())) game.Restore(*board);
    game.Run(input);
  }
  ++totalInputs;
  totalEvents += game.Stats().events;
  if (!game.Ok()) {
    std::fprintf(stderr, "broken rule at %s\n", game.Violation().c_str());
    std::abort();
  }
  return 0;
}
