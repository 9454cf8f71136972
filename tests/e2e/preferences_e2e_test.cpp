// The Preferences dialog as a player uses it: what it shows, its keys and clicks, Default,
// Save and the file it writes, OK and Cancel.
#include <gtest/gtest.h>

#include <sstream>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

// Arguments come in the order Json prints them, which is not the dialog's order from top to
// bottom: there Undo stands above Ask. The defaults the cases below start from are Make(0, 1, 1,
// 6, 0, 1).
Preferences Make(int showAll, int ask, int undo, int pattern, int holes, int grid) {
  Preferences p;
  p.ShowAllMoves = static_cast<std::int16_t>(showAll);
  p.AskSaveChange = static_cast<std::int16_t>(ask);
  p.EnableUndoRedo = static_cast<std::int16_t>(undo);
  p.PatternCount = static_cast<std::int16_t>(pattern);
  p.HoleCount = static_cast<std::int16_t>(holes);
  p.GridType = static_cast<std::int16_t>(grid);
  return p;
}

// Compared as text with the "Preferences" field of a state dump, so field order, spaces and quotes
// must match the dump exactly. Comparing two Preferences through it also makes a failure print all
// six values.
std::string Json(const Preferences& p) {
  std::ostringstream o;
  o << "{\"ShowAllMoves\": " << p.ShowAllMoves << ", \"AskSaveChange\": " << p.AskSaveChange
    << ", \"EnableUndoRedo\": " << p.EnableUndoRedo << ", \"PatternCount\": " << p.PatternCount
    << ", \"HoleCount\": " << p.HoleCount << ", \"GridType\": " << p.GridType << "}";
  return o.str();
}

// The choices the dialog shows: a dot in the middle of a radio button, a cross through a box.
Preferences Shown(const IndexedImage& shot) {
  // row and col count text cells of 16 by 8 pixels from 1. dot(14, 20) reads pixel (134, 215), the
  // very point the click test uses for 5 patterns.
  auto dot = [&](int row, int col) { return PixelAt(shot, 8 * col - 26, 16 * row - 9) == 15; };
  // Reads one point on the cross's diagonal, six pixels right of and below the box's corner:
  // cross(13) is pixel (357, 198). An empty box has no white there.
  auto cross = [&](int row) { return PixelAt(shot, 8 * 48 - 33 + 6, 16 * row - 16 + 6) == 15; };
  Preferences p;
  p.ShowAllMoves = cross(13);
  p.EnableUndoRedo = cross(15);
  p.AskSaveChange = cross(17);
  int patterns = 0, holes = 0, grids = 0;
  // -1 is no valid choice, so a group without a dot keeps it and the comparison with the expected
  // settings fails.
  p.PatternCount = p.HoleCount = p.GridType = -1;
  // Rows 13 to 15 stand for 4, 5 and 6 patterns. With several dots the last would win, which is
  // why they are counted as well.
  for (int k = 0; k < 3; ++k)
    if (dot(13 + k, 20)) p.PatternCount = static_cast<std::int16_t>(4 + k), ++patterns;
  for (int k = 0; k < 5; ++k)
    if (dot(13 + k, 35)) p.HoleCount = static_cast<std::int16_t>(k), ++holes;
  // Row 18 is Square (0), row 19 is Hex (1).
  for (int k = 0; k < 2; ++k)
    if (dot(18 + k, 20)) p.GridType = static_cast<std::int16_t>(k), ++grids;
  // Exactly one choice in each group.
  if (patterns != 1) p.PatternCount = -1;
  if (holes != 1) p.HoleCount = -1;
  if (grids != 1) p.GridType = -1;
  return p;
}

