// The high score table as a player meets it: the name asked for after a finished game, the
// record stored in ZENDRILO.HIS, and the High Score dialog with OK, Erase and the key E.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <unistd.h>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"
#include "rules/board.h"
#include "rules/placement.h"

namespace zen::e2e {
namespace {

// This has to equal the number in kArgs: the tests work out moves and scores from this seed, then
// click those moves in a program that deals from its --seed argument.
constexpr std::uint64_t kSeed = 11;
// Hex grid, 4 patterns and 1 hole: the settings of record 10.
constexpr int kRecord = 10;
// Records are 34 bytes and numbered from 1, so record 10 starts at 9 * 34 = 306. A file that ends
// with it is 340 bytes long.
constexpr std::size_t kRecordAt = (kRecord - 1) * 34;
const char* kStart = "key Enter\nwait 0.5\n";
const std::vector<std::string> kArgs = {"--seed", "11"};
// The prompt has 29 characters, which is why the tests read 29 columns from column 25 and can
// compare the text for equality.
const char* kNamePrompt = "You're the best player. Name:";

// A table of `records` records, all zero bytes but the ones given (number, bytes).
std::string Table(int records, const std::vector<std::pair<int, std::string>>& set) {
  // The explicit '\0' fill makes records that were not given count as never written. The size is
  // cast before multiplying so that it is computed in std::size_t.
  std::string file(static_cast<std::size_t>(records) * 34, '\0');
  // Each entry must be exactly 34 bytes long, since a shorter or longer one would shift the
  // records behind it. Record 2, for example, replaces bytes 34 to 67.
  for (const auto& [n, bytes] : set) file.replace(static_cast<std::size_t>(n - 1) * 34, 34, bytes);
  return file;
}

// These settings and kRecord belong together. With another pattern or hole count the game would
// use another record, and the checks at kRecordAt would look in the wrong place.
Preferences Settings() {
  Preferences p;
  p.PatternCount = 4;
  p.HoleCount = 1;
  return p;
}

// Without bytes no table is put in the data directory, which is a different start from an empty
// string: that would add a file of no length. The preferences are set in both cases, so the game
// opens with Settings().
RunSetup WithTable(const std::optional<std::string>& bytes) {
  RunSetup setup = WithPreferences(Settings());
  if (bytes) setup.files.push_back({"data/ZENDRILO.HIS", *bytes});
  return setup;
}

// The search runs once, on the first call, and the later calls share its result. Its moves lead to
// a finished board, and its score leaves out the 500 points that the tests add for finishing.
const Playout& Completed() {
  static const Playout p = FindPlayout(kSeed, Settings(), true);
  return p;
}

// Plays the whole board and leaves a text dump of "You did it!".
std::string PlayWholeBoard(const std::string& beforeLastMove = "") {
  const Playout& p = Completed();
  // An empty play-out has no last move to split off, and the line below would step back from the
  // start of an empty vector. The empty script makes no dumps, so the caller's checks fail.
  if (p.moves.empty()) return "";
  // The last move is kept apart so that beforeLastMove runs while the game is still going, with
  // one tile left to place.
  std::vector<CellCode> head(p.moves.begin(), p.moves.end() - 1);
  return std::string(kStart) + ClickScript(1, head) + beforeLastMove + ClickScript(1, {p.moves.back()}) +
         "text done.txt\n";
}

// Plays the whole board, answers "You did it!" and leaves a text dump of what follows.
std::string FinishGame(const std::string& beforeLastMove = "") {
  // The dump asked.txt is made whether or not a name is asked for. Callers tell the two apart by
  // comparing its row 13 with kNamePrompt.
  return PlayWholeBoard(beforeLastMove) + "key Enter\nwait 0.3\ntext asked.txt\n";
}

// Starts from a table too short to reach record 10 and checks that the game extends it, leaves the
// old part alone and writes the score, time and name at the right place.
TEST(BestPlayer, TheFirstFinishedGameOfASettingAsksForANameAndStoresItsRecord) {
  // The file holds only records 1 and 2 so far.
  const std::string before = Table(2, {{2, Record(701, 300, "Square five")}});
  const auto run = RunScript(FinishGame() + "type Ann\nkey Enter\nwait 0.3\nstate s.json\ntext after.txt\n", kArgs,
                             WithTable(before));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Row(run, "done.txt", 14, 26, 28), "        You did it!         ");
  EXPECT_EQ(Row(run, "asked.txt", 13, 25, 29), kNamePrompt);
  EXPECT_EQ(Row(run, "after.txt", 13, 25, 29).find("best player"), std::string::npos);

