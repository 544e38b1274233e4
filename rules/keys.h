#pragma once

namespace fallorix {

// The keys the game answers to. Each window maps its own keys onto these and drops every other
// key before it reaches the rules.
enum class Key { Pause, Left, Up, Right, Down };

}  // namespace fallorix
