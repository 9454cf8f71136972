// The player's files in one tar archive, written and read back with the game's own checks.
#include "formats/player_files.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "fileio/dos_case.h"
#include "formats/game_list.h"
#include "formats/game_names.h"
#include "formats/high_score.h"
#include "formats/high_score_record.h"
#include "formats/number_reader.h"
#include "formats/preferences_file.h"
#include "formats/saved_game_file.h"

namespace zen {

namespace {

// Packs the game's files of the data directory into a tar archive and merges such an archive back.
// In both directions KindOf decides by the upper-case name and Readable by size and content
// whether a file counts. ReadPlayerBundle checks the archive to its end in memory before
// LoadPlayerFiles writes anything, so a refused archive leaves the directory as it was. After that
// the files are written in archive order, and a failed write stops the load with the earlier ones
// kept.
constexpr std::size_t kBlock = 512;
constexpr const char* kPreferencesName = "ZENDRILO.PRF";
constexpr const char* kHighScoreName = "ZENDRILO.HIS";

using Kind = PlayerFileKind;
using Member = PlayerFile;

// Which of the game's files a name is; nothing for a name the game never reads.
std::optional<Kind> KindOf(const std::string& upper) {
  if (upper == kPreferencesName) return Kind::Preferences;
  if (upper == kHighScoreName) return Kind::HighScores;
  // Only a name that GameFileNameFor gives back unchanged is a saved game; the two fixed names are
  // tested first.
  if (GameFileNameFor(upper) == upper) return Kind::SavedGame;
  return std::nullopt;
}

std::size_t LimitOf(Kind kind) {
  switch (kind) {
    case Kind::SavedGame: return kSavedGameFileLimit;
    case Kind::Preferences: return kPreferencesFileLimit;
    case Kind::HighScores: return kHighScoreFileBytes;
  }
  return 0;
}

// Whether the game would take the file when it reads it.
bool Readable(const Member& m) {
  // The size is tested before any parsing, so an oversized file costs no more than this
  // comparison.
  if (m.bytes.size() > LimitOf(m.kind)) return false;
  switch (m.kind) {
    case Kind::SavedGame: {
      const auto saved = ParseSavedGame(m.bytes);
      return saved && IsPlayableSavedGame(*saved);
    }
    case Kind::Preferences: {
      NumberReader reader(m.bytes);
      return ReadPreferences(reader).has_value();
    }
    case Kind::HighScores: return true;  // any table up to 30 records reads
  }
  return false;
}

// A ustar header field of octal digits, `width` bytes with its NUL.
void PutOctal(std::string& header, std::size_t at, std::size_t width, std::uint64_t value) {
  // Fills from the right, three bits a digit: width 8 and value 0644 give "0000644" and the NUL.
  // Digits that don't fit would be lost at the top.
  for (std::size_t i = width - 1; i-- > 0; value >>= 3) header[at + i] = static_cast<char>('0' + (value & 7));
  header[at + width - 1] = '\0';
}

// Sums the block's bytes as unsigned values. Writing and reading both use it, so it must give the
// same sum whether or not the checksum is already in its field.
unsigned Checksum(std::string_view header) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    // The checksum's own field counts as blanks.
    sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(header[i]);
  }
  return sum;
}

std::string Header(const std::string& name, std::size_t size, std::int64_t mtime) {
  std::string h(kBlock, '\0');
  h.replace(0, name.size(), name);
  PutOctal(h, 100, 8, 0644);
  PutOctal(h, 108, 8, 0);
  PutOctal(h, 116, 8, 0);
  PutOctal(h, 124, 12, size);
  // A time before 1970 is written as 0, because the field has no sign.
  PutOctal(h, 136, 12, static_cast<std::uint64_t>(std::max<std::int64_t>(mtime, 0)));
  h[156] = '0';
  h.replace(257, 8,
            std::string("ustar\0"
                        "00",
                        8));
  // Comes after the other fields, since the sum covers them. Width 7 puts six digits and a NUL at
  // 148 to 154, and the blank at 155 ends the field.
  PutOctal(h, 148, 7, Checksum(h));
  h[155] = ' ';
  return h;
}

// An octal field as the header holds it: digits, ended by NUL or a blank, blanks before.
std::optional<std::uint64_t> ReadOctal(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  std::uint64_t value = 0;
  // Tells a field holding the number 0 from one with no digits at all, which gives nothing.
  bool any = false;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '7'; ++i, any = true) {
    // Above this bound, multiplying by 8 would push bits out of the top and a huge size would read
    // as a small one.
    if (value > (UINT64_MAX >> 3)) return std::nullopt;
    value = value * 8 + static_cast<std::uint64_t>(field[i] - '0');
  }
  for (; i < field.size(); ++i)
    if (field[i] != '\0' && field[i] != ' ') return std::nullopt;
  if (!any) return std::nullopt;
  return value;
}