  const std::string file = run.File("data/ZENDRILO.HIS");
  ASSERT_EQ(file.size(), kRecordAt + 34);
  EXPECT_EQ(file.substr(0, 68), before);
  // Bytes 68 to 305 are records 3 to 9, seven records that the game had to add to reach record 10.
  // They must be zero bytes.
  EXPECT_EQ(file.substr(68, kRecordAt - 68), std::string(kRecordAt - 68, '\0'));
  const int score = Completed().score + 500;
  EXPECT_EQ(run.StateInt("s.json", "Score"), score);
  // The time is the one the clock showed, to the nearest second.
  auto value = [&](const char* name) { return std::stod(JsonField(run, "s.json", name)); };
  // The expected time comes from the program's own state, because it depends on how long the
  // scripted clicks take. A difference of 12.6 gives 13.
  const int seconds = static_cast<int>(std::nearbyint(value("ShownTime") - value("StartTime")));
  EXPECT_GT(seconds, 0);
  EXPECT_EQ(file.substr(kRecordAt), Record(score, seconds, "Ann"));
}

// The time the seeded game above takes, as stored in its record.
int FinishedSeconds() {
  // The game is played once, and the tests that need its time share the result. They can rely on
  // it because they use the same seed, settings and script up to the end of the game.
  static const int seconds = [] {
    const auto run = RunScript(FinishGame() + "type T\nkey Enter\nwait 0.3\n", kArgs, WithTable(std::nullopt));
    const std::string file = run.File("data/ZENDRILO.HIS");
    // A file of another length has no complete record 10 at its end. The -1 makes the callers'
    // ASSERT_GT(t, 1) stop the test before the value is used.
    if (file.size() != kRecordAt + 34) return -1;
    // Bytes 2 and 3 hold the seconds, low byte first: 44 and 1 give 44 + 256 = 300. The casts to
    // unsigned char keep a byte above 127 from turning negative and spoiling the sum.
    return static_cast<unsigned char>(file[kRecordAt + 2]) | static_cast<unsigned char>(file[kRecordAt + 3]) << 8;
  }();
  return seconds;
}

// Runs the same game against seven kept records. A higher score wins, an equal score wins only
// with a shorter time, and a full tie leaves the old record in place.
TEST(BestPlayer, OnlyABetterResultThanTheOneKeptAsksAndReplacesIt) {
  const int score = Completed().score + 500;
  const int t = FinishedSeconds();
  // The case with the shorter time stores t - 1, which must stay above zero to count as a real
  // time rather than as one of the negative ones.
  ASSERT_GT(t, 1);
  struct Case {
    const char* what;
    std::string kept;
    bool asks;
  };
  const Case cases[] = {
      {"equal score, longer time kept", Record(score, t + 1, "Slow"), true},
      {"equal score, equal time kept", Record(score, t, "Tied"), false},
      {"equal score, shorter time kept", Record(score, t - 1, "Quick"), false},
      {"lower score kept", Record(score - 1, 1, "Less"), true},
      {"higher score kept", Record(score + 1, 5940, "More"), false},
      {"a negative time reads as empty", Record(score + 100, -1, "Broken"), true},
      {"a negative score reads as empty", Record(-7, 10, "Broken"), true},
  };
  std::optional<IndexedImage> unasked;
  std::vector<IndexedImage> afterNames;
  for (const Case& c : cases) {
    // Record 11 is filled as well, so that a write that runs past record 10 or lands one record
    // too far shows up in the comparison of the whole file.
    const std::string before = Table(30, {{kRecord, c.kept}, {11, Record(555, 55, "Other")}});
    const auto run =
        RunScript(FinishGame() + "type Zed\nkey Enter\nwait 0.3\nshot after.png\n", kArgs, WithTable(before));
    ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
    EXPECT_EQ(Row(run, "asked.txt", 13, 25, 29) == kNamePrompt, c.asks) << c.what;
    const std::string file = run.File("data/ZENDRILO.HIS");
    // When no name is asked for, the file must be the same byte for byte, even though the script
    // still types Zed and presses Enter.
    const std::string expected =
        c.asks ? Table(30, {{kRecord, Record(score, t, "Zed")}, {11, Record(555, 55, "Other")}}) : before;
    EXPECT_EQ(file, expected) << c.what;
    if (c.asks) {
      afterNames.push_back(run.Shot("after.png"));
    } else if (!unasked) {
      // The first run without a prompt serves as the reference picture. The cases hold both kinds,
      // so the reference and the pictures to compare with it come from the same loop.
      unasked = run.Shot("after.png");
    }
  }
  // The name entry puts back the block it covered: the board looks as in a game never asked.
  ASSERT_TRUE(unasked.has_value());
  for (const IndexedImage& shot : afterNames) {
    int differing = 0;
    // Both ends are included, so 309 by 125 pixels are compared. Keeping to this rectangle leaves
    // out the rest of the screen, where the running clock may differ between runs.
    for (int y = 170; y <= 294; ++y)
      for (int x = 166; x <= 474; ++x) differing += PixelAt(shot, x, y) != PixelAt(*unasked, x, y);
    EXPECT_EQ(differing, 0);
  }
}

// Ends the program at three moments after the last tile and expects the record each time. In the
// third case the name has not been asked for yet, so the record is stored with an empty name.
TEST(BestPlayer, AClosingGameStoresTheRecordUnderTheNameTypedSoFar) {
  const int score = Completed().score + 500;
  const int t = FinishedSeconds();
  ASSERT_GT(t, 1);
  struct Case {
    const char* what;
    std::string script;
    const char* name;
  } const cases[] = {
      {"SIGTERM during the name entry", FinishGame() + "type Ann\nwait 0.2\nsignal TERM\n", "Ann"},
      {"the close button during the name entry", FinishGame() + "type Bo\nwait 0.2\nclose\n", "Bo"},
      {"SIGHUP during \"You did it!\"", PlayWholeBoard() + "signal HUP\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gone within a virtual second, or the last line ends the run with status 1.
    const auto run = RunScript(c.script + "wait 1\nfail program\n", kArgs, WithTable(std::nullopt));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Row(run, "done.txt", 14, 26, 28), "        You did it!         ");
    // Table(10, ...) ends with record 10, so this also checks the file's length and that records 1
    // to 9 are zero bytes.
    EXPECT_EQ(run.File("data/ZENDRILO.HIS"), Table(kRecord, {{kRecord, Record(score, t, c.name)}}));
    // A finished game has nothing left to keep.
    EXPECT_FALSE(std::filesystem::exists(run.dir / "data/LASTGAME.LGM"));
  }
}

// A play-out whose last tile has two legal cells of different scores: the head of the game,
// the poorer cell and the better one, with the finished scores (the bonus included).
struct TwoEndings {
  std::vector<CellCode> head;
  CellCode poorer = 0, better = 0;
  int poorerScore = 0, betterScore = 0;
};

// Tries different play-outs of the one deal, replays each up to its last tile and scores the legal
// cells for that tile. The first play-out whose best and worst cells differ in score is returned.
TwoEndings FindTwoEndings() {
  const GameState dealt = DealLikeTheGame(kSeed, Settings());
  for (std::uint64_t s = 1; s < 400; ++s) {
    const Playout p = PlayOut(dealt, s);
    if (!p.completed) continue;
    // The replay works on a fresh copy, because PlaceAt changes the state and the next play-out
    // has to start from the untouched deal.
    GameState gs = dealt;
    TwoEndings e;
    int headScore = 0;
    e.head.assign(p.moves.begin(), p.moves.end() - 1);
    for (const CellCode cell : e.head) headScore += PlaceAt(gs, cell);
    // The starting values lie outside the scores expected, so the first legal cell sets both. With
    // no legal cell they stay at 1000 and -1, and the test high > low below turns the play-out
    // down.
    int low = 1000, high = -1;
    for (const CellCode cell : LegalCells(gs)) {
      // The result is dropped because LegalCells has already chosen the cell. The call is made for
      // the links it leaves in gs, which MoveScore reads on the next line, so the two must stay
      // together and in this order.
      LegalityTest(gs, CellColumn(cell), CellRow(cell));
      const int score = MoveScore(gs.Links);
      if (score < low) {
        low = score;
        e.poorer = cell;
      }
      if (score > high) {
        high = score;
        e.better = cell;
      }
    }
    // A single legal cell, or several with equal scores, gives high == low and the search goes on.
    // With 700 points for the head and cells worth 5 and 9, the finished scores are 1205 and 1209.
    if (high > low) {
      e.poorerScore = headScore + low + 500;
      e.betterScore = headScore + high + 500;
      return e;
    }
  }
  // ADD_FAILURE does not leave the function, so an empty result follows. The caller's check for an
  // empty head then ends the test.
  ADD_FAILURE() << "no play-out with two endings";
  return {};
}

TEST(BestPlayer, ABetterSolutionOfTheSameDealAsksAgain) {
  const TwoEndings e = FindTwoEndings();
  ASSERT_FALSE(e.head.empty());
  // The order of the script matters: the poorer ending is stored under Ann first, then Alt+Z comes
  // before the click that puts the same last tile on the better cell. The second prompt therefore
  // competes with Ann's record, not with an empty one.
  const auto run = RunScript(std::string(kStart) + ClickScript(1, e.head) + ClickScript(1, {e.poorer}) +
                                 "key Enter\nwait 0.3\ntype Ann\nkey Enter\nwait 0.3\nkey Alt+Z\nwait 0.3\n" +
                                 ClickScript(1, {e.better}) + "text better.txt\nkey Enter\nwait 0.3\ntext asked.txt\n" +
                                 "type Bea\nkey Enter\nwait 0.3\nstate s.json\n",
                             kArgs, WithTable(std::nullopt));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Row(run, "better.txt", 14, 26, 28), "      Better Solution.      ");
  EXPECT_EQ(Row(run, "asked.txt", 13, 25, 29), kNamePrompt);
  EXPECT_EQ(run.StateInt("s.json", "Score"), e.betterScore);
  const std::string file = run.File("data/ZENDRILO.HIS");
  ASSERT_EQ(file.size(), kRecordAt + 34);
  // Only the score and the name are compared. The two time bytes between them are passed over, as
  // the test works out no time for the second ending.
  EXPECT_EQ(file.substr(kRecordAt, 2), Le16(e.betterScore));
  // The name field is 30 bytes wide and filled up with spaces: 3 letters and 27 spaces.
  EXPECT_EQ(file.substr(kRecordAt + 4), "Bea" + std::string(27, ' '));
}