TEST(PreferencesDialog, ShowsItsLayoutAndTheChoicesInForce) {
  // Each value differs from its default, so a dialog that ignored the file and showed the defaults
  // would fail in all six.
  const Preferences file = Make(1, 0, 0, 5, 3, 0);
  const auto run = RunScript(kBegin + kOpenPrefs + "shot d.png\ntext d.txt\n", {"--seed", "3"}, WithPreferences(file));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto shot = run.Shot("d.png");
  EXPECT_EQ(Json(Shown(shot)), Json(file));
  // The dump's lines count from 0 and the dialog's rows from 1: t[12] is the row that dot(13, ...)
  // reads.
  const auto t = run.TextLines("d.txt");
  EXPECT_EQ(Cells(t[9], 35, 11), "Preferences");
  // Captions. An underline starts one pixel left of its letter, so the dump shows both cells
  // as no plain glyph.
  EXPECT_EQ(Cells(t[12], 48, 14), "Show All##oves");
  EXPECT_EQ(Cells(t[14], 48, 16), "Enable##ndo/Redo");
  // Here the underlined letter is the first one compared, so one cell is lost instead of two; the
  // cell before it lies outside the range.
  EXPECT_EQ(Cells(t[16], 48, 18), "#sk 'Save Change?'");
  EXPECT_EQ(Cells(t[11], 17, 25), "# of##atterns  # of##oles");
  EXPECT_EQ(Cells(t[16], 17, 4), "#rid");
  EXPECT_EQ(Cells(t[17], 20, 6), "Square");
  EXPECT_EQ(Cells(t[18], 20, 3), "Hex");
  // The first and last hole counts, beside the radio buttons of rows 13 and 17.
  EXPECT_EQ(Cells(t[12], 35, 2), " 0");
  EXPECT_EQ(Cells(t[16], 35, 2), " 4");
  EXPECT_EQ(Cells(t[20], 33, 3), "ave");  // "  Save  ", its S underlined
  // The three underlines under P, H and G, and the frame.
  for (auto [x1, x2, y] : {std::tuple{167, 174, 189}, {287, 295, 189}, {127, 134, 269}})
    for (int x = x1; x <= x2; ++x) EXPECT_EQ(PixelAt(shot, x, y), 15) << x << "," << y;
  // One point on the light edge, one on the grey edge at the lower right, and one of the black
  // inside.
  EXPECT_EQ(PixelAt(shot, 100, 134), 15);
  EXPECT_EQ(PixelAt(shot, 540, 346), 8);
  EXPECT_EQ(PixelAt(shot, 110, 150), 0);
}

TEST(PreferencesDialog, KeysChooseEditAndClose) {
  const Preferences defaults;
  const Preferences file = Make(1, 0, 0, 5, 3, 0);
  // `shown` is what the dialog displays after the edits, `inForce` what the game uses once it is
  // closed; they differ where a cancel drops edits. P steps 4, 5, 6 and back to 4, so "pp" from 6
  // gives 5; H wraps from 4 to 0. Ctrl+C accepts like OK, while C and Alt+C cancel.
  struct Case {
    const char* name;
    Preferences start;
    std::string edits;  // then a shot, then `close`
    std::string close;
    Preferences shown;
    Preferences inForce;
  } cases[] = {
      {"P from 6 to 4", defaults, "type p\n", "key Enter\n", Make(0, 1, 1, 4, 0, 1), Make(0, 1, 1, 4, 0, 1)},
      {"P twice", defaults, "type pp\n", "key Enter\n", Make(0, 1, 1, 5, 0, 1), Make(0, 1, 1, 5, 0, 1)},
      {"H five times comes round to 0", defaults, "type hhhhh\n", "key Enter\n", defaults, defaults},
      {"H from 4 to 0", Make(0, 1, 1, 6, 4, 1), "type h\n", "key Enter\n", defaults, defaults},
      {"G switches", defaults, "type G\n", "key Ctrl+C\n", Make(0, 1, 1, 6, 0, 0), Make(0, 1, 1, 6, 0, 0)},
      {"G twice", defaults, "type gg\n", "key o\n", defaults, defaults},
      {"hot letters M, U, A", defaults, "type mua\n", "key O\n", Make(1, 0, 0, 6, 0, 1), Make(1, 0, 0, 6, 0, 1)},
      {"Alt letters", defaults, "key Alt+P\nkey Alt+H\nkey Alt+G\nkey Alt+M\n", "key Alt+O\n", Make(1, 1, 1, 4, 1, 0),
       Make(1, 1, 1, 4, 1, 0)},
      {"keys without a hot letter do nothing", defaults, "type 4 x.\nkey F1\nkey Up\n", "key Enter\n", defaults,
       defaults},
      {"Esc cancels", defaults, "type pm\n", "key Esc\n", Make(1, 1, 1, 4, 0, 1), defaults},
      {"C cancels", defaults, "type h\n", "key c\n", Make(0, 1, 1, 6, 1, 1), defaults},
      {"Alt+C cancels", defaults, "type h\n", "key Alt+C\n", Make(0, 1, 1, 6, 1, 1), defaults},
      {"Default then OK", file, "type d\n", "key Enter\n", defaults, defaults},
      {"Default then Cancel", file, "type d\n", "key Esc\n", defaults, file},
      {"edits after Default", file, "type dpg\n", "key Enter\n", Make(0, 1, 1, 4, 0, 0), Make(0, 1, 1, 4, 0, 0)},
  };
  for (const Case& c : cases) {
    // The shot must come before the closing key, as the dialog is gone afterwards. The waits give
    // the game time to act on the keys before the picture and the dump are taken.
    const auto run =
        RunScript(kBegin + kOpenPrefs + c.edits + "wait 0.2\nshot d.png\n" + c.close + "wait 0.3\nstate s.json\n",
                  {"--seed", "3"}, WithPreferences(c.start));
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    EXPECT_EQ(Json(Shown(run.Shot("d.png"))), Json(c.shown)) << c.name;
    EXPECT_EQ(JsonField(run, "s.json", "Preferences"), Json(c.inForce)) << c.name;
    // Nothing but Save writes the file.
    EXPECT_EQ(run.File("data/ZENDRILO.PRF"), PreferencesLine(c.start)) << c.name;
  }
}

