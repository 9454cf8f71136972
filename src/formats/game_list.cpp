// The names of the saved games among a directory's entries.
#include "formats/game_list.h"

#include <algorithm>

#include "fileio/dos_case.h"
#include "formats/game_names.h"

namespace zen {

// Picks the saved games out of a directory's entries: each name is upper-cased, stripped of its
// extension and held to the DOS rules for short names, and the survivors are then sorted, thinned
// of duplicates and capped.
std::vector<std::string> GameFileNames(const std::vector<std::string>& entries, std::string_view extension) {
  std::string suffix(1, '.');
  suffix += UpperCased(extension);
  std::vector<std::string> names;
  for (const std::string& entry : entries) {
    const std::string upper = UpperCased(entry);
    // An entry that is nothing but the suffix is skipped here, so base has at least one character
    // when base.back() looks at it.
    if (upper.size() <= suffix.size() || upper.compare(upper.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string base = upper.substr(0, upper.size() - suffix.size());
    if (base.size() > 8 || base.back() == ' ' || base.find('.') != std::string::npos) continue;
    if (!std::all_of(base.begin(), base.end(), IsDosNameCharacter)) continue;
    names.push_back(base);
  }
  std::sort(names.begin(), names.end());
  // unique only drops equal neighbours, so the sort must come first; the cut comes last so that
  // duplicates take no places.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (names.size() > kMaxListedGames) names.resize(kMaxListedGames);
  return names;
}

}  // namespace zen
