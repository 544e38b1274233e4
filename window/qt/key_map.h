#pragma once

#include <Qt>
#include <optional>

#include "keys.h"

namespace fallorix::qt {

// The game's key for a Qt key: the arrows, and Pause or P (either case) to pause, whatever
// modifiers are held with the arrows or Pause; none for every other key. P held with Ctrl, Alt
// or Meta is a shortcut of the desktop's or another program's, and is not the game's.
std::optional<Key> GameKey(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace fallorix::qt
