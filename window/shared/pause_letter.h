#pragma once

#include <optional>

#include "keys.h"

namespace fallorix {

// P pauses as the Pause key does, but P is a letter, and a letter held with Ctrl, Alt or Meta
// (Cmd) is a shortcut of the desktop's or the browser's: Ctrl+P prints. So P is Pause on its own
// or with Shift only. The Pause key and the arrows are the game's whatever is held with them.
constexpr std::optional<Key> PauseLetter(bool ctrlAltOrMetaHeld) {
  if (ctrlAltOrMetaHeld) return std::nullopt;
  return Key::Pause;
}

}  // namespace fallorix
