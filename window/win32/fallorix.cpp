// The program's entry: one window, then the message loop until the player closes it.

#include <windows.h>

#include "clock_random.h"
#include "run_game.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int nCmdShow) {
  fallorix::ClockRandom random;
  return fallorix::win32::RunGame(nCmdShow, random);
}
