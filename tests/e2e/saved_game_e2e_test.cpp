// Saving and opening games as a player does it: the bytes of the file, the names it gets,
// the move history kept through a save, and files that must never reach the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include <unistd.h>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"
#include "rules/board.h"
#include "rules/deal.h"
#include "rules/placement.h"

namespace zen::e2e {
namespace {

// Settings not passed here keep their defaults. The fields are 16 bits wide, hence the casts; pass
// askSave 0 when a script opens a file over a changed game, or the question gets in the way.
Preferences Prefs(int pattern, int holes, int grid, int askSave = 1) {
  Preferences p;
  p.PatternCount = static_cast<std::int16_t>(pattern);
  p.HoleCount = static_cast<std::int16_t>(holes);
  p.GridType = static_cast<std::int16_t>(grid);
  p.AskSaveChange = static_cast<std::int16_t>(askSave);
  return p;
}

// A number as the file writes it, and a line of them in 14-character zones.
std::string Num(int v) {
  // The first character is the place of the sign, so 8 becomes " 8 " and -3 becomes "-3 ". The
  // blank at the end belongs to the number too.
  std::string text(1, v < 0 ? '-' : ' ');
  text += std::to_string(v < 0 ? -v : v);
  text += ' ';
  return text;
}
// Blanks are added before every field but the first until the length is a multiple of 14. Num(1)
// and Num(10) thus give " 1 ", eleven blanks and " 10 ". The last field gets no padding, so a line
// has no blanks beyond the one that ends its number.
std::string Zoned(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    while (i > 0 && line.size() % 14 != 0) line += ' ';
    line += fields[i];
  }
  return line + "\r\n";
}

// Checks the smallest file of a square game, with no moves and no holes, against literal text. The
// other tests build their expected lines with Zoned, so this one also guards the layout
// independently of that helper.
TEST(SavedGame, AFreshSquareGameSavedAtOnce) {
  const Preferences square = Prefs(4, 0, 0);
  const auto run =
      RunScript(kBegin + SaveAsScript("fresh") + "state s.json\n", {"--seed", "4"}, WithPreferences(square));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = run.File("data/FRESH.LGM");
  const auto lines = CrLfLines(bytes);
  // Two heading lines and 80 tiles; moves and holes would add a line each.
  ASSERT_EQ(lines.size(), 82u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // The fields are grid type, RedoLimit, NextIndex, pattern count and hole count. RedoLimit is 0
  // before the first move, although NextIndex already stands at 5 behind the four start tiles.
  EXPECT_EQ(lines[0], " 0 " + std::string(11, ' ') + " 0 " + std::string(11, ' ') + " 5 " + std::string(11, ' ') +
                          " 4 " + std::string(11, ' ') + " 0 ");
  // The time played so far, then the score in zone 2.
  EXPECT_TRUE(std::regex_match(lines[1].substr(0, 14), std::regex(" [0-9]*\\.?[0-9]+ +"))) << lines[1];
  // stod skips the blank in the place of the sign and stops at the padding, so the whole zone can
  // be passed to it.
  const double elapsed = std::stod(lines[1].substr(0, 14));
  EXPECT_GT(elapsed, 0.0);
  // The clock had just started, so a larger value would mean that the time is counted from
  // somewhere else or in another unit.
  EXPECT_LT(elapsed, 2.0);
  EXPECT_EQ(lines[1].substr(14), " 0 ");
  const GameState dealt = DealLikeTheGame(4, square);
  // Tiles count from 1 and follow two heading lines, so tile 1 is at index 2 and tile 80 at index
  // 81.
  for (int i = 1; i <= 80; ++i) EXPECT_EQ(lines[1 + i], Num(dealt.Deal[i])) << i;
  // The field is compared as JSON text, so the quotes are part of the expected value.
  EXPECT_EQ(JsonField(run, "s.json", "GameFileName"), "\"FRESH.LGM\"");
  EXPECT_EQ(run.StateInt("s.json", "Changed"), 0);
}

// A completed square game with two holes, played out by the rules library.
GameState CompletedGame() {
  // Tries up to 199 ways of playing for each of 49 deals and takes the first that completes. Seeds
  // are fixed, so every run finds the same game.
  const Preferences p = Prefs(4, 2, 0);
  for (std::uint64_t seed = 1; seed < 50; ++seed) {
    GameState gs = DealLikeTheGame(seed, p);
    for (std::uint64_t play = 1; play < 200; ++play) {
      const Playout out = PlayOut(gs, play);
      if (!out.completed) continue;
      // PlayOut has only listed the moves; gs is still the untouched deal, and the moves have to
      // be placed in their order for links and score to come out right.
      for (CellCode cell : out.moves) PlaceAt(gs, cell);
      // The 500 points for completing the game come on top of the scores of the moves and are not
      // added by PlaceAt. The file must carry them, as the opened game is expected to show this
      // same score.
      gs.Score = static_cast<std::int16_t>(gs.Score + 500);
      return gs;
    }
  }
  // This records a failure without leaving the function, so the caller has to check what it gets
  // before using it.
  ADD_FAILURE() << "no completed game found";
  return {};
}

TEST(SavedGame, MovesHolesAndTheElapsedTimeInTheirLayout) {
  const GameState done = CompletedGame();
  // All 80 tiles are placed, so the next index lies one past the deal. This also stops the test
  // when no completed game was found.
  ASSERT_EQ(done.NextIndex, 81);
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {{".5", " .5 "}, {"100.25", " 100.25 "}, {"12345678", " 1.234568E+07 "}, {"0", " 0 "}};
  for (const Case& c : cases) {
    RunSetup setup;
    setup.files = {{"data/DONE.LGM", FileLinesOf(done, c.in).Text()}};
    // A completed game's clock stands, so saving it again writes the time it was opened with.
    const auto run = RunScript(kBegin + OpenScript("done") + "state s.json\n" + kSaveScript, {"--seed", "2"}, setup);
    ASSERT_EQ(run.status, 0) << run.err;
    // The file has no field for GameOver or Solved, so both have to be worked out from the moves
    // when the game is opened.
    EXPECT_EQ(run.StateInt("s.json", "GameOver"), 1) << c.in;
    EXPECT_EQ(run.StateInt("s.json", "Solved"), 1) << c.in;
    EXPECT_EQ(run.StateInt("s.json", "NextIndex"), 81) << c.in;
    EXPECT_EQ(run.StateInt("s.json", "Score"), done.Score) << c.in;

    // The header says grid 0, RedoLimit 80, NextIndex 81, 4 patterns and 2 holes. The expected
    // text is built from the rules library's game and not from the file that was opened.
    std::string expected = Zoned({Num(0), Num(80), Num(81), Num(4), Num(2)}) + Zoned({c.out, Num(done.Score)});
    for (int i = 1; i <= 80; ++i) expected += Zoned({Num(done.Deal[i])});
    // Tiles 1 to 4 are the start tiles and have no line here; the history begins with tile 5, one
    // line for a cell and its link count.
    for (int i = 5; i <= 80; ++i) expected += Zoned({Num(done.MoveCell[i]), Num(done.MoveLinks[i])});
    for (int k = 1; k <= 2; ++k) expected += Zoned({Num(done.HoleCell[k])});
    // Compares whole files, so a missing blank, a wrong line end or anything after the last hole
    // fails as well.
    EXPECT_EQ(run.File("data/DONE.LGM"), expected) << c.in;
  }
}

// The first run plays four moves, takes two back and saves; the second opens that file and redoes
// both. The states on either side of the save must agree, and the redone game must equal the one
// before anything was taken back.
TEST(SavedGame, MovesTakenBackAreSavedLoadedAndRedone) {
  const GameState gs = DealLikeTheGame(11, Preferences{});
  const Playout p = PlayOut(gs, 5);
  ASSERT_GE(p.moves.size(), 4u);
  const std::vector<CellCode> four(p.moves.begin(), p.moves.begin() + 4);
  const auto first =
      RunScript(kBegin + ClickScript(1, four) + "state played.json\n" + "key Alt+Z\nwait 0.3\nkey Alt+Z\nwait 0.3\n" +
                    SaveAsScript("back") + "state saved.json\n",
                {"--seed", "11"});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string file = first.File("data/BACK.LGM");
  const auto lines = CrLfLines(file);
  // All four moves are written, also the two that are no longer on the board.
  ASSERT_EQ(lines.size(), 2u + 72u + 4u);
  // RedoLimit is 10, six start tiles and four moves, while NextIndex is 9 because only two moves
  // still stand. The cut removes the line end that Zoned adds and CrLfLines has taken off.
  EXPECT_EQ(lines[0], Zoned({Num(1), Num(10), Num(9), Num(6), Num(0)}).substr(0, lines[0].size()));
  // The moves follow two heading lines and 72 tiles, so they begin at index 74. Finding the number
  // at position 0 means that the zone starts with it.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(lines[74 + k].substr(0, 14).find(Num(four[k])), 0u) << k;

  RunSetup setup;
  setup.files = {{"data/BACK.LGM", file}};
  // Another seed gives this run a different deal, so agreement with the first run can come only
  // from the file.
  const auto second = RunScript(kBegin + OpenScript("back") + "state opened.json\n" +
                                    "key Alt+R\nwait 0.3\nkey Alt+R\nwait 0.3\nstate redone.json\n",
                                {"--seed", "99"}, setup);
  ASSERT_EQ(second.status, 0) << second.err;
  for (const char* name : {"Board", "Deal", "NextIndex", "RedoLimit", "MoveCell", "MoveLinks", "Score"})
    EXPECT_EQ(JsonField(second, "opened.json", name), JsonField(first, "saved.json", name)) << name;
  EXPECT_EQ(JsonField(second, "opened.json", "GameFileName"), "\"BACK.LGM\"");
  // Redo has only the recorded cells to go by, so this fails if the history was lost or its order
  // changed, even when the opened board looked right.
  for (const char* name : {"Board", "NextIndex", "Score"})
    EXPECT_EQ(JsonField(second, "redone.json", name), JsonField(first, "played.json", name)) << name;
}

TEST(SavedGame, AGameOfEverySettingSavedAfterMovesOpensAsTheSameGame) {
  // Both grids, 4, 5 and 6 patterns, 0 to 4 holes; hex with 5 patterns has its fifth start
  // tile on 75 and 65 free.
  const int settings[][3] = {{0, 4, 3}, {0, 5, 0}, {0, 6, 4}, {1, 4, 1}, {1, 5, 2}, {1, 6, 0}};
  // The preferences of the first run, the deal computed here and the clicks all have to use the
  // same three settings, or the clicks would miss legal cells.
  for (const auto& [grid, patterns, holes] : settings) {
    const std::string what = std::to_string(grid) + "/" + std::to_string(patterns) + "/" + std::to_string(holes);
    const Preferences p = Prefs(patterns, holes, grid, 0);
    const Playout out = PlayOut(DealLikeTheGame(7, p), 2);
    ASSERT_GE(out.moves.size(), 5u) << what;
    const std::vector<CellCode> five(out.moves.begin(), out.moves.begin() + 5);
    // Five moves, the last taken back: it stays in the history for redo.
    const auto first = RunScript(
        kBegin + ClickScript(grid, five) + "key Alt+Z\nwait 0.3\n" + SaveAsScript("every") + "state saved.json\n",
        {"--seed", "7"}, WithPreferences(p));
    ASSERT_EQ(first.status, 0) << what << first.err;
    // The second run starts with six patterns, no holes and the hexagonal grid, which matches none
    // of the settings in full. GridType, PatternCount and HoleCount must therefore come from the
    // file and not from the preferences.
    RunSetup setup = WithPreferences(Prefs(6, 0, 1, 0));
    setup.files.push_back({"data/EVERY.LGM", first.File("data/EVERY.LGM")});
    const auto second = RunScript(kBegin + OpenScript("every") + "state opened.json\n", {"--seed", "8"}, setup);
    ASSERT_EQ(second.status, 0) << what << second.err;
    // Start tiles take the first indices, so with four patterns the five moves fill 5 to 9 and
    // RedoLimit is 9. A loader that dropped the move taken back would give 8.
    EXPECT_EQ(second.StateInt("opened.json", "RedoLimit"), patterns + 5) << what;
    for (const char* name : {"GridType", "PatternCount", "HoleCount", "Board", "Deal", "NextIndex", "RedoLimit",
                             "MoveCell", "MoveLinks", "Score", "StartCell", "HoleCell"})
      EXPECT_EQ(JsonField(second, "opened.json", name), JsonField(first, "saved.json", name)) << what << " " << name;
  }
}

// The preference says that marks are on, but the player switches them off before opening the file.
// The opened game has to follow the preference, not the state left by the game before it.
TEST(SavedGame, AnOpenedGameStartsWithTheMarksWhenShowAllMovesIsOn) {
  const auto first = RunScript(kBegin + SaveAsScript("marks"), {"--seed", "11"});
  ASSERT_EQ(first.status, 0) << first.err;
  Preferences on;
  on.ShowAllMoves = 1;
  RunSetup setup = WithPreferences(on);
  setup.files.push_back({"data/MARKS.LGM", first.File("data/MARKS.LGM")});
  const auto run = RunScript(
      kBegin + "key Alt+H\nwait 0.2\nkey a\nwait 0.3\nstate off.json\n" + OpenScript("marks") + "state s.json\n",
      {"--seed", "12"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  // Proves that the key really switched the marks off; otherwise the 2 after opening might just be
  // left over.
  EXPECT_EQ(run.StateInt("off.json", "ShowAllState"), 0);
  EXPECT_EQ(run.StateInt("s.json", "ShowAllState"), 2);
  EXPECT_GT(run.StateInt("s.json", "PossibleCount"), 0);
  // At least one cell must carry a mark, so the state and the count alone are not enough.
  EXPECT_NE(JsonField(run, "s.json", "Marks").find('2'), std::string::npos);
}

TEST(SavedGame, SavingTwiceChangesOnlyTheTime) {
  // The pause between the saves moves the clock on, which makes the time in the two files differ.
  const auto run =
      RunScript(kBegin + OneMoveScript(11) + SaveAsScript("one") + "wait 2\n" + SaveAsScript("two") + "state s.json\n",
                {"--seed", "11"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto one = CrLfLines(run.File("data/ONE.LGM"));
  const auto two = CrLfLines(run.File("data/TWO.LGM"));
  ASSERT_EQ(one.size(), two.size());
  ASSERT_GT(one.size(), 2u);
  for (std::size_t i = 0; i < one.size(); ++i) {
    if (i != 1) {
      EXPECT_EQ(one[i], two[i]) << i;
    }
  }
  EXPECT_NE(one[1], two[1]);
  // Save As moves the game to the new name, so a later plain Save would write TWO.LGM.
  EXPECT_EQ(JsonField(run, "s.json", "GameFileName"), "\"TWO.LGM\"");
}

TEST(SavedGame, SaveAsksOnlyForAGameWithoutANameAndCancellingWritesNothing) {
  const GameState gs = DealLikeTheGame(11, Preferences{});
  const Playout p = PlayOut(gs, 5);
  // Both moves come from one play of the same deal, so the second is legal only after the first
  // and the scripts have to use them in this order.
  const std::string move1 = ClickScript(1, {p.moves[0]}), move2 = ClickScript(1, {p.moves[1]});
  // No name yet: Save asks; the question cancelled writes nothing and the game stays changed.
  const auto cancelled =
      RunScript(kBegin + move1 + kSaveScript + "text asked.txt\ntype abc\nkey Esc\nwait 0.3\n" + "state s.json\n",
                {"--seed", "11"});
  ASSERT_EQ(cancelled.status, 0) << cancelled.err;
  EXPECT_EQ(Cells(cancelled.TextLines("asked.txt")[12], 25, 13), "Save game as:");
  EXPECT_EQ(FilesIn(cancelled.dir / "data"), std::vector<std::string>{});
  EXPECT_EQ(cancelled.StateInt("s.json", "Changed"), 1);
  EXPECT_EQ(JsonField(cancelled, "s.json", "GameFileName"), "\"\"");
  // Named: Save writes at once (the next line is no name entry); Save As asks again.
  const auto named = RunScript(kBegin + move1 + SaveAsScript("first") + move2 + kSaveScript + "state saved.json\n" +
                                   kSaveAsMenu + "text asked.txt\ntype second\nkey Enter\nwait 0.3\nstate s.json\n",
                               {"--seed", "11"});
  ASSERT_EQ(named.status, 0) << named.err;
  // The state is written right after Save with no name typed, so Changed would still be 1 if an
  // entry were open.
  EXPECT_EQ(named.StateInt("saved.json", "Changed"), 0);
  EXPECT_EQ(CrLfLines(named.File("data/FIRST.LGM"))[0].substr(14, 4), " 8  ");  // both moves
  EXPECT_EQ(Cells(named.TextLines("asked.txt")[12], 25, 13), "Save game as:");
  // Save As leaves the first file in place and adds the second.
  EXPECT_EQ(FilesIn(named.dir / "data"), (std::vector<std::string>{"FIRST.LGM", "SECOND.LGM"}));
  EXPECT_EQ(JsonField(named, "s.json", "GameFileName"), "\"SECOND.LGM\"");
}

TEST(SavedGame, TheNameEntryTakesThirtyCharactersAndBackspace) {
  const auto run =
      RunScript(kBegin + kSaveAsMenu + "type abcdefghijklmnopqrstuvwxyz0123456789\nwait 0.2\ntext full.txt\n" +
                    "key Backspace\nkey Backspace\nwait 0.2\ntext less.txt\nkey Enter\nwait 0.3\n" + "state s.json\n",
                {"--seed", "11"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Of the 36 characters typed, the 26 letters and 0 to 3 fill the thirty places, and the cursor
  // stands in the 31st cell.
  EXPECT_EQ(Cells(run.TextLines("full.txt")[14], 25, 31), "abcdefghijklmnopqrstuvwxyz0123_");
  // Two characters fewer move the cursor back by two, and the cells it leaves must be blanked,
  // hence the two spaces at the end.
  EXPECT_EQ(Cells(run.TextLines("less.txt")[14], 25, 31), "abcdefghijklmnopqrstuvwxyz01_  ");
  // The entry takes more than a file name can hold; the name is cut to eight characters when it is
  // used.
  EXPECT_EQ(JsonField(run, "s.json", "GameFileName"), "\"ABCDEFGH.LGM\"");
}

// Ctrl+C confirms like Enter, while Alt+C cancels, and the plain letters o and c are text. An
// empty entry has to stay open through every way of confirming: the "z" typed afterwards must
// still land in it and give Z.LGM.
TEST(SavedGame, TheNameEntryIsConfirmedAndCancelledByItsKeysAndButtons) {
  const std::string play = OneMoveScript(11);
  const std::string ok = "click 400 262\nwait 0.2\n", cancel = "click 220 262\nwait 0.2\n";
  struct Case {
    const char* name;
    std::string entry;
    const char* file;  // empty: nothing written
  } cases[] = {
      {"Alt+O", "type ab\nkey Alt+O\n", "AB.LGM"},
      {"Ctrl+C", "type ab\nkey Ctrl+C\n", "AB.LGM"},
      {"a click on OK", "type ab\n" + ok, "AB.LGM"},
      {"plain O and C are typed", "type oc\nkey Enter\n", "OC.LGM"},
      {"an empty entry can't be confirmed", "key Enter\nkey Ctrl+C\nkey Alt+O\nwait 0.2\n" + ok + "type z\nkey Enter\n",
       "Z.LGM"},
      {"clicks beside the buttons",
       "type q\nclick 300 200\nwait 0.2\nclick 10 10\nwait 0.2\nclick 320 262\nwait 0.2\n" + std::string("key Enter\n"),
       "Q.LGM"},
      {"Alt+C", "type ab\nkey Alt+C\n", ""},
      {"a click on Cancel", "type ab\n" + cancel, ""},
  };
  for (const Case& c : cases) {
    // The move comes first so that the game is changed; a cancelled entry then has to leave
    // Changed at 1, and a confirmed one sets it to 0.
    const auto run = RunScript(
        kBegin + play + "shot before.png\n" + kSaveAsMenu + c.entry + "wait 0.3\nshot after.png\n" + "state s.json\n",
        {"--seed", "11"});
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    const std::string file = c.file;
    EXPECT_EQ(FilesIn(run.dir / "data"), file.empty() ? std::vector<std::string>{} : std::vector<std::string>{file})
        << c.name;
    EXPECT_EQ(run.StateInt("s.json", "Changed"), file.empty() ? 1 : 0) << c.name;
    // The block under the entry is put back: the game screen is as it was, the clock aside.
    EXPECT_EQ(PixelsChangedOutsideClock(run.Shot("before.png"), run.Shot("after.png")), 0) << c.name;
  }
}

// A name is cut at its first dot and after eight characters, loses the blanks around it and is put
// in capitals. Names with separators, wildcards or a tab, or with nothing before the dot, are
// refused and not repaired.
TEST(SavedGame, TypedNamesBecomeDosNamesInTheDataDirectory) {
  struct Case {
    const char* typed;
    const char* file;  // empty: refused with "Can't save."
  } cases[] = {
      {"my.game.txt", "MY.LGM"},
      {"verylongname", "VERYLONG.LGM"},
      {"Mixed", "MIXED.LGM"},
      {"ab ", "AB.LGM"},
      {"  a", "A.LGM"},
      {"a\tb", ""},
      {"a*b", ""},
      {"../up", ""},
      {"a/b", ""},
      {".hidden", ""},
      {"x:y", ""},
  };
  for (const Case& c : cases) {
    // The text is taken before Enter, while a failure message would still be on the screen; Enter
    // then clears it so that the script can go on.
    const auto run =
        RunScript(kBegin + SaveAsScript(c.typed) + "text t.txt\nkey Enter\nwait 0.3\nstate s.json\n", {"--seed", "3"});
    ASSERT_EQ(run.status, 0) << c.typed << run.err;
    const std::string file = c.file;
    if (!file.empty()) {
      EXPECT_EQ(FilesIn(run.dir / "data"), std::vector<std::string>{file}) << c.typed;
      EXPECT_EQ(JsonField(run, "s.json", "GameFileName"), "\"" + file + "\"") << c.typed;
      EXPECT_NE(MessageShown(run, "t.txt"), "Can't save.") << c.typed;
    } else {
      EXPECT_EQ(MessageShown(run, "t.txt"), "Can't save.") << c.typed;
      EXPECT_EQ(FilesIn(run.dir / "data"), std::vector<std::string>{}) << c.typed;
      // Looks outside the data directory too: "../up" would leave its file here. The other names
      // are the files that the run itself makes.
      EXPECT_EQ(FilesIn(run.dir),
                (std::vector<std::string>{"data", "s.json", "script.txt", "stderr.txt", "stdout.txt", "t.txt"}))
          << c.typed;
    }
  }
}

// A field replaced whole (moved in, not copied over the old text): assigning a literal to
// the field makes GCC 12 report a false overlap in the Release build, where warnings are errors.
void Put(std::string& field, std::string value) { field = std::move(value); }

// A square game with two holes and six moves, the last two taken back: every fault of a
// file is made in a copy of it.
GameFileLines GoodFile(GameState& gs) {
  // Deal, play and settings are fixed, so the line numbers used by the faults stay valid. The
  // caller gets the game as well, to look up its cells.
  gs = DealLikeTheGame(21, Prefs(4, 2, 0));
  const Playout p = PlayOut(gs, 3);
  // EXPECT is used because the fatal ASSERT forms can't be used in a function that returns a
  // value.
  EXPECT_GE(p.moves.size(), 6u);
  for (int k = 0; k < 6; ++k) PlaceAt(gs, p.moves[k]);
  for (int k = 0; k < 2; ++k) {
    // Takes a move back by hand. NextIndex points behind the last tile placed, so it is lowered
    // first and then names the move to undo. MoveCell, MoveLinks and RedoLimit stay as they are,
    // which keeps the move in the history: after both rounds NextIndex is 9 and RedoLimit 10.
    gs.NextIndex = static_cast<std::int16_t>(gs.NextIndex - 1);
    gs.Board[CellColumn(gs.MoveCell[gs.NextIndex])][CellRow(gs.MoveCell[gs.NextIndex])] = 0;
    gs.Score = static_cast<std::int16_t>(gs.Score - MoveScore(gs.MoveLinks[gs.NextIndex]));
  }
  return FileLinesOf(gs, "12.5");
}

// An empty cell of the board, no start cell or hole, where move `index` of the file is illegal.
std::string IllegalCellFor(GameState gs, int index) {
  // Works on a copy of the game and brings the board to the moment before move `index`. First
  // every tile from that move on is lifted.
  for (int i = index; i <= gs.RedoLimit; ++i) gs.Board[CellColumn(gs.MoveCell[i])][CellRow(gs.MoveCell[i])] = 0;
  // Moves already taken back but earlier than `index` have to lie on the board. With NextIndex 9
  // and index 10, tile 9 is put down; with index 6 nothing is.
  for (int i = gs.NextIndex; i < index; ++i) gs.Board[CellColumn(gs.MoveCell[i])][CellRow(gs.MoveCell[i])] = gs.Deal[i];
  gs.NextIndex = static_cast<std::int16_t>(index);
  for (int c = 1; c <= ColumnCount(gs); ++c)
    for (int r = 1; r <= RowCount(gs, c); ++r) {
      bool used = gs.Board[c][r] != 0;
      // Cells of later moves are empty at this point but are passed over too. Using one would put
      // two moves on one cell, and the file would be refused for that and not for the illegal
      // move.
      for (int i = index; i <= gs.RedoLimit; ++i) used = used || gs.MoveCell[i] == MakeCell(c, r);
      if (!used && !LegalityTest(gs, c, r)) return std::to_string(MakeCell(c, r));
    }
  // No cell was found; 0 is no cell of the grid, as columns and rows count from 1.
  return "0";
}

// Each case changes one thing in a file that loads, opens it over a game in progress and expects
// the message and an untouched game. The same file is loaded unbroken at the end, which shows that
// the refusals come from the changes.
TEST(SavedGame, ABrokenFileNeverReachesTheGame) {
  GameState gs;
  const GameFileLines good = GoodFile(gs);
  // Lines: 0 header, 1 time and score, 2..81 the deal, 82..87 the moves, 88..89 the holes.
  ASSERT_EQ(good.lines.size(), 90u);
  // Four start tiles and the four moves still standing put the next tile at 9; the two moves taken
  // back raise RedoLimit to 10.
  ASSERT_EQ(gs.NextIndex, 9);
  ASSERT_EQ(gs.RedoLimit, 10);
  const std::string start1 = std::to_string(gs.StartCell[1]);
  struct Case {
    const char* name;
    std::function<void(GameFileLines&)> breakIt;
  } cases[] = {
      {"ends before the last hole", [](GameFileLines& f) { f.lines.pop_back(); }},
      {"grid type 2", [](GameFileLines& f) { Put(f.lines[0][0], "2"); }},
      {"7 patterns", [](GameFileLines& f) { Put(f.lines[0][3], "7"); }},
      {"5 holes", [](GameFileLines& f) { Put(f.lines[0][4], "5"); }},
      {"next tile beyond the deal", [](GameFileLines& f) { Put(f.lines[0][2], "82"); }},
      {"next tile among the start tiles", [](GameFileLines& f) { Put(f.lines[0][2], "4"); }},
      {"moves on the board not recorded",
       [](GameFileLines& f) {
         // RedoLimit 7 leaves room for moves 5 to 7, so the lines of moves 8 to 10 are removed as
         // well. The line count is then right, and the only fault is that NextIndex 9 claims moves
         // that the file doesn't have.
         Put(f.lines[0][1], "7");
         f.lines.erase(f.lines.begin() + 85, f.lines.begin() + 88);
       }},
      {"a tile of another pattern count", [](GameFileLines& f) { Put(f.lines[20][0], "20"); }},
      {"a number beyond 16 bits", [](GameFileLines& f) { Put(f.lines[1][1], "70000"); }},
      {"a fraction for a whole number", [](GameFileLines& f) { Put(f.lines[1][1], "1.5"); }},
      {"not a number", [](GameFileLines& f) { Put(f.lines[1][0], "x"); }},
      {"a time no clock reaches", [](GameFileLines& f) { Put(f.lines[1][0], "1E+30"); }},
      {"a time played below zero", [](GameFileLines& f) { Put(f.lines[1][0], "-0.5"); }},
      {"a score the moves don't give",
       [](GameFileLines& f) { f.lines[1][1] = std::to_string(std::stoi(f.lines[1][1]) + 1); }},
      {"a cell off the grid", [](GameFileLines& f) { Put(f.lines[82][0], "19"); }},
      {"a move on a start cell", [&](GameFileLines& f) { f.lines[82][0] = start1; }},
      {"two moves on one cell", [](GameFileLines& f) { f.lines[83][0] = f.lines[82][0]; }},
      {"a hole on a start cell", [&](GameFileLines& f) { f.lines[88][0] = start1; }},
      {"a hole under a move", [](GameFileLines& f) { f.lines[89][0] = f.lines[84][0]; }},
      {"two holes in one cell", [](GameFileLines& f) { f.lines[89][0] = f.lines[88][0]; }},
      {"an illegal move", [&](GameFileLines& f) { f.lines[83][0] = IllegalCellFor(gs, 6); }},
      {"a wrong link count", [](GameFileLines& f) { f.lines[84][1] = std::to_string(std::stoi(f.lines[84][1]) + 1); }},
      {"an illegal move taken back", [&](GameFileLines& f) { f.lines[87][0] = IllegalCellFor(gs, 10); }},
      {"something after the holes", [](GameFileLines& f) { f.lines.push_back({"5"}); }},
  };
  // Seed and preferences must be those of the runs in attempt, because the cell to click is
  // computed from them.
  const std::string playOne = OneMoveScript(8, Prefs(6, 0, 1, 0));
  // Plays a move, records state and screen, tries to open the typed name and records both again
  // after the message is cleared. A failed ASSERT leaves just this lambda, so the remaining cases
  // still run.
  auto attempt = [&](const std::string& name, const RunSetup& setup, const std::string& typed) {
    const auto run = RunScript(kBegin + playOne + "state before.json\nshot before.png\n" + OpenScript(typed) +
                                   "text t.txt\nkey Enter\nwait 0.5\nstate after.json\nshot after.png\n",
                               {"--seed", "8"}, setup);
    ASSERT_EQ(run.status, 0) << name << run.err;
    EXPECT_EQ(MessageShown(run, "t.txt"), "Can't load file.") << name;
    EXPECT_EQ(SteadyState(run, "after.json"), SteadyState(run, "before.json")) << name;
    // The move made before the open must still count as unsaved.
    EXPECT_EQ(run.StateInt("after.json", "Changed"), 1) << name;
    // The screen shows the same game again; only the clock has moved on.
    EXPECT_EQ(PixelsChangedOutsideClock(run.Shot("before.png"), run.Shot("after.png")), 0) << name;
  };
  // The game is changed when the file is opened, so the save question would come first and take
  // the keys meant for the name entry. Switching it off avoids that.
  const Preferences noQuestion = Prefs(6, 0, 1, 0);
  for (const Case& c : cases) {
    GameFileLines broken = good;
    c.breakIt(broken);
    RunSetup setup = WithPreferences(noQuestion);
    setup.files.push_back({"data/BROKEN.LGM", broken.Text()});
    attempt(c.name, setup, "broken");
  }
  RunSetup directory = WithPreferences(noQuestion);
  // Placing a file below this path makes BROKEN.LGM a directory, so the name exists but can't be
  // read as a game.
  directory.files.push_back({"data/BROKEN.LGM/inside", "x"});
  attempt("a directory of that name", directory, "broken");
  attempt("no such file", WithPreferences(noQuestion), "none");

  // The same file unbroken loads.
  RunSetup setup = WithPreferences(noQuestion);
  setup.files.push_back({"data/GOOD.LGM", good.Text()});
  const auto run = RunScript(kBegin + OpenScript("good") + "state s.json\n", {"--seed", "8"}, setup);
  EXPECT_EQ(run.StateInt("s.json", "NextIndex"), 9);
  EXPECT_EQ(run.StateInt("s.json", "RedoLimit"), 10);
  // The preferences ask for the hexagonal grid, so 0 shows that the square game of the file has
  // replaced the one dealt at the start.
  EXPECT_EQ(run.StateInt("s.json", "GridType"), 0);
}

TEST(SavedGame, AFailedSaveLeavesWhatWasThereAndTheGameChanged) {
  const std::string playOne = OneMoveScript(11);
  RunSetup setup;
  // The target name is taken by a directory that isn't empty, so no file can be put in its place.
  setup.files = {{"data/OLD.LGM/inside", "kept"}};
  const auto run =
      RunScript(kBegin + playOne + SaveAsScript("old") + "text t.txt\nkey Enter\nwait 0.3\nstate s.json\n" +
                    "key Alt+X\nwait 0.3\ntext asked.txt\nkey c\nwait 0.3\n",
                {"--seed", "11"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(MessageShown(run, "t.txt"), "Can't save.");
  EXPECT_EQ(run.File("data/OLD.LGM/inside"), "kept");
  // The failed save must leave no temporary file behind.
  EXPECT_EQ(FilesIn(run.dir / "data"), std::vector<std::string>{"OLD.LGM"});
  EXPECT_EQ(run.StateInt("s.json", "Changed"), 1);
  // The game is named all the same, and leaving still asks.
  EXPECT_EQ(JsonField(run, "s.json", "GameFileName"), "\"OLD.LGM\"");
  EXPECT_EQ(Cells(run.TextLines("asked.txt")[13], 24, 22), "Save before proceding?");
}

TEST(SavedGame, ASaveFailingAtAnyStepKeepsTheOldFileWhole) {
  const std::string playOne = OneMoveScript(11);
  // A save makes nine file operations: a look at the old file; create, write, flush and close
  // the temporary file, rename it, then open, flush and close the directory. Up to the rename
  // the old file stays; after it the new one is whole. Either way the failure is said and the
  // game stays changed.
  for (int k = 1; k <= 9; ++k) {
    RunSetup setup;
    setup.files = {{"data/KEEP.LGM", "old bytes"}};
    // The fault is armed directly before the save, so that the count begins with the save's own
    // operations and not with earlier ones.
    const auto run = RunScript(kBegin + playOne + "filefault " + std::to_string(k) + "\n" + SaveAsScript("keep") +
                                   "text t.txt\nkey Enter\nwait 0.3\nstate s.json\n",
                               {"--seed", "11"}, setup);
    ASSERT_EQ(run.status, 0) << k << run.err;
    EXPECT_EQ(MessageShown(run, "t.txt"), "Can't save.") << k;
    EXPECT_EQ(run.StateInt("s.json", "Changed"), 1) << k;
    // Holds for every k: a temporary file that was created before the fault has to be gone
    // afterwards.
    EXPECT_EQ(FilesIn(run.dir / "data"), std::vector<std::string>{"KEEP.LGM"}) << k;
    const std::string now = run.File("data/KEEP.LGM");
    // Operation 6 is the rename. When it fails the old bytes must still be there; from 7 on the
    // rename is done, and the file has the full 75 lines, although the player is told that the
    // save failed.
    if (k <= 6) {
      EXPECT_EQ(now, "old bytes") << k;
    } else {
      EXPECT_EQ(CrLfLines(now).size(), 2u + 72u + 1u) << k;
    }
  }
}

TEST(SavedGame, AnUnwritableDataDirectoryKeepsTheOldFile) {
  // Permissions don't hold root back, so the save would succeed and the test would fail for the
  // wrong reason.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
  const std::string playOne = OneMoveScript(11);
  RunSetup setup;
  setup.files = {{"data/KEEP.LGM", "old bytes"}};
  // Without write permission on the directory no temporary file can be created in it, even though
  // KEEP.LGM itself exists. The save must report this and not fall back to writing over the old
  // file.
  setup.readOnly = {"data"};
  const auto run =
      RunScript(kBegin + playOne + SaveAsScript("keep") + "text t.txt\nkey Enter\nwait 0.3\nstate s.json\n",
                {"--seed", "11"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(MessageShown(run, "t.txt"), "Can't save.");
  EXPECT_EQ(run.File("data/KEEP.LGM"), "old bytes");
  EXPECT_EQ(FilesIn(run.dir / "data"), std::vector<std::string>{"KEEP.LGM"});
  EXPECT_EQ(run.StateInt("s.json", "Changed"), 1);
}

}  // namespace
}  // namespace zen::e2e
