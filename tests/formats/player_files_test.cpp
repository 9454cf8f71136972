// The player's files in one archive: what goes in, and that a file the game would refuse
// makes the whole archive refused with nothing written.
#include "formats/player_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "formats/high_score_record.h"
#include "formats/preferences_file.h"
#include "formats/saved_game_file.h"
#include "support/rules_fixture.h"

namespace zen {
namespace {

// Runs the bundler and the loader against real directories under a temporary root that is made
// before each test and removed after it. Archives come from BundlePlayerFiles itself or from
// Member, which builds tar members by hand so that a test can choose their names, types and
// damage. A test fills a directory with Put, loads an archive into it, and then checks the message
// together with the bytes and names left on disk through Get and Names.
class PlayerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/zen-bundle-XXXXXX";
    // mkdtemp writes the chosen letters over the X's in place, so the name has to be a writable
    // array and dir_ can only be taken from it afterwards.
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Put(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line of a test looks at it. A file already there is replaced.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // A file that can't be opened reads as an empty string, so this alone does not tell a missing
  // file from an empty one; Names does.
  static std::string Get(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The seed is the game's identity in these tests: the same seed must give the same bytes, and
  // different seeds different games.
  static std::string Game(std::uint64_t seed) {
    return FormatSavedGame(SavedGameOf(test::Dealt(GridKind::Hex, 6, 2, seed), 12.5f));
  }

  // The ustar header of one file, as tar(1) writes it.
  static std::string Member(const std::string& name, const std::string& bytes, char type = '0') {
    // Bytes no field fills stay NUL, which also ends the name. The name must fit the 100 bytes
    // before the mode field, which is written over anything longer.
    std::string h(512, '\0');
    h.replace(0, name.size(), name);
    h.replace(100, 7, "0000644", 7);
    char size[12];
    // The size is eleven octal digits, so 700 bytes are written as 00000001274; the twelfth byte
    // of the buffer is for snprintf's NUL.
    std::snprintf(size, sizeof size, "%011o", static_cast<unsigned>(bytes.size()));
    h.replace(124, 11, size, 11);
    h.replace(136, 11, "00000000000", 11);
    h[156] = type;
    // The explicit length keeps the NUL at the end, which a string made from the literal alone
    // would drop.
    h.replace(257, 8, std::string("ustar  \0", 8));  // GNU tar's magic
    // The checksum counts its own field as eight spaces, so they go in before the sum and after
    // every other field. The six octal digits and a NUL then cover seven of them, and the last
    // space stays.
    h.replace(148, 8, "        ");
    unsigned sum = 0;
    // Read as unsigned, since a byte above 127 would lower the sum where char is signed.
    for (unsigned char c : h) sum += c;
    char field[8];
    std::snprintf(field, sizeof field, "%06o", sum);
    h.replace(148, 7, field, 7);
    std::string padded = bytes;
    // Contents fill whole blocks of 512. The outer remainder keeps an exact fit from gaining a
    // block: 5 bytes get 507 zeros, 512 or none get no padding.
    padded.append((512 - bytes.size() % 512) % 512, '\0');
    return h + padded;
  }

  // A directory is listed in no set order, so the names are sorted to compare with a fixed list.
  // Comparing the whole list also catches a stray file left behind.
  static std::vector<std::string> Names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir_;
};

TEST_F(PlayerFiles, ADownloadLoadsBackIntoAnotherDataDirectoryWithEveryFileAsItWas) {
  const std::filesystem::path from = dir_ / "from", to = dir_ / "to";
  // Record 1 is empty and record 2 holds a result. The other directory has no table, so exactly
  // one record counts as better there.
  const std::string table = EncodeRecord(0, 0, "") + EncodeRecord(120, 300, "Ann");
  Put(from, "GAME1.LGM", Game(1));
  Put(from, "old.lgm", Game(2));  // kept by DOS in lower case
  Put(from, "ZENDRILO.PRF", PreferencesFileBytes(Preferences{}));
  Put(from, "ZENDRILO.HIS", table);
  Put(from, "BROKEN.LGM", "1 2 3");  // the game would refuse it: left out
  Put(from, "NOTES.TXT", "not the game's");
  Put(from, ".GAME1.LGM.AbC123", Game(3));  // a write cut short
  const std::string archive = BundlePlayerFiles(FileSystem(from, dir_));
  ASSERT_EQ(archive.size() % 512, 0u);

  Put(to, "MINE.LGM", Game(4));  // not in the archive: stays
  const BundleLoad load = LoadPlayerFiles(FileSystem(to, dir_), archive);
  EXPECT_TRUE(load.ok) << load.message;
  EXPECT_EQ(load.message,
            "Loaded 2 saved games, the preferences (in force from the next start) and the high scores (1 better than "
            "those here).");
  // The table went in under its lock, here the lock file of the native build.
  EXPECT_EQ(Names(to), (std::vector<std::string>{"GAME1.LGM", "MINE.LGM", "OLD.LGM", "ZENDRILO.HIS", "ZENDRILO.LCK",
                                                 "ZENDRILO.PRF"}));
  EXPECT_EQ(Get(to / "GAME1.LGM"), Game(1));
  EXPECT_EQ(Get(to / "OLD.LGM"), Game(2));
  EXPECT_EQ(Get(to / "MINE.LGM"), Game(4));
  EXPECT_EQ(ReadRecord(Get(to / "ZENDRILO.HIS"), 2).Name, ReadRecord(table, 2).Name);
  EXPECT_EQ(ReadRecord(Get(to / "ZENDRILO.HIS"), 1).KeptScore(), 0);
}

TEST_F(PlayerFiles, ALoadMergesIntoTheFilesHereAndReplacesNoGame) {
  const std::filesystem::path to = dir_ / "to";
  Put(to, "GAME1.LGM", Game(1));     // the same game: left
  Put(to, "GAME2.LGM", Game(5));     // another game: the archive's goes beside it
  Put(to, "GAME2~1.LGM", Game(6));   // and that name is taken too
  Put(to, "VERYLONG.LGM", Game(7));  // the mark takes the place of the last letters
  const std::string here = EncodeRecord(100, 50, "Here") + EncodeRecord(200, 60, "Here") +
                           EncodeRecord(300, 70, "Here") + std::string(2 * 34, '\0');
  Put(to, "ZENDRILO.HIS", here);
  // Record by record: 150 beats 100; 200 in 50 beats 200 in 60; an equal score and time leaves the
  // one here; 10 beats an empty record. The empty and the negative record bring nothing, which
  // makes three better.
  const std::string theirs = EncodeRecord(150, 90, "Higher") + EncodeRecord(200, 50, "Quicker") +
                             EncodeRecord(300, 70, "Tied") + EncodeRecord(10, 10, "None here") +
                             EncodeRecord(0, 0, "Empty") + EncodeRecord(-5, 10, "Negative");
  // Two blocks of zeros end a tar archive.
  const std::string end(1024, '\0');
  const std::string archive = Member("GAME1.LGM", Game(1)) + Member("GAME2.LGM", Game(2)) +
                              Member("VERYLONG.LGM", Game(3)) + Member("ZENDRILO.HIS", theirs) +
                              // What a desktop data directory keeps beside the player's files.
                              Member("ZENDRILO.LCK", "") + Member("window.cfg", "scaling fit\n") +
                              Member(".GAME1.LGM.saving.a1B2c3", "cut short") + end;
  const BundleLoad load = LoadPlayerFiles(FileSystem(to, dir_), archive);
  EXPECT_TRUE(load.ok) << load.message;
  // GAME2~1 is taken, so the number goes on to 2. VERYLONG already has eight letters, so two give
  // way to the mark and VERYLO~1 is eight again.
  EXPECT_EQ(load.message,
            "Loaded 2 saved games, 1 saved game already here, left as they were and the high scores (3 better than "
            "those here). Kept beside the games of the same names here: GAME2 as GAME2~2, VERYLONG as VERYLO~1.");
  EXPECT_EQ(Names(to), (std::vector<std::string>{"GAME1.LGM", "GAME2.LGM", "GAME2~1.LGM", "GAME2~2.LGM", "VERYLONG.LGM",
                                                 "VERYLO~1.LGM", "ZENDRILO.HIS", "ZENDRILO.LCK"}));
  EXPECT_EQ(Get(to / "GAME2.LGM"), Game(5));
  EXPECT_EQ(Get(to / "GAME2~1.LGM"), Game(6));
  EXPECT_EQ(Get(to / "GAME2~2.LGM"), Game(2));
  EXPECT_EQ(Get(to / "VERYLO~1.LGM"), Game(3));
  const std::string table = Get(to / "ZENDRILO.HIS");
  const char* names[] = {"Higher", "Quicker", "Here", "None here", "", ""};
  for (int n = 1; n <= 6; ++n) {
    // The name comes back at its full stored width, so the spaces or NULs that fill it are cut
    // before comparing.
    std::string name = ReadRecord(table, n).Name;
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    EXPECT_EQ(name, names[n - 1]) << n;
  }
  // A table with no result, as a download writes once the High Score dialog found none.
  const BundleLoad empty = LoadPlayerFiles(FileSystem(to, dir_), Member("ZENDRILO.HIS", "") + end);
  EXPECT_EQ(empty.message, "Loaded the high scores (none better than those here).");
  // The whole table is compared, so an empty one from the archive must not clear or rewrite a
  // single record.
  EXPECT_EQ(Get(to / "ZENDRILO.HIS"), table);
}

TEST_F(PlayerFiles, AnArchiveWithAnythingTheGameWouldRefuseWritesNothing) {
  // G001.LGM, G002.LGM, ...
  const auto ManyGames = [&](int count) {
    std::string members;
    const std::string game = Game(2);
    for (int n = 1; n <= count; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "G%03d.LGM", n);
      members += Member(name, game);
    }
    return members;
  };
  const std::string good = Member("GAME1.LGM", Game(1));
  const std::string end(1024, '\0');
  std::string badSum = Member("GAME2.LGM", Game(2));
  // Changed after Member worked out the sum: X for G adds 17 to the header's bytes, and the stored
  // checksum no longer matches.
  badSum[0] = 'X';
  // Most cases put a good game before the bad member, so a loader that wrote while it read would
  // be caught. Limits are passed by one: 31 records against 30, and 128 games after the good one
  // make 129.
  struct Case {
    const char* what;
    std::string archive;
    const char* says;
  } cases[] = {
      {"a game that does not parse", good + Member("GAME2.LGM", "1 2 3") + end,
       "GAME2.LGM is not a file Zendrilo can read"},
      {"a game that is not playable", good + Member("GAME2.LGM", Game(2).replace(0, 3, " 7 ")) + end,
       "GAME2.LGM is not a file Zendrilo can read"},
      {"preferences out of range", good + Member("ZENDRILO.PRF", "0 1 1 9 0 1\r\n") + end,
       "ZENDRILO.PRF is not a file Zendrilo can read"},
      {"a table of more than 30 records", good + Member("ZENDRILO.HIS", std::string(31 * 34, '\0')) + end,
       "ZENDRILO.HIS is not a file Zendrilo can read"},
      {"a name the game never reads", good + Member("README", "hello") + end, "README is not one of Zendrilo's files"},
      {"a name longer than DOS takes", good + Member("LONGNAME1.LGM", Game(2)) + end,
       "LONGNAME1.LGM is not one of Zendrilo's files"},
      {"a link", good + Member("GAME2.LGM", "", '2') + end, "GAME2.LGM is not one of Zendrilo's files"},
      {"one name twice", good + Member("game1.lgm", Game(2)) + end, "The archive holds GAME1.LGM twice"},
      {"a damaged header", good + badSum + end, "The file is not an archive of Zendrilo's saves"},
      {"a file cut short", good + Member("GAME2.LGM", Game(2)).substr(0, 700), "The archive ends inside a file"},
      {"no archive at all", std::string(3000, 'x'), "The file is not an archive of Zendrilo's saves"},
      {"an empty archive", end, "The archive holds none of Zendrilo's files"},
      {"only what a desktop keeps beside the player's files", Member("ZENDRILO.LCK", "") + end,
       "The archive holds none of Zendrilo's files"},
      {"more games than the Open list shows", good + ManyGames(128) + end,
       "The archive holds more saved games than the 128 the Open list shows"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path to = dir_ / "to";
    std::filesystem::remove_all(to);
    // The same name as the good member's, with other contents: a replaced game shows in the bytes,
    // and one put beside it shows in the count of files.
    Put(to, "GAME1.LGM", "mine");
    const BundleLoad load = LoadPlayerFiles(FileSystem(to, dir_), c.archive);
    EXPECT_FALSE(load.ok) << c.what;
    EXPECT_EQ(load.message, std::string(c.says) + ": nothing was loaded.") << c.what;
    EXPECT_EQ(Get(to / "GAME1.LGM"), "mine") << c.what;
    // Just the one file may be there, so a refused load must not leave a lock file or a
    // half-written one either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(to), {}), 1) << c.what;
  }
}

// The folder's own entry is passed over, the folder is dropped from the game's path, and the name
// is stored in capitals.
TEST_F(PlayerFiles, AnArchiveMadeByTarWithItsFolderLoads) {
  const std::string archive =
      Member("zendrilo/", "", '5') + Member("zendrilo/game1.lgm", Game(1)) + std::string(1024, '\0');
  const std::filesystem::path to = dir_ / "to";
  std::filesystem::create_directories(to);
  const BundleLoad load = LoadPlayerFiles(FileSystem(to, dir_), archive);
  EXPECT_TRUE(load.ok) << load.message;
  EXPECT_EQ(load.message, "Loaded 1 saved game.");
  EXPECT_EQ(Get(to / "GAME1.LGM"), Game(1));
}

}  // namespace
}  // namespace zen
