#include "run_game.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app_info.h"
#include "application_names.h"
#include "display_check.h"
#include "main_window.h"
#include "on_wayland.h"
#include "start_options.h"
#include "startup_guard.h"
#include "window_icon.h"

namespace fallorix::qt {
namespace {

const char* Env(const char* name) {
  return std::getenv(name);
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace

int RunGame(int argc, char** argv, RandomSource& random,
            const std::function<void(MainWindow&)>& made) {
  // Every argument as launched; QApplication takes its own out of argv once it starts.
  const std::vector<std::string> launched = Arguments(argc, argv);
  if (const auto information = InformationAsked(launched)) {
    // A standard output that cannot be written, such as a full disk, is said so and fails.
    if (std::fputs(information->c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "fallorix: cannot write to the standard output\n");
      return 1;
    }
    return 0;
  }
  if (auto missing = MissingDisplay(launched, Env)) {
    std::fprintf(stderr, "%s\n", missing->c_str());
    return 1;
  }

  // Qt takes its own arguments out of argv, so the message is worded before it starts.
  const std::string startFailure = StartFailureMessage(launched, Env);
  std::optional<StartupGuard> guard(std::in_place, startFailure);
  QApplication app(argc, argv);
  guard.reset();
  // A platform can start with no screen at all, and Qt aborts on the first window made then.
  if (QGuiApplication::primaryScreen() == nullptr) {
    std::fprintf(stderr, "%s\n", startFailure.c_str());
    return 1;
  }

  const auto options = ParseStartOptions(Arguments(argc, argv));
  if (const std::string ignored = IgnoredArgumentsLine(options); !ignored.empty()) {
    std::fprintf(stderr, "%s\n", ignored.c_str());
  }

  NameApplication();
  QApplication::setDesktopFileName(QString::fromUtf8(kAppId));

  MainWindow window(random);
  if (made) made(window);
  ShowAtStart(window, options.mode);
  // X11 window lists take the icon from the window; Wayland finds it through the menu entry
  // named by the desktop file name.
  SetGameIconAfterFirstFrame(window);
  const int exitCode = app.exec();
  // Qt's Wayland connection can hang or crash in its teardown: its destructor may wait for good
  // for its event thread, and that thread may still post an event to the main loop while the loop
  // is being taken down. The game keeps nothing to save or close, so on Wayland the program ends
  // as soon as its window has closed.
  if (OnWayland()) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
  }
  return exitCode;
}

}  // namespace fallorix::qt
