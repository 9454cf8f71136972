// Upper case as DOS and the game's menus and dialogs take it: only the ASCII letters have
// capitals; every other character is its own.
#pragma once

#include <string>
#include <string_view>

namespace zen {

inline char UpperCased(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

inline std::string UpperCased(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = UpperCased(ch);
  return out;
}

}  // namespace zen