// A field filled to its last byte has no NUL; find then gives npos and substr takes the whole
// field.
std::string CString(std::string_view field) { return std::string(field.substr(0, field.find('\0'))); }

// Files a desktop data directory keeps beside the player's, which a tar of it brings along.
bool IsDesktopsOwn(const std::string& name) {
  return UpperCased(name) == "ZENDRILO.LCK" || name == "window.cfg" || IsTemporaryName(name);
}

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The first of NAME~1.LGM, NAME~2.LGM ... (the number taking the place of the name's last
// letters within 8 characters) that `taken` does not hold.
std::string FreeGameName(const std::string& name, const std::vector<std::string>& taken) {
  // Drops the four characters of ".LGM". LONGNAME.LGM becomes LONGNA~1.LGM, and from the tenth try
  // on LONGN~10.LGM, so the base gives up a letter as the number grows.
  const std::string base = name.substr(0, name.size() - 4);
  for (int n = 1;; ++n) {
    std::string mark = "~";
    mark += std::to_string(n);
    const std::string candidate = base.substr(0, 8 - mark.size()) + mark + ".LGM";
    if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) return candidate;
  }
}

}  // namespace

PlayerBundle ReadPlayerBundle(std::string_view archive) {
  PlayerBundle out;
  // Clears the files gathered so far, so a refusal in the middle of the archive never hands out
  // part of it.
  const auto refuse = [&](std::string why) {
    out.files.clear();
    out.refusal = std::move(why) + ": nothing was loaded.";
    return out;
  };
  if (archive.size() > kPlayerBundleLimit) return refuse("The file is too large to be saves of Zendrilo");
  std::size_t at = 0;
  int games = 0;
  for (;;) {
    if (at == archive.size()) break;  // an archive cut after its last file still reads
    if (archive.size() - at < kBlock) return refuse("The file is not an archive of Zendrilo's saves");
    const std::string_view h = archive.substr(at, kBlock);
    // One block of zeros ends the archive; whatever follows it is not looked at.
    if (std::all_of(h.begin(), h.end(), [](char c) { return c == '\0'; })) break;
    const auto sum = ReadOctal(h.substr(148, 8));
    const auto size = ReadOctal(h.substr(124, 12));
    if (h.substr(257, 5) != "ustar" || !sum || *sum != Checksum(h) || !size) {
      return refuse("The file is not an archive of Zendrilo's saves");
    }
    at += kBlock;
    // Rounds up to whole blocks: 600 bytes take 1024, 512 take 512. A size near the top of the
    // range could wrap here, but the next test returns before the result is used.
    const std::size_t padded = (*size + kBlock - 1) / kBlock * kBlock;
    if (*size > archive.size() - at) {
      return refuse("The archive ends inside a file");
    }
    const char type = h[156];
    std::string name = CString(h.substr(345, 155));
    if (!name.empty()) name += '/';
    name += CString(h.substr(0, 100));
    const std::string_view data = archive.substr(at, *size);
    // The last file's padding may be cut off; stopping at the archive's end lets the loop finish
    // there.
    at += std::min(padded, archive.size() - at);
    // A folder the files were packed in is no file of its own.
    if (type == '5') continue;
    while (!name.empty() && name.back() == '/') name.pop_back();
    // Only the part after the last slash counts. Without a slash rfind gives npos, and adding 1
    // makes it 0, so the whole name is kept.
    const std::string own = name.substr(name.rfind('/') + 1);
    if (IsDesktopsOwn(own)) continue;
    const std::string base = UpperCased(own);
    const auto kind = KindOf(base);
    // Both '0' and NUL mark a regular file in tar; links and other entry types are refused even
    // under a name the game knows.
    if ((type != '0' && type != '\0') || !kind) return refuse(base + " is not one of Zendrilo's files");
    for (const Member& m : out.files)
      if (m.name == base) return refuse("The archive holds " + base + " twice");
    Member m{base, *kind, std::string(data)};
    if (!Readable(m)) return refuse(base + " is not a file Zendrilo can read");
    // The count goes up only for saved games, because && stops before it for the other kinds.
    // Exactly kMaxListedGames still pass.
    if (*kind == Kind::SavedGame && ++games > kMaxListedGames) {
      return refuse("The archive holds more saved games than the " + std::to_string(kMaxListedGames) +
                    " the Open list shows");
    }
    out.files.push_back(std::move(m));
  }
  if (out.files.empty()) return refuse("The archive holds none of Zendrilo's files");
  return out;
}

