#include "display_check.h"

#include <string_view>

namespace fallorix::qt {
namespace {

bool IsSet(const EnvLookup& env, const char* name) {
  const char* value = env(name);
  return value != nullptr && *value != '\0';
}

// The platform Qt will use: the last -platform argument, else QT_QPA_PLATFORM, else empty for
// Qt's own choice. Qt takes its options with one dash or two, with the value in the next argument.
std::string ChosenPlatform(const std::vector<std::string>& args, const EnvLookup& env) {
  std::string platform;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-platform" || args[i] == "--platform") platform = args[i + 1];
  }
  if (platform.empty() && IsSet(env, "QT_QPA_PLATFORM")) platform = env("QT_QPA_PLATFORM");
  return platform;
}

// The value of the last -display argument, or empty.
std::string DisplayArgument(const std::vector<std::string>& args) {
  std::string display;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-display" || args[i] == "--display") display = args[i + 1];
  }
  return display;
}

// Whether a platform list such as "wayland;xcb" has only entries that draw through a display
// server; Qt's own choice on Linux always does.
bool NeedsDisplayServer(std::string_view platforms) {
  if (platforms.empty()) return true;
  while (!platforms.empty()) {
    const std::size_t end = platforms.find(';');
    std::string_view name = platforms.substr(0, end);
    name = name.substr(0, name.find(':'));  // drop plugin options such as "vnc:size=..."
    if (name != "xcb" && !name.starts_with("wayland")) return false;
    platforms = end == std::string_view::npos ? std::string_view{} : platforms.substr(end + 1);
  }
  return true;
}

}  // namespace

std::string NoDisplayMessage(const EnvLookup& env, const std::string& displayArg) {
  std::string where;
  if (!displayArg.empty()) {
    where = "cannot open the display \"" + displayArg + "\"";
  } else if (IsSet(env, "DISPLAY")) {
    where = std::string("cannot open the display \"") + env("DISPLAY") + "\"";
  } else if (IsSet(env, "WAYLAND_DISPLAY")) {
    where = std::string("cannot open the display \"") + env("WAYLAND_DISPLAY") + "\"";
  } else {
    where = "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
  }
  return "fallorix: " + where +
         "; the game needs an X11 or Wayland display: run it in a desktop session, or under "
         "xvfb-run for a virtual one";
}

std::string StartFailureMessage(const std::vector<std::string>& args, const EnvLookup& env) {
  const std::string platform = ChosenPlatform(args, env);
  if (NeedsDisplayServer(platform)) return NoDisplayMessage(env, DisplayArgument(args));
  return "fallorix: the Qt platform \"" + platform +
         "\" cannot show the game's window here; leave QT_QPA_PLATFORM and -platform unset to "
         "play on the desktop's display";
}

std::optional<std::string> MissingDisplay(const std::vector<std::string>& args,
                                          const EnvLookup& env) {
  if (!NeedsDisplayServer(ChosenPlatform(args, env))) return std::nullopt;
  if (IsSet(env, "DISPLAY") || IsSet(env, "WAYLAND_DISPLAY")) return std::nullopt;
  // Qt's X11 platform also takes the display as an argument.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if ((args[i] == "-display" || args[i] == "--display") && !args[i + 1].empty()) {
      return std::nullopt;
    }
  }
  return NoDisplayMessage(env);
}

}  // namespace fallorix::qt
