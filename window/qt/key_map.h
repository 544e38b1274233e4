#pragma once

#include <cstdint>

namespace fallorix::qt {

// The game's key code for a Qt key: the five keys the game answers to map onto their codes,
// every other key onto one that does nothing.
std::uint16_t GameKeyCode(int qtKey);

}  // namespace fallorix::qt
