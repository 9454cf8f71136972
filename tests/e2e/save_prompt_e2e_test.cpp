// "Save before proceding?": asked when New, Open or Exit would leave a changed game.
#include <gtest/gtest.h>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

// The seed has to equal the "--seed" of each run that uses this, because the click is worked out
// for the deal of that seed.
std::string PlayOne() { return OneMoveScript(11); }

const std::string kNew = "key Alt+P\nwait 0.2\nkey n\nwait 0.3\n";
// Must run while the question is on the screen, so scripts put it between the request and the
// answer.
const std::string kAsked = "text asked.txt\n";

// Index 13 is the fourteenth text line, and the 22 cells from column 24 are exactly the length of
// the question. The spelling has to match the program's own text, letter for letter.
bool Asked(const RunResult& run) { return Cells(run.TextLines("asked.txt")[13], 24, 22) == "Save before proceding?"; }

// Each answer is judged by the state it leaves: No gives NextIndex 7 and Changed 0, and Cancel
// gives 8 and 1. All clicks on buttons share y 262, with Cancel at x 220 and No at 320. The click
// at 270 falls between the two and must not answer anything.
TEST(SavePrompt, KeysAndClicksAnswerTheQuestionOnNew) {
  // After one move NextIndex is 8; a new deal sets it back to 7.
  struct Case {
    const char* name;
    std::string answer;
    int nextIndex;
    // Also selects the cases whose screens are compared, since 1 means the answer was a Cancel.
    int changed;
  } cases[] = {
      {"n", "key n\n", 7, 0},
      {"N", "key N\n", 7, 0},
      {"Alt+N", "key Alt+N\n", 7, 0},
      {"c", "key c\n", 8, 1},
      {"Alt+C", "key Alt+C\n", 8, 1},
      {"Esc", "key Esc\n", 8, 1},
      {"click No", "click 320 262\n", 7, 0},
      {"click Cancel", "click 220 262\n", 8, 1},
      {"clicks between and outside the buttons, other keys, then No",
       "click 270 262\nwait 0.2\nclick 50 50\nwait 0.2\nkey q\nwait 0.2\nkey 5\nwait 0.2\nkey n\n", 7, 0},
  };
  for (const Case& c : cases) {
    // The first shot comes before the menu opens, so it holds the bare game screen that a Cancel
    // has to bring back. A shot taken any later would include the menu or the question.
    const auto run = RunScript(kBegin + PlayOne() + "shot before.png\n" + kNew + kAsked + c.answer +
                                   "wait 0.5\nstate s.json\nshot after.png\n",
                               {"--seed", "11"});
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    EXPECT_TRUE(Asked(run)) << c.name;
    EXPECT_EQ(run.StateInt("s.json", "NextIndex"), c.nextIndex) << c.name;
    EXPECT_EQ(run.StateInt("s.json", "Changed"), c.changed) << c.name;
    // Cancel puts back what the question covered.
    if (c.changed == 1) {
      // The clock is left out because it goes on running between the two shots. After No the
      // screen shows another deal, so the comparison would mean nothing there.
      EXPECT_EQ(PixelsChangedOutsideClock(run.Shot("before.png"), run.Shot("after.png")), 0) << c.name;
    }
  }
}

