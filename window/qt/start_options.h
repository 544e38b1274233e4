#pragma once

#include <string>
#include <variant>
#include <vector>

class TfrmMain;

namespace fallorix::qt {

// How a launcher asks for the window to open: `--minimized` or `--maximized`, else normally.
enum class StartMode { Normal, Minimized, Maximized };

struct StartError {
  std::string message;
};

// Reads the arguments left after Qt has taken its own (-platform, -display, ...).
std::variant<StartMode, StartError> ParseStartOptions(const std::vector<std::string>& args);

// Shows the main window as asked. A minimised window starts its first game only once the player
// restores it.
void ShowAtStart(TfrmMain& form, StartMode mode);

}  // namespace fallorix::qt
