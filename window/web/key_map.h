#pragma once

#include <array>
#include <optional>

#include "keys.h"

// The page's keys. The browser names each key it reports (KeyboardEvent.key); the window gives
// the page the names of the game's keys, and the page passes on only those, as their place on
// that list. Every other key keeps what the browser does with it and never reaches the game, and
// so does a letter held with Ctrl, Alt or Meta: Ctrl+P prints the page, it does not pause.

namespace fallorix::web {

struct NamedKey {
  const char* name;
  Key key;
};

inline constexpr std::array<NamedKey, 7> kGameKeys{{
    {"Pause", Key::Pause},
    {"p", Key::Pause},
    {"P", Key::Pause},
    {"ArrowLeft", Key::Left},
    {"ArrowUp", Key::Up},
    {"ArrowRight", Key::Right},
    {"ArrowDown", Key::Down},
}};

// The game's key at place `keyIndex` on kGameKeys, or none for a place not on it.
std::optional<Key> GameKey(int keyIndex);

}  // namespace fallorix::web