// The first move leaves the game without a name, so Yes leads on to the name entry. New may go
// ahead only when that save succeeds; an entry given up or a refused name must leave NextIndex at
// 8. In the last case the second Enter answers the failure message.
TEST(SavePrompt, YesSavesFirstAndStopsWhenTheSaveDoesNotHappen) {
  struct Case {
    const char* name;
    std::string answer;
    int nextIndex;  // 7: the new game was dealt; 8: New stopped
    bool saved;
  } cases[] = {
      {"y then a name", "key y\nwait 0.3\ntype kept\nkey Enter\n", 7, true},
      {"Enter then a name", "key Enter\nwait 0.3\ntype kept\nkey Enter\n", 7, true},
      {"click Yes then a name", "click 415 262\nwait 0.3\ntype kept\nkey Enter\n", 7, true},
      {"Yes, then the name entry cancelled", "key y\nwait 0.3\ntype kept\nkey Esc\n", 8, false},
      {"Yes, then a name that can't be saved", "key y\nwait 0.3\ntype a*b\nkey Enter\nwait 0.3\nkey Enter\n", 8, false},
  };
  for (const Case& c : cases) {
    const auto run =
        RunScript(kBegin + PlayOne() + kNew + kAsked + c.answer + "wait 0.5\nstate s.json\n", {"--seed", "11"});
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    EXPECT_TRUE(Asked(run)) << c.name;
    EXPECT_EQ(run.StateInt("s.json", "NextIndex"), c.nextIndex) << c.name;
    // The typed "kept" reaches the disk in capitals with the extension LGM, so the check has to
    // use that spelling.
    EXPECT_EQ(std::filesystem::exists(run.dir / "data" / "KEPT.LGM"), c.saved) << c.name;
    if (!c.saved) {
      EXPECT_EQ(run.StateInt("s.json", "Changed"), 1) << c.name;
    }
  }
  // A game that has a name is saved under it without asking for one.
  const Playout p = PlayOut(DealLikeTheGame(11, Preferences{}), 5);
  // No name is typed after "key y". If the program asked for one here, New would be held up and
  // NextIndex would not be back at 7 when the state is written.
  const auto named = RunScript(kBegin + ClickScript(1, {p.moves[0]}) + SaveAsScript("mine") +
                                   ClickScript(1, {p.moves[1]}) + kNew + "key y\nwait 0.5\nstate s.json\n",
                               {"--seed", "11"});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.StateInt("s.json", "NextIndex"), 7);
  // The second field of the header begins at character 14. Six start tiles and two moves give 8,
  // while a file left from the first save would still say 7.
  EXPECT_EQ(CrLfLines(named.File("data/MINE.LGM"))[0].substr(14, 4), " 8  ");  // RedoLimit: the second move
}

// Changed decides whether the question comes, and AskSaveChange can suppress it. The three runs
// cover a game without moves, a game saved after its move, and a changed game with the preference
// off.
TEST(SavePrompt, OnlyAChangedGameIsAskedAboutAndNeverWithTheQuestionOff) {
  // Unchanged: New deals at once (the "n" key then reaches the new game's board and does nothing).
  const auto fresh = RunScript(kBegin + kNew + kAsked + "state s.json\n", {"--seed", "11"});
  EXPECT_FALSE(Asked(fresh));
  // Saved: unchanged again.
  const auto saved =
      RunScript(kBegin + PlayOne() + SaveAsScript("s") + kNew + kAsked + "state s.json\n", {"--seed", "11"});
  EXPECT_FALSE(Asked(saved));
  // One move had raised NextIndex to 8, so 7 shows that the new deal really came and that the
  // question wasn't merely missing.
  EXPECT_EQ(saved.StateInt("s.json", "NextIndex"), 7);
  // Ask 'Save Change?' off: the changes are given up without a question.
  Preferences off;
  off.AskSaveChange = 0;
  const auto quiet =
      RunScript(kBegin + PlayOne() + kNew + kAsked + "state s.json\n", {"--seed", "11"}, WithPreferences(off));
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_FALSE(Asked(quiet));
  EXPECT_EQ(quiet.StateInt("s.json", "NextIndex"), 7);
}

TEST(SavePrompt, ExitAndOpenAskToo) {
  const std::string exit = "key Alt+X\nwait 0.3\n";
  // One run makes both requests: the first is cancelled and the state proves that the game goes
  // on, the second is answered with No. The last script line can then find no program left to
  // write gone.json.
  const auto stay = RunScript(kBegin + PlayOne() + exit + kAsked + "key c\nwait 0.3\nstate s.json\n" + exit +
                                  "key n\nwait 0.3\nstate gone.json\n",
                              {"--seed", "11"});
  ASSERT_EQ(stay.status, 0) << stay.err;
  EXPECT_TRUE(Asked(stay));
  EXPECT_EQ(stay.StateInt("s.json", "NextIndex"), 8);
  EXPECT_EQ(stay.File("gone.json"), "");  // No: the program ended

  const auto cancelled =
      RunScript(kBegin + PlayOne() + kOpenMenu + kAsked + "key c\nwait 0.3\ntext after.txt\n", {"--seed", "11"});
  EXPECT_TRUE(Asked(cancelled));
  // After Cancel the file list must not open, so its heading is missing from the line where the
  // next run, answering No, finds it.
  EXPECT_NE(Cells(cancelled.TextLines("after.txt")[10], 5, 10), "Directory:");
  const auto listed = RunScript(kBegin + PlayOne() + kOpenMenu + "key n\nwait 0.3\ntext after.txt\n", {"--seed", "11"});
  EXPECT_EQ(Cells(listed.TextLines("after.txt")[10], 5, 10), "Directory:");
}

