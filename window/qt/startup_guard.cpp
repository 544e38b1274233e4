/*
 * Routes Qt's messages through a handler that queues them in `held`, shared by the handler and the
 * guard's constructor and destructor.
 */
#include "startup_guard.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fallorix::qt {
namespace {

// Only one guard runs at a time, during start-up on the main thread.
struct Held {
  std::string fatalLine;
  std::vector<std::string> messages;
  QtMessageHandler previous = nullptr;
};
Held* held = nullptr;

void Handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", held->fatalLine.c_str());
    std::fflush(stderr);
    // Ends the process without running destructors, so messages queued before the fatal one are
    // never printed.
    std::_Exit(1);
  }
  held->messages.push_back(qFormatLogMessage(type, QMessageLogContext(), message).toStdString());
}

}  // namespace

StartupGuard::StartupGuard(std::string fatalLine) {
  // Set before the handler is installed, since the handler dereferences `held` unchecked; the
  // destructor likewise uninstalls it before deleting.
  held = new Held{std::move(fatalLine), {}, nullptr};
  held->previous = qInstallMessageHandler(Handler);
}

StartupGuard::~StartupGuard() {
  qInstallMessageHandler(held->previous);
  for (const std::string& message : held->messages) std::fprintf(stderr, "%s\n", message.c_str());
  delete held;
  held = nullptr;
}

}  // namespace fallorix::qt
