/*
 * Converts typed text to CP437 and drops codes above 173; a failed conversion gives an empty
 * string.
 */
#include "hosts/player_keys.h"

#include "platform/cp437.h"

namespace hosts {

std::string keyboard_characters(std::string_view utf8) {
  std::string out;
  if (auto cp = platform::utf8_to_cp437(utf8))
    for (char c : *cp)
      if (static_cast<unsigned char>(c) <= 173) out += c;
  return out;
}

}  // namespace hosts
