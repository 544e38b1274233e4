#pragma once

#include <QMessageBox>
#include <memory>
#include <string>

class QScreen;

namespace fallorix::qt {

// The game's message box: modal, one OK button that Enter and Escape also press, no icon,
// captioned with the application's title and centred on `screen` when shown. `text` has its
// lines separated by "\r\n".
std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& text, QScreen* screen);

// Shows the box and returns once the player has dismissed it.
void ShowMessageBox(const std::string& text, QScreen* screen);

}  // namespace fallorix::qt