TEST(BestPlayer, CancellingTheNameStoresNothingAndAutoMoveNeverAsks) {
  const auto cancelled = RunScript(FinishGame() + "type Ann\nkey Esc\nwait 0.3\n", kArgs, WithTable(std::nullopt));
  ASSERT_EQ(cancelled.status, 0) << cancelled.err;
  EXPECT_EQ(Row(cancelled, "asked.txt", 13, 25, 29), kNamePrompt);
  // Reading the table created it; nothing was written.
  EXPECT_EQ(cancelled.File("data/ZENDRILO.HIS"), "");
  EXPECT_TRUE(std::filesystem::exists(cancelled.dir / "data/ZENDRILO.HIS"));

  // Auto Move places the last tile: "We did it!", and the table is never looked at.
  const Playout& p = Completed();
  // The last move is left out of the clicks, so that the program and not the player places the
  // final tile.
  std::vector<CellCode> head(p.moves.begin(), p.moves.end() - 1);
  const auto automatic =
      RunScript(std::string(kStart) + ClickScript(1, head) +
                    "key Alt+H\nwait 0.2\nkey t\nwait 3\ntext done.txt\nkey Enter\nwait 0.3\ntext asked.txt\n",
                kArgs, WithTable(std::nullopt));
  ASSERT_EQ(automatic.status, 0) << automatic.err;
  EXPECT_EQ(Row(automatic, "done.txt", 14, 26, 28), "         We did it!         ");
  EXPECT_NE(Row(automatic, "asked.txt", 13, 25, 29), kNamePrompt);
  // The missing file is the proof that the table was not opened, since the cancelled game above
  // shows that merely reading it creates one.
  EXPECT_FALSE(std::filesystem::exists(automatic.dir / "data/ZENDRILO.HIS"));
}

