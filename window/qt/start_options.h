#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fallorix::qt {

class MainWindow;

// How a launcher asks for the window to open: `--minimized` or `--maximized`, else normally.
enum class StartMode { Normal, Minimized, Maximized };

struct StartOptions {
  StartMode mode = StartMode::Normal;
  // Arguments that mean nothing to the game, in the order given; it starts all the same.
  std::vector<std::string> ignored;
};

// The text `--help` (`-h`) or `--version` (`-v`) asks for, whichever comes first, to print on standard output
// in place of starting the game; nothing when neither is given. Read from all of the program's
// arguments before Qt starts, so that neither needs a display.
std::optional<std::string> InformationAsked(const std::vector<std::string>& args);

// Reads the arguments left after Qt has taken its own (-platform, -display, ...); the last of
// `--minimized` and `--maximized` wins.
StartOptions ParseStartOptions(const std::vector<std::string>& args);

// One line naming the ignored arguments, or an empty string when there are none.
std::string IgnoredArgumentsLine(const StartOptions& options);

// Shows the main window as asked. A minimised window starts its first game only once the player
// restores it.
void ShowAtStart(MainWindow& window, StartMode mode);

}  // namespace fallorix::qt
