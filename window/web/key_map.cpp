/*
 * Turns a place on the page's key list into a game key, checking both bounds before indexing.
 */
#include "key_map.h"

namespace fallorix::web {

std::optional<Key> GameKey(int keyIndex) {
  if (keyIndex < 0 || keyIndex >= static_cast<int>(kGameKeys.size())) return std::nullopt;
  return kGameKeys[static_cast<std::size_t>(keyIndex)].key;
}

}  // namespace fallorix::web
