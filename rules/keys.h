#pragma once

#include <cstdint>

namespace fallorix {

// The key codes the game answers to; a window maps its own keys onto these and passes every other
// key as some other code. Named apart from the platform's VK_ macros on purpose.
namespace vk {
inline constexpr std::uint16_t Pause = 19;
inline constexpr std::uint16_t Left = 37;
inline constexpr std::uint16_t Up = 38;
inline constexpr std::uint16_t Right = 39;
inline constexpr std::uint16_t Down = 40;
// A code no key command uses, for keys the game ignores.
inline constexpr std::uint16_t None = 0;
}  // namespace vk

}  // namespace fallorix
