#pragma once

#include <optional>

#include "keys.h"

namespace fallorix::qt {

// The game's key for a Qt key: the five keys the game answers to, and none for every other key.
std::optional<Key> GameKey(int qtKey);

}  // namespace fallorix::qt
