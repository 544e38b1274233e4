// The game as the tests play it under Wine: the program itself, with its pieces and boards taken
// from a scripted game in the file that FALLORIX_SCRIPT names, followed as the test writes it. A
// path from the root of the Unix file system is read on Wine's drive for it, Z:. Built with the
// tests only; the game a player runs takes no script.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "main_window.h"
#include "run_game.h"
#include "script_file.h"
#include "scripted_game.h"

namespace {

constexpr UINT_PTR kFollowTimerId = 0xF011;
constexpr UINT kFollowMs = 20;

struct Follower {
  std::unique_ptr<fallorix::testing::ScriptFile> script;
  std::unique_ptr<fallorix::testing::ScriptPlayer> player;

  void Play() { fallorix::testing::PlayNewLines(*script, *player); }
};

// The timer's procedure has no room for a pointer of its own: the one follower of the run.
Follower& TheFollower() {
  static Follower follower;
  return follower;
}

void CALLBACK OnFollowTimer(HWND, UINT, UINT_PTR, DWORD) {
  TheFollower().Play();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int nCmdShow) {
  fallorix::testing::QueuedRandom random;
  return fallorix::win32::RunGame(nCmdShow, random, [&](fallorix::win32::MainWindow& window) {
    const char* path = std::getenv("FALLORIX_SCRIPT");
    if (path == nullptr || *path == '\0') return;
    Follower& follower = TheFollower();
    follower.script = std::make_unique<fallorix::testing::ScriptFile>(
        path[0] == '/' ? std::string("Z:") + path : std::string(path));
    follower.player = std::make_unique<fallorix::testing::ScriptPlayer>(
        window.Rules(), random,
        fallorix::testing::ScriptPlayer::Hooks{[&window] { window.Redraw(); }, {}});
    // What the script holds already is played before the window shows: its pieces are the first
    // game's.
    follower.Play();
    SetTimer(window.Handle(), kFollowTimerId, kFollowMs, OnFollowTimer);
  });
}