std::string BundlePlayerFiles(const FileSystem& files) {
  DirectoryList list = files.ListDataDirectory();
  // In byte order capitals come before small letters, so GAME1.LGM is met before game1.lgm.
  std::sort(list.names.begin(), list.names.end());
  std::string archive;
  std::vector<std::string> taken;
  for (const std::string& entry : list.names) {
    const std::string upper = UpperCased(entry);
    const auto kind = KindOf(upper);
    // A name kept in two cases is the one the game would find first.
    if (!kind || std::find(taken.begin(), taken.end(), upper) != taken.end()) continue;
    const std::filesystem::path path = files.dataDir() / PathFromUtf8(entry);
    FileRead read = ReadWholeFile(path, LimitOf(*kind));
    Member m{upper, *kind, std::move(read.bytes)};
    // A file passed over here is not added to taken, so the same name in another case still gets
    // its turn.
    if (!read.ok() || !Readable(m)) continue;
    archive += Header(m.name, m.bytes.size(), LastWriteSeconds(path));
    archive += m.bytes;
    // 600 bytes get 424 zeros. The outer remainder turns a full 512 into 0 for sizes that already
    // fill their blocks.
    archive.append((kBlock - m.bytes.size() % kBlock) % kBlock, '\0');
    taken.push_back(upper);
  }
  // Two zero blocks end a tar archive. With no file to pack they are all there is, and
  // ReadPlayerBundle refuses that as holding none of the game's files.
  archive.append(2 * kBlock, '\0');
  return archive;
}

BundleLoad LoadPlayerFiles(const FileSystem& files, std::string_view archive) {
  const PlayerBundle bundle = ReadPlayerBundle(archive);
  if (!bundle.refusal.empty()) return {false, bundle.refusal};
  // The names the data directory holds, and those this load gives: no game replaces another.
  std::vector<std::string> taken;
  // Held in upper case like the archive's names, so an entry that differs only in case counts as
  // taken.
  for (const std::string& entry : files.ListDataDirectory().names) taken.push_back(UpperCased(entry));
  int games = 0, already = 0, merged = 0;
  bool prefs = false, scores = false;
  std::vector<std::string> beside;  // "GAME1 as GAME1~1"
  for (const Member& m : bundle.files) {
    const std::string written = m.name + " could not be written; the files before it in the archive were loaded.";
    if (m.kind == Kind::HighScores) {
      // The table is merged, not replaced; the value returned is the number of records the message
      // reports, and 0 is still a success.
      const ReadResult<int> merge = MergeHighScoreTable(files, m.bytes);
      if (!merge.ok()) return {false, written};
      merged = merge.value;
      scores = true;
    } else if (m.kind == Kind::Preferences) {
      if (files.Replace(files.HostInDataDir(m.name), m.bytes) != 0) return {false, written};
      prefs = true;
    } else {
      std::string name = m.name;
      if (std::find(taken.begin(), taken.end(), name) != taken.end()) {
        const FileRead here = files.Read(files.HostInDataDir(name), kSavedGameFileLimit);
        // A file that can't be read is treated as a different game: the archive's one goes in
        // under a free name.
        if (here.ok() && here.bytes == m.bytes) {
          ++already;
          continue;
        }
        name = FreeGameName(name, taken);
        beside.push_back(m.name.substr(0, m.name.size() - 4) + " as " + name.substr(0, name.size() - 4));
      }
      if (files.CreateNew(files.HostInDataDir(name), m.bytes) != 0) return {false, written};
      // A name given by this load can match a later one in the archive: after GAME1 went in as
      // GAME1~1, an archived GAME1~1 is compared with that file and moves on to another name if it
      // differs.
      taken.push_back(name);
      ++games;
    }
  }
  std::vector<std::string> parts;
  if (games > 0) parts.push_back(Counted(games, "saved game", "saved games"));
  if (already > 0) parts.push_back(Counted(already, "saved game", "saved games") + " already here, left as they were");
  if (prefs) parts.push_back("the preferences (in force from the next start)");
  if (scores) {
    parts.push_back(merged == 0 ? std::string("the high scores (none better than those here)")
                                : "the high scores (" + std::to_string(merged) + " better than those here)");
  }
  std::string message = "Loaded ";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Joins three parts as "a, b and c". There is at least one part, since the bundle is not empty
    // and each file loaded or left in place sets a count or a flag.
    if (i > 0) message += i + 1 == parts.size() ? " and " : ", ";
    message += parts[i];
  }
  message += ".";
  if (!beside.empty()) {
    message += " Kept beside the games of the same names here:";
    for (std::size_t i = 0; i < beside.size(); ++i) message += (i == 0 ? " " : ", ") + beside[i];
    message += ".";
  }
  return {true, message};
}

}  // namespace zen