// Answering No gives up the changes only if another game is really loaded. When the open fails
// after that answer, Changed and AutoUsed must still be set, or Exit would drop the game without
// asking.
TEST(SavePrompt, AnOpenThatLoadsNothingKeepsTheGameFlags) {
  // A move, then Auto Move stopped by a key: the game is changed and played with help.
  const std::string autoOne = "key Alt+H\nwait 0.2\nkey t\nwait 3\nkey x\nwait 3\n";
  const std::string open = kOpenMenu + "key n\nwait 0.3\n";
  struct Case {
    const char* name;
    std::string entry;
  } cases[] = {
      {"name entry cancelled", "key Esc\nwait 0.5\n"},
      {"no such file", "type none\nkey Enter\nwait 0.3\nkey Enter\nwait 0.5\n"},
  };
  for (const Case& c : cases) {
    // The question is captured at the Exit that ends the script, not at the Open before it, so
    // Asked tells whether the game still counts as changed after the failed open.
    const auto run = RunScript(kBegin + PlayOne() + autoOne + "state before.json\n" + open + c.entry +
                                   "state after.json\n" + "key Alt+X\nwait 0.3\n" + kAsked,
                               {"--seed", "11"});
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    // Without this check the later comparison could pass with the flag at 0 in both states and
    // prove nothing.
    ASSERT_EQ(run.StateInt("before.json", "AutoUsed"), 1) << c.name;
    EXPECT_EQ(run.StateInt("after.json", "AutoUsed"), 1) << c.name;
    EXPECT_EQ(run.StateInt("after.json", "Changed"), 1) << c.name;
    EXPECT_EQ(SteadyState(run, "after.json"), SteadyState(run, "before.json")) << c.name;
    EXPECT_TRUE(Asked(run)) << c.name;  // Exit still asks about the changed game
  }
}

// After a request the game must be gone within a virtual second, or the line after that
// ends the run with "Error 255" and status 1.
const std::string kMustHaveEnded = "wait 1\nfail program\n";

// A close request and an interrupt signal must take the same path as Exit. No and Yes have to end
// the program, while Cancel has to leave it running with the move still on the board.
TEST(SavePrompt, ACloseRequestOnAChangedGameAsksToo) {
  for (const char* request : {"close", "signal INT"}) {
    SCOPED_TRACE(request);
    const std::string asked = kBegin + PlayOne() + request + "\nwait 0.3\n" + kAsked;
    const auto no = RunScript(asked + "key n\n" + kMustHaveEnded, {"--seed", "11"});
    EXPECT_EQ(no.status, 0) << no.err;
    EXPECT_TRUE(Asked(no));
    // The game has no name yet, so the program must stay alive through the name entry and end
    // after the file is written.
    const auto yes = RunScript(asked + "key y\nwait 0.3\ntype closed\nkey Enter\n" + kMustHaveEnded, {"--seed", "11"});
    EXPECT_EQ(yes.status, 0) << yes.err;
    // Two heading lines, 72 tiles of the hexagonal deal and one move make 75 lines, so the file
    // was complete before the program ended.
    EXPECT_EQ(CrLfLines(yes.File("data/CLOSED.LGM")).size(), 2u + 72u + 1u);
    const auto cancel = RunScript(asked + "key c\nwait 0.3\nstate s.json\n", {"--seed", "11"});
    EXPECT_EQ(cancel.status, 0) << cancel.err;
    EXPECT_EQ(cancel.StateInt("s.json", "Changed"), 1);
    EXPECT_EQ(cancel.StateInt("s.json", "NextIndex"), 8);
  }
}

// An unchanged game has nothing to ask about, so the request must get through the open dialog and
// end the program without another key. A dialog that swallowed the request would run into the
// "fail" line and give status 1.
TEST(SavePrompt, ACloseRequestEndsTheFileDialogsOfAnUnchangedGame) {
  struct Place {
    const char* name;
    std::string script;
  } places[] = {
      {"the preferences dialog", kOpenPrefs},
      {"the name entry of Save As", kSaveAsMenu + "type half\n"},
      {"the file list", kOpenMenu},
  };
  for (const Place& p : places) {
    for (const char* request : {"close", "signal TERM"}) {
      SCOPED_TRACE(std::string(p.name) + ", " + request);
      const auto run = RunScript(kBegin + p.script + request + "\n" + kMustHaveEnded, {"--seed", "11"});
      EXPECT_EQ(run.status, 0) << run.err;
      // The half-typed name must not be taken as confirmed when the request closes the entry.
      EXPECT_FALSE(std::filesystem::exists(run.dir / "data" / "HALF.LGM"));
    }
  }
}

}  // namespace
}  // namespace zen::e2e
