#pragma once

#include <QMessageBox>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace fallorix::qt {

// The game's message box: modal, one OK button that Enter and Escape also press, no icon,
// captioned with the application's title and centred on the screen when shown. It is a dialog of
// `parent` (the game's window, or none): a desktop keeps it above that window, gives it no
// task-bar entry of its own and, where the desktop places windows itself, puts it over the game.
// It has a close button but no minimise or maximise button, and is wide enough for a desktop's
// title bar to show the whole title. A minimised `parent` comes back beneath the box when
// the player turns to the box. `text` has its lines separated by "\r\n".
std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& text, QWidget* parent);

// Opens the box, modal, and returns it at once; once the player has dismissed it (OK, Enter,
// Escape or the close button), `dismissed` is called and the box deletes itself. While `parent`
// is not the active window, the box opens without taking the focus and asks the desktop for the
// player's attention.
QMessageBox* OpenMessageBox(const std::string& text, QWidget* parent,
                            std::function<void()> dismissed);

// Where a window's frame goes to be centred in `area`: `client` is the size of its client area,
// `frame` the margins of the frame around it, which may be wider on one side than another.
QPoint CentredFramePosition(const QRect& area, const QSize& client, const QMargins& frame);

}  // namespace fallorix::qt
