// The form a key takes in the PC's keyboard buffer, as every backend hands keys to the game.
#pragma once

#include <string>

namespace zen {

// A key with no character (cursor and function keys, Alt letters): "\0" and its scan code.
inline std::string ExtendedKey(int scanCode) {
  std::string key(2, '\0');
  key[1] = static_cast<char>(scanCode);
  return key;
}

}  // namespace zen
