#pragma once

#include <QString>
#include <QWidget>

#include "game.h"

namespace fallorix::qt {

// Has Qt's accessibility read the game's window as a frame named by its title, the board panel as
// a graphic and every Announcer as a notification. Installed once for the whole run, before the
// first window is made.
void InstallAccessibleRoles();

// A part of the window that paints nothing and that a screen reader reads as a notification.
// Screen readers pass over a label's change of text and, unless it has the focus, a changed
// description; a notification shown afresh is spoken each time, so every announcement hides it,
// names it with the text and shows it again.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* parent);
  void Announce(const QString& text);
};

// What a sighted player sees of the game besides the cells, in words: "in play", "paused" or
// "game over", and "starting" before the first game.
QString GameStateWords(const Game& game);

// True while the player has the fall stopped by Pause.
bool Paused(const Game& game);

}  // namespace fallorix::qt
