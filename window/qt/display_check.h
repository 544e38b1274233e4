#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fallorix::qt {

// Reads one environment variable; null when it is not set.
using EnvLookup = std::function<const char*(const char* name)>;

// The one line to print when the window has no display to open on, worded for the player; it
// names the display of a `-display` argument when one is given (`displayArg`), as Qt uses that
// one first, else the one the environment names.
std::string NoDisplayMessage(const EnvLookup& env, const std::string& displayArg = {});

// The one line to print when Qt's platform fails to start or finds no screen: about the platform
// when -platform or QT_QPA_PLATFORM asked for one that needs no display server, else about the
// display.
std::string StartFailureMessage(const std::vector<std::string>& args, const EnvLookup& env);

// Checked before Qt starts, which would otherwise abort: the message when the Qt platform that
// will be used needs a display server and neither the environment nor a `-display` argument
// names one, else nothing. `args` are the program's arguments after its name; a `-platform`
// argument or QT_QPA_PLATFORM chooses a platform that may need no display (offscreen, vnc, ...).
std::optional<std::string> MissingDisplay(const std::vector<std::string>& args,
                                          const EnvLookup& env);

}  // namespace fallorix::qt