TEST(PreferencesDialog, ClicksChooseTheControlUnderThePointer) {
  const Preferences defaults;
  // The runs get no preferences file and so start from the defaults. The points are those Shown
  // samples: (254, 247) is dot(16, 35), 3 holes. A click on either grid button switches the grid,
  // whichever is set, so Hex while Hex ends in Square and two clicks on Square end in Hex again.
  struct Case {
    const char* name;
    std::string clicks;
    Preferences inForce;
  } cases[] = {
      {"5 patterns, then OK", "click 134 215\n", Make(0, 1, 1, 5, 0, 1)},
      {"3 holes", "click 254 247\n", Make(0, 1, 1, 6, 3, 1)},
      {"Square while Hex", "click 134 279\n", Make(0, 1, 1, 6, 0, 0)},
      {"Square while Square", "click 134 279\nwait 0.2\nclick 134 279\n", defaults},
      {"Hex while Hex", "click 134 295\n", Make(0, 1, 1, 6, 0, 0)},
      {"a check box", "click 357 198\n", Make(1, 1, 1, 6, 0, 1)},
      {"outside every control", "click 300 150\nwait 0.2\nclick 20 20\nwait 0.2\nclick 200 199\n", defaults},
      {"Default", "click 357 198\nwait 0.2\nclick 150 326\n", defaults},
  };
  for (const Case& c : cases) {
    // The last click is on OK, so what the earlier clicks chose shows up in the dump.
    const auto run = RunScript(kBegin + kOpenPrefs + c.clicks + "wait 0.2\nclick 487 326\nwait 0.3\nstate s.json\n",
                               {"--seed", "3"});
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    EXPECT_EQ(JsonField(run, "s.json", "Preferences"), Json(c.inForce)) << c.name;
  }
  // The same first click as in the 5 patterns case, then the Cancel button: the choice must be
  // dropped.
  const auto cancel = RunScript(
      kBegin + kOpenPrefs + "click 134 215\nwait 0.2\nclick 375 326\nwait 0.3\nstate s.json\n", {"--seed", "3"});
  EXPECT_EQ(JsonField(cancel, "s.json", "Preferences"), Json(defaults));
}