// Tests two limits in one game: the 30 characters of the name field and the longest time a record
// holds.
TEST(BestPlayer, AThirtyCharacterNameFillsTheFieldAndAGameOver99MinutesShows9900) {
  const std::string name = "Bartholomew Quincy Fitzgerald";  // 29
  const auto run = RunScript(
      FinishGame("wait 6000\n") + "type " + name + "Z!?\nkey Enter\nwait 0.3\n" + kHighScore + "text dialog.txt\n",
      kArgs, WithTable(std::nullopt));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string file = run.File("data/ZENDRILO.HIS");
  ASSERT_EQ(file.size(), kRecordAt + 34);
  // The wait of 6000 seconds is 100 minutes, yet 5940 is stored, which is 99 * 60. The 29 letters
  // and spaces of the name leave room for the Z, and the characters typed after it are dropped.
  EXPECT_EQ(file.substr(kRecordAt), Record(Completed().score + 500, 5940, name + "Z"));
  EXPECT_EQ(Row(run, "dialog.txt", 13, 25, 30), name + "Z");
  EXPECT_EQ(Row(run, "dialog.txt", 15, 25, 13), "Time  : 99:00");
}

// Rows 11 to 20 up to column 60: the dialog and the board around it.
std::string DialogArea(const RunResult& run, const std::string& dump) {
  std::string area;
  // The line breaks keep the rows apart, so text that moved from one row to the next can't compare
  // as equal.
  for (int row = 11; row <= 20; ++row) area += Row(run, dump, row, 1, 60) + "\n";
  return area;
}

