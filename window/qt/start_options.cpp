#include "start_options.h"

#include "main_form.h"

namespace fallorix::qt {

std::variant<StartMode, StartError> ParseStartOptions(const std::vector<std::string>& args) {
  StartMode mode = StartMode::Normal;
  for (const std::string& arg : args) {
    if (arg == "--minimized") {
      mode = StartMode::Minimized;
    } else if (arg == "--maximized") {
      mode = StartMode::Maximized;
    } else {
      return StartError{"fallorix: unknown option \"" + arg +
                        "\"; the game takes --minimized or --maximized"};
    }
  }
  return mode;
}

void ShowAtStart(TfrmMain& form, StartMode mode) {
  switch (mode) {
    case StartMode::Normal:
      form.show();
      break;
    case StartMode::Minimized:
      form.showMinimized();
      break;
    case StartMode::Maximized:
      form.AllowMaximizedStart();
      form.showMaximized();
      break;
  }
}

}  // namespace fallorix::qt
