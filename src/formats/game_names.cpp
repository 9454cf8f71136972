// Name processing for saved games.
#include "formats/game_names.h"

#include <cstring>

#include "fileio/dos_case.h"

namespace zen {

bool IsDosNameCharacter(char ch) {
  const auto code = static_cast<unsigned char>(ch);
  if (code < 32 || code > 126) return false;
  return std::strchr("/\\:*?\"<>|", ch) == nullptr;
}

std::optional<std::string> GameFileNameFor(std::string_view typed) {
  // Blanks before a name are no part of it, nor are those DOS pads a short name with.
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  std::string name(typed.substr(0, 8));
  if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return std::nullopt;
  for (char& ch : name) {
    if (!IsDosNameCharacter(ch)) return std::nullopt;
    ch = UpperCased(ch);
  }
  return name + ".LGM";
}

std::string KeptGameName(int n) {
  std::string name = "LASTGAME";
  if (n > 0) {
    const std::string number = std::to_string(n);
    name.replace(name.size() - number.size(), number.size(), number);
  }
  return name + ".LGM";
}

}  // namespace zen