// The dialog's buttons: Erase at row 18, column 25 and OK at column 49.
const char* kClickErase = "click 220 280\nwait 0.3\n";
const char* kClickOk = "click 410 280\nwait 0.3\n";

// A saved game of these settings with its last tile still to place: the file and that cell.
struct LastTileLeft {
  std::string file;
  CellCode last = 0;
};

// Searches deals and play-outs until one finishes the board, then replays all moves but the last
// and returns the game as file text. If none is found, the file text is empty, which the caller
// has to check.
LastTileLeft GameWithLastTileLeft(const Preferences& p) {
  for (std::uint64_t seed = 1; seed < 50; ++seed) {
    const GameState dealt = DealLikeTheGame(seed, p);
    for (std::uint64_t play = 1; play < 100; ++play) {
      const Playout out = PlayOut(dealt, play);
      if (!out.completed) continue;
      GameState gs = dealt;
      // Writing k + 1 < size() instead of k < size() - 1 avoids the wrap-around of an unsigned
      // zero minus one and stops just before the last move.
      for (std::size_t k = 0; k + 1 < out.moves.size(); ++k) PlaceAt(gs, out.moves[k]);
      return {FileLinesOf(gs, "30").Text(), out.moves.back()};
    }
  }
  return {};
}

TEST(BestPlayer, TwoCopiesOnOneDataDirectoryLoseNeitherRecord) {
  // Each copy finishes a game of its own settings at the same moment and stores its record in
  // the one table: square 4 patterns (record 1) and hex 4 patterns (record 4).
  struct Copy {
    const char* game;
    int grid, record;
    LastTileLeft left;
  } copies[] = {{"SQUARE", 0, 1, {}}, {"HEX", 1, 4, {}}};
  for (Copy& c : copies) {
    Preferences p;
    p.GridType = static_cast<std::int16_t>(c.grid);
    p.PatternCount = 4;
    c.left = GameWithLastTileLeft(p);
    ASSERT_FALSE(c.left.file.empty()) << c.game;
  }
  // The process number keeps test programs running at the same time out of each other's directory.
  const auto shared = std::filesystem::temp_directory_path() / ("zendrilo-two-copies-" + std::to_string(getpid()));
  int lost = 0;
  // Whether the two writes meet depends on timing, so a single try proves little. The test repeats
  // the race and counts the losses.
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Each try starts without a table, so that a name stored by an earlier try can't hide a loss
    // in this one.
    std::filesystem::remove_all(shared);
    std::filesystem::create_directories(shared);
    // Both saved games go into the shared directory before a thread starts. Each stream is a
    // temporary, closed at the end of its statement, so the files are complete when the programs
    // open them.
    for (const Copy& c : copies)
      std::ofstream(shared / (std::string(c.game) + ".LGM"), std::ios::binary) << c.left.file;
    RunResult runs[2];
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
      // The index is captured by value because the loop changes it while the threads run. The rest
      // is captured by reference, and each thread writes only its own element of runs.
      threads[i] = std::thread([&, i] {
        const Copy& c = copies[i];
        RunSetup setup;
        setup.withDataDir = false;
        runs[i] = RunScript(std::string(kStart) + OpenScript(c.game) + ClickScript(c.grid, {c.left.last}) +
                                "text done.txt\nkey Enter\nwait 0.3\ntype " + c.game + "\nkey Enter\nwait 0.3\n",
                            {"--seed", "5", "--data-dir", shared.string()}, setup);
      });
    }
    // Both threads must be joined before runs and the table are read. A thread object destroyed
    // while still joinable would end the whole test program.
    for (std::thread& t : threads) t.join();
    for (const RunResult& run : runs) {
      ASSERT_EQ(run.status, 0) << run.err;
      ASSERT_EQ(MessageShown(run, "done.txt"), "You did it!");
    }
    std::ifstream in(shared / "ZENDRILO.HIS", std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Copy& c : copies) {
      // The name starts 4 bytes into the record, after score and time: at 4 for record 1, and at 3
      // * 34 + 4 = 106 for record 4.
      const std::size_t at = static_cast<std::size_t>(c.record - 1) * 34 + 4;
      // The length is tested first, because substr throws when it starts beyond the end. A table
      // too short for the record counts as a loss, so one try can add two.
      if (table.size() < at + 30 || table.substr(at, std::strlen(c.game)) != c.game) ++lost;
    }
  }
  std::filesystem::remove_all(shared);
  EXPECT_EQ(lost, 0) << "records lost in " << kTries << " tries of two copies";
}

