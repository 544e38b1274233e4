/*
 * Looks a key's place up in kGameKeys, leaving letters to PauseLetter.
 */
#include "key_map.h"

#include "pause_letter.h"

namespace fallorix::web {

std::optional<Key> GameKey(int keyIndex, bool ctrlAltOrMetaHeld) {
  // Only 0 to 6 may index the array; 7 gives none.
  if (keyIndex < 0 || keyIndex >= static_cast<int>(kGameKeys.size())) return std::nullopt;
  const NamedKey& named = kGameKeys[static_cast<std::size_t>(keyIndex)];
  if (named.letter) return PauseLetter(ctrlAltOrMetaHeld);
  return named.key;
}

}  // namespace fallorix::web
