/*
 * Runs the game with a random source that outlives it.
 */
#include "clock_random.h"
#include "run_game.h"

int main(int argc, char** argv) {
  fallorix::ClockRandom random;
  return fallorix::qt::RunGame(argc, argv, random);
}