TEST(HighScoreDialog, ShowsTheRecordOfTheCurrentSettings) {
  struct Case {
    int grid, patterns, holes, record;
    const char* pat;
    const char* holesText;
    const char* gridText;
  };
  // Both cases fit holes * 6 + grid * 3 + patterns - 3, which gives 6 + 3 + 1 = 10 and 18 + 0 + 3
  // = 21.
  for (const Case& c : {Case{1, 4, 1, 10, "# of Pat.  :  4 ", "# of Holes :  1 ", "Grid  : Hex"},
                        Case{0, 6, 3, 21, "# of Pat.  :  6 ", "# of Holes :  3 ", "Grid  : Square"}}) {
    Preferences p;
    p.GridType = static_cast<std::int16_t>(c.grid);
    p.PatternCount = static_cast<std::int16_t>(c.patterns);
    p.HoleCount = static_cast<std::int16_t>(c.holes);
    // WithTable is tied to Settings(), so the setup is built by hand here to give each case its
    // own preferences.
    RunSetup setup;
    // The neighbouring records hold other results, which must not be shown.
    setup.files = {{"data/ZENDRILO.PRF", PreferencesLine(p)},
                   {"data/ZENDRILO.HIS", Table(30, {{c.record - 1, Record(111, 11, "Before")},
                                                    {c.record, Record(812, 301, "Mo")},
                                                    {c.record + 1, Record(999, 99, "After")}})}};
    const auto run = RunScript(std::string(kStart) + kHighScore + "text d.txt\n", kArgs, setup);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Row(run, "d.txt", 13, 25, 30), "Mo" + std::string(28, ' ')) << c.record;
    EXPECT_EQ(Row(run, "d.txt", 14, 25, 12), "Score :  812") << c.record;
    // 301 seconds are 5 * 60 + 1, and both parts are shown with two digits.
    EXPECT_EQ(Row(run, "d.txt", 15, 25, 13), "Time  : 05:01") << c.record;
    EXPECT_EQ(Row(run, "d.txt", 14, 41, 16), c.pat) << c.record;
    EXPECT_EQ(Row(run, "d.txt", 15, 41, 16), c.holesText) << c.record;
    // The text is filled up to 14 columns, so leftovers behind the shorter word would be noticed:
    // "Grid  : Hex" has 11 characters and gets 3 spaces, while the square one needs none.
    EXPECT_EQ(Row(run, "d.txt", 16, 25, 14), std::string(c.gridText) + std::string(14 - std::strlen(c.gridText), ' '))
        << c.record;
    // " Erase " and "  OK   " with their hot letters underlined.
    EXPECT_EQ(Row(run, "d.txt", 18, 27, 4), "rase") << c.record;
    EXPECT_EQ(Row(run, "d.txt", 18, 52, 1), "K") << c.record;
  }
}

