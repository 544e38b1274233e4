#pragma once

#include <array>
#include <optional>

#include "keys.h"

// The page's keys. The browser names each key it reports (KeyboardEvent.key); the window gives
// the page the names of the game's keys, and the page passes on only those, as their place on
// that list, with whether Ctrl, Alt or Meta is held. Every other key keeps what the browser does
// with it and never reaches the game, and so does P held with Ctrl, Alt or Meta (PauseLetter):
// Ctrl+P prints the page, it does not pause.

namespace fallorix::web {

struct NamedKey {
  const char* name;
  Key key;
  bool letter;  // a letter, which is the game's only on its own or with Shift
};

inline constexpr std::array<NamedKey, 7> kGameKeys{{
    {"Pause", Key::Pause, false},
    {"p", Key::Pause, true},
    {"P", Key::Pause, true},
    {"ArrowLeft", Key::Left, false},
    {"ArrowUp", Key::Up, false},
    {"ArrowRight", Key::Right, false},
    {"ArrowDown", Key::Down, false},
}};

// The game's key at place `keyIndex` on kGameKeys, or none for a place not on it and for P held
// with Ctrl, Alt or Meta.
std::optional<Key> GameKey(int keyIndex, bool ctrlAltOrMetaHeld);

}  // namespace fallorix::web
