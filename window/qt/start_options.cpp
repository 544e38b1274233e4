/*
 * Decides from the program's arguments whether it prints a text and ends or opens its window, and
 * in which state. RunGame passes the full argument list to InformationAsked before Qt starts, then
 * parses what Qt leaves. The resulting options feed both the line on standard error and
 * ShowAtStart.
 */
#include "start_options.h"

#include "app_info.h"
#include "main_window.h"

namespace fallorix::qt {

std::optional<std::string> InformationAsked(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--version" || arg == "-v") return std::string("fallorix ") + kVersion + "\n";
    if (arg == "--help" || arg == "-h") {
      return "Usage: fallorix [--minimized | --maximized] [Qt options]\n"
             "       fallorix -h | --help | -v | --version\n"
             "A falling-block puzzle game in one fixed-size window.\n"
             "\n"
             "  --minimized    open minimised; the first game starts once you restore it\n"
             "  --maximized    open maximised, the board at the top left\n"
             "  -h, --help     print this help and exit\n"
             "  -v, --version  print the version and exit\n"
             "\n"
             "Keys:\n"
             "  Left, Right    shift the piece one column\n"
             "  Up             turn it clockwise\n"
             "  Down           let it fall fast until it settles\n"
             "  Pause or P     stop the fall; press again to go on\n";
    }
  }
  return std::nullopt;
}

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
  StartOptions options;
  for (const std::string& arg : args) {
    // A later mode overwrites an earlier one, which is not reported as ignored: "--minimized x
    // --maximized" gives Maximized, with only "x" in the ignored list.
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
  // RunGame prints the line only when it is not empty.
  if (options.ignored.empty()) return {};
  std::string line = options.ignored.size() == 1 ? "fallorix: ignoring the argument "
                                                 : "fallorix: ignoring the arguments ";
  for (std::size_t i = 0; i < options.ignored.size(); ++i) {
    if (i > 0) line += ", ";
    // An argument with a line break in it must not make the message more than one line.
    std::string arg = options.ignored[i];
    // Works on a copy, so the options keep the argument as given. Each break character becomes one
    // space, so "a\r\nb" shows with two spaces.
    for (char& ch : arg) {
      if (ch == '\n' || ch == '\r') ch = ' ';
    }
    line += "\"" + arg + "\"";
  }
  return line + " (the game takes only --minimized, --maximized, --help (-h) and --version (-v))";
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
      // Must come before showMaximized(), as the window otherwise keeps its fixed size.
      window.AllowMaximizedStart();
      window.showMaximized();
      break;
  }
}

}  // namespace fallorix::qt
