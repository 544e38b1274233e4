#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "board_panel.h"
#include "main_window.h"

namespace fallorix::qt {
namespace {

QAccessibleInterface* AccessibleOf(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  // Without these a plain widget is a filler, nameless unless it is a window.
  if (dynamic_cast<MainWindow*>(widget)) return new QAccessibleWidget(widget, QAccessible::Window);
  if (dynamic_cast<BoardPanel*>(widget)) return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (dynamic_cast<Announcer*>(widget)) {
    return new QAccessibleWidget(widget, QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(&AccessibleOf);
    return true;
  }();
  (void)installed;
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  // Clicks go to what lies under it, and it is never a stop of the Tab key.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Announcer::Announce(const QString& text) {
  hide();
  setAccessibleName(text);
  show();
}

bool Paused(const Game& game) {
  return game.Started() && !game.AwaitsDismissal() && !game.Timer().Enabled();
}

QString GameStateWords(const Game& game) {
  if (!game.Started()) return QStringLiteral("starting");
  if (game.AwaitsDismissal()) return QStringLiteral("game over");
  return Paused(game) ? QStringLiteral("paused") : QStringLiteral("in play");
}

}  // namespace fallorix::qt