TEST(HighScoreDialog, ClosingKeysAndTheOkButtonChangeNothingAndOtherInputIsIgnored) {
  const std::string table = Table(12, {{kRecord, Record(812, 301, "Mo")}, {3, Record(640, 200, "Three")}});
  std::string script = std::string(kStart) + "text before.txt\n";
  const char* closers[] = {"key Enter\n", "key Esc\n", "key Ctrl+C\n", "key o\n", "key Alt+O\n", kClickOk};
  for (int i = 0; i < 6; ++i) {
    // Each way of closing gets its own numbered dump. All six run in one game, so a dialog that
    // failed to close would also disturb the steps after it.
    script += std::string(kHighScore) + closers[i] + "wait 0.3\ntext closed" + std::to_string(i) + ".txt\n";
  }
  // A key that means nothing and a click beside the buttons leave the dialog open.
  script += std::string(kHighScore) +
            "text open.txt\nkey z\nwait 0.2\nclick 300 220\nwait 0.2\nclick 260 280\nwait 0.2\n" +
            "text still.txt\nkey Esc\nwait 0.3\n";
  const auto run = RunScript(script, kArgs, WithTable(table));
  ASSERT_EQ(run.status, 0) << run.err;
  // The board is back as it was (the clock beside it goes on).
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(DialogArea(run, "closed" + std::to_string(i) + ".txt"), DialogArea(run, "before.txt")) << closers[i];
  }
  // Here the whole dumps are compared, not just the dialog's area, so the text around the dialog
  // must stand still too while it is open.
  EXPECT_EQ(run.File("still.txt"), run.File("open.txt"));
  EXPECT_EQ(Row(run, "still.txt", 14, 25, 12), "Score :  812");
  EXPECT_EQ(run.File("data/ZENDRILO.HIS"), table);
}

// Compares the two ways to erase, each starting from the same table of 12 records: the click
// touches only record 10, while the key also removes record 3.
TEST(HighScoreDialog, EraseClearsTheRecordShownAndTheKeyEClearsAllThirty) {
  const std::string table = Table(12, {{kRecord, Record(812, 301, "Mo")}, {3, Record(640, 200, "Three")}});
  const auto clicked =
      RunScript(std::string(kStart) + kHighScore + kClickErase + "text back.txt\n" + kHighScore + "text again.txt\n",
                kArgs, WithTable(table));
  ASSERT_EQ(clicked.status, 0) << clicked.err;
  EXPECT_EQ(clicked.File("data/ZENDRILO.HIS"),
            Table(12, {{kRecord, Record(0, 0, "")}, {3, Record(640, 200, "Three")}}));
  EXPECT_EQ(Row(clicked, "again.txt", 14, 26, 28), "   No score was recorded.   ");

  std::string empty30;
  // The expected file has 30 records although the table began with 12, so erasing everything also
  // brings the file to its full 1020 bytes.
  for (int n = 0; n < 30; ++n) empty30 += Record(0, 0, "");
  for (const char* key : {"key E\n", "key e\n", "key Alt+E\n"}) {
    const auto run = RunScript(std::string(kStart) + kHighScore + key + "wait 0.3\n" + kHighScore + "text again.txt\n",
                               kArgs, WithTable(table));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.File("data/ZENDRILO.HIS"), empty30) << key;
    EXPECT_EQ(Row(run, "again.txt", 14, 26, 28), "   No score was recorded.   ") << key;
  }
}

TEST(HighScoreDialog, NoRecordSaysSoAndLeavesAnEmptyFileBehind) {
  const auto run = RunScript(std::string(kStart) + kHighScore + "text box.txt\nkey Enter\nwait 0.3\n", kArgs,
                             WithTable(std::nullopt));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Row(run, "box.txt", 14, 26, 28), "   No score was recorded.   ");
  // This must be fatal, because file_size throws if the path is missing or is a directory.
  ASSERT_TRUE(std::filesystem::is_regular_file(run.dir / "data/ZENDRILO.HIS"));
  EXPECT_EQ(std::filesystem::file_size(run.dir / "data/ZENDRILO.HIS"), 0u);
}