TEST(PreferencesDialog, SaveWritesTheEditedValuesAndShowsSavedOk) {
  // The script lines after "s" are taken at the dialog's next polls: one of them comes while
  // "Saved OK" is shown (no poll is made during the second itself).
  const auto run = RunScript(kBegin + kOpenPrefs +
                                 "type pm\nkey s\ntext s1.txt\ntext s2.txt\ntext s3.txt\ntext s4.txt\ntext s5.txt\n" +
                                 "wait 1.5\ntext after.txt\nkey Esc\nwait 0.3\nstate s.json\n",
                             {"--seed", "3"});
  // Which of the five dumps meets the message is left open; one is enough.
  int showing = 0;
  for (const char* f : {"s1.txt", "s2.txt", "s3.txt", "s4.txt", "s5.txt"})
    showing += Cells(run.TextLines(f)[20], 30, 8) == "Saved OK";
  EXPECT_GE(showing, 1);
  EXPECT_EQ(Cells(run.TextLines("after.txt")[20], 33, 3), "ave");
  ASSERT_EQ(run.status, 0) << run.err;
  // Five values take 14 characters each, a space, the digit, a space and 11 more of padding; the
  // last takes 3 and the line end 2: 5 * 14 + 5 = 75.
  const std::string z(11, ' ');
  const std::string line = " 1 " + z + " 1 " + z + " 1 " + z + " 4 " + z + " 0 " + z + " 1 \r\n";
  EXPECT_EQ(run.File("data/ZENDRILO.PRF"), line);
  EXPECT_EQ(line.size(), 75u);
  // Cancel after Save: the values in force stay; the next start reads the file.
  EXPECT_EQ(JsonField(run, "s.json", "Preferences"), Json(Preferences{}));
  // Feeds the expected bytes, just found equal to the saved file, to a fresh run, so writing and
  // reading are checked against each other.
  RunSetup next;
  next.files = {{"data/ZENDRILO.PRF", line}};
  const auto again = RunScript(kBegin + "state s.json\n", {"--seed", "3"}, next);
  EXPECT_EQ(JsonField(again, "s.json", "Preferences"), Json(Make(1, 1, 1, 4, 0, 1)));
  // The field outside "Preferences" belongs to the game on the board: the first deal already uses
  // the saved 4 patterns.
  EXPECT_EQ(again.StateInt("s.json", "PatternCount"), 4);
}

TEST(PreferencesDialog, AFailedSaveSaysSoAndTheDialogStaysOpen) {
  RunSetup setup;
  // A file inside makes ZENDRILO.PRF a directory, which can't be written as a file.
  setup.files = {{"data/ZENDRILO.PRF/inside", "x"}};
  // The first Enter closes the message and the second is the dialog's OK, so open.txt, dumped
  // between them, shows whether the dialog survived.
  const auto run = RunScript(kBegin + kOpenPrefs + "type p\nkey s\nwait 0.2\ntext msg.txt\nkey Enter\nwait 0.3\n" +
                                 "text open.txt\nkey Enter\nwait 0.3\nstate s.json\n",
                             {"--seed", "3"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(MessageShown(run, "msg.txt"), "Can't save preferences.");
  EXPECT_EQ(Cells(run.TextLines("open.txt")[9], 35, 11), "Preferences");
  EXPECT_EQ(Cells(run.TextLines("open.txt")[20], 33, 3), "ave");
  EXPECT_EQ(run.File("data/ZENDRILO.PRF/inside"), "x");
  // The failed save doesn't lose the edit: OK still puts the 4 patterns in force.
  EXPECT_EQ(JsonField(run, "s.json", "Preferences"), Json(Make(0, 1, 1, 4, 0, 1)));
}

TEST(PreferencesDialog, TheGameScreenIsRedrawnAndTheBoardKeepsItsSettings) {
  // The move makes the game a changed one, so that New asks about saving and the second "key n"
  // has a question to answer. The seed must be the run's own for the planned click to be legal.
  const std::string play = OneMoveScript(3);
  const auto run =
      RunScript(kBegin + play + "shot before.png\nstate before.json\n" + kOpenPrefs + "type gp\nkey Enter\n" +
                    "wait 0.5\nshot after.png\nstate after.json\nkey Alt+P\nwait 0.2\nkey n\nwait 0.3\n" +
                    "key n\nwait 0.5\nstate new.json\n",
                {"--seed", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The dialog covered part of the board, so any spot not painted back would count here.
  EXPECT_EQ(PixelsChangedOutsideClock(run.Shot("before.png"), run.Shot("after.png")), 0);
  for (const char* name : {"GridType", "PatternCount", "Board", "NextIndex"})
    EXPECT_EQ(JsonField(run, "after.json", name), JsonField(run, "before.json", name)) << name;
  // The next new game (after No to the save question) uses them.
  EXPECT_EQ(run.StateInt("new.json", "GridType"), 0);
  // "gp" turned Hex into Square and 6 patterns into 4; the new deal takes up both.
  EXPECT_EQ(run.StateInt("new.json", "PatternCount"), 4);
}

}  // namespace
}  // namespace zen::e2e
