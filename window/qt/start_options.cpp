#include "start_options.h"

#include "main_window.h"

namespace fallorix::qt {

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
  StartOptions options;
  for (const std::string& arg : args) {
    if (arg == "--minimized") {
      options.mode = StartMode::Minimized;
    } else if (arg == "--maximized") {
      options.mode = StartMode::Maximized;
    } else {
      options.ignored.push_back(arg);
    }
  }
  return options;
}

std::string IgnoredArgumentsLine(const StartOptions& options) {
  if (options.ignored.empty()) return {};
  std::string line = options.ignored.size() == 1 ? "fallorix: ignoring the argument "
                                                 : "fallorix: ignoring the arguments ";
  for (std::size_t i = 0; i < options.ignored.size(); ++i) {
    if (i > 0) line += ", ";
    // An argument with a line break in it must not make the message more than one line.
    std::string arg = options.ignored[i];
    for (char& ch : arg) {
      if (ch == '\n' || ch == '\r') ch = ' ';
    }
    line += "\"" + arg + "\"";
  }
  return line + " (the game takes only --minimized or --maximized)";
}

void ShowAtStart(MainWindow& window, StartMode mode) {
  switch (mode) {
    case StartMode::Normal:
      window.show();
      break;
    case StartMode::Minimized:
      window.showMinimized();
      break;
    case StartMode::Maximized:
      window.AllowMaximizedStart();
      window.showMaximized();
      break;
  }
}

}  // namespace fallorix::qt