TEST(HighScoreDialog, AnUnreadableTableSaysSoAndAFailedWriteOnlyRingsTheBell) {
  // A directory where the table should be: it can't be read, and it can't be replaced.
  RunSetup setup = WithTable(std::nullopt);
  // The file inside turns ZENDRILO.HIS into a directory that is not empty, so removing it as an
  // empty directory fails as well.
  setup.files.push_back({"data/ZENDRILO.HIS/keep", "x"});
  // The failed read is reported first, and Enter then leads to the message for an empty record.
  // The second dump checks that the error does not end the dialog early.
  const auto shown = RunScript(std::string(kStart) + kHighScore +
                                   "text first.txt\nkey Enter\nwait 0.3\ntext second.txt\n" + "key Enter\nwait 0.3\n",
                               kArgs, setup);
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(Row(shown, "first.txt", 14, 26, 28), "   Can't load high score.   ");
  EXPECT_EQ(Row(shown, "second.txt", 14, 26, 28), "   No score was recorded.   ");

  // After the game the read fails, so the result counts as a new best; its write fails too.
  const auto finished = RunScript(FinishGame() + "text loaded.txt\nkey Enter\nwait 0.3\ntext asked2.txt\ntype Ann\n" +
                                      "key Enter\nwait 0.3\ntext after.txt\n",
                                  {"--seed", "11", "--audio-log", "audio.txt"}, setup);
  ASSERT_EQ(finished.status, 0) << finished.err;
  // The load error takes the place where the name prompt stands in other tests, so the prompt is
  // expected one Enter later, in asked2.txt.
  EXPECT_EQ(Row(finished, "asked.txt", 14, 26, 28), "   Can't load high score.   ");
  EXPECT_EQ(Row(finished, "asked2.txt", 13, 25, 29), kNamePrompt);
  // Comparing the whole log asks for exactly one bell: the failed read must stay silent and the
  // failed write must ring once.
  EXPECT_EQ(finished.File("audio.txt"), "bell\n");
  EXPECT_EQ(Row(finished, "after.txt", 14, 26, 28).find("Can't"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(finished.dir / "data/ZENDRILO.HIS"));
}

// Makes the write fail partway through its size instead of at opening, and checks that the old
// table survives it byte for byte.
TEST(HighScoreDialog, AFailedEraseOrWriteOnlyRingsTheBellAndLeavesTheTableWhole) {
  // The erase writes 1,020 bytes; a write of one record rewrites the whole table too.
  struct Case {
    const char* what;
    std::string table;
    const char* input;
  };
  const Case cases[] = {
      {"the key E", Table(10, {{kRecord, Record(812, 301, "Mo")}, {3, Record(640, 200, "Three")}}), "key E\n"},
      {"a click on Erase", Table(30, {{kRecord, Record(812, 301, "Mo")}, {30, Record(640, 200, "Last")}}), kClickErase},
  };
  for (const Case& c : cases) {
    RunSetup setup = WithTable(c.table);
    // The limit lies just below the 30 * 34 = 1020 bytes of a full table. Both tables are erased
    // into that size, although the first starts with only 340 bytes.
    setup.fileSizeLimit = 1000;
    const auto run = RunScript(std::string(kStart) + kHighScore + c.input + "wait 0.3\n",
                               {"--seed", "11", "--audio-log", "audio.txt"}, setup);
    ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
    EXPECT_EQ(run.File("audio.txt"), "bell\n") << c.what;
    EXPECT_EQ(run.File("data/ZENDRILO.HIS"), c.table) << c.what;
    // The complete list is compared, so a half-written file left under another name fails the
    // test. The lock file is expected to remain.
    EXPECT_EQ(FilesIn(run.dir / "data"), (std::vector<std::string>{"ZENDRILO.HIS", "ZENDRILO.LCK", "ZENDRILO.PRF"}))
        << c.what << ": no temporary file left";
  }
}

}  // namespace
}  // namespace zen::e2e
