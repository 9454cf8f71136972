// The game as a player meets it: the dealt screen, placing tiles with the mouse and the
// keyboard, the status numbers and clock, and the end of a game.
#include <gtest/gtest.h>

#include <sstream>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"
#include "rules/board.h"
#include "rules/placement.h"
#include "screen/screen.h"

namespace zen::e2e {
namespace {

constexpr std::uint64_t kSeed = 11;

// A status value as the panel prints it: right-aligned in four places, then a blank.
std::string NumberField(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d ", v);
  return buf;
}

// The picture of a tile code as the game draws it: its fill by copy, its shape by and.
std::vector<std::uint8_t> TilePicture(int tile, int n) {
  static const std::vector<Word> store = PictureStore();
  Screen s;
  s.SetGraphicsMode();
  auto slot = [&](int k) { return std::span<const Word>(store).subspan(258 * k, 258); };
  s.PutBlock(0, 0, slot(tile / n), PutMode::Copy);
  if (tile > 0) s.PutBlock(0, 0, slot(7 + tile % n), PutMode::And);
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) px.push_back(s.Pixel(x, y));
  return px;
}

std::vector<std::uint8_t> ShotBlock(const IndexedImage& shot, int x0, int y0) {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) px.push_back(static_cast<std::uint8_t>(PixelAt(shot, x0 + x, y0 + y)));
  return px;
}

Preferences Square4() {
  Preferences p;
  p.PatternCount = 4;
  p.GridType = 0;
  return p;
}

std::string Start() { return "key Enter\nwait 0.5\n"; }

TEST(GameScreen, FreshGamesAreDrawnWhereTheyBelong) {
  for (const Preferences& prefs : {Preferences{}, Square4()}) {
    const int grid = prefs.GridType, n = prefs.PatternCount;
    const auto run =
        RunScript(Start() + "shot g.png\ntext g.txt\nstate s.json\n", {"--seed", "11"}, WithPreferences(prefs));
    ASSERT_EQ(run.status, 0) << run.err;
    const GameState gs = DealLikeTheGame(kSeed, prefs);
    ASSERT_EQ(run.StateInt("s.json", "NextIndex"), n + 1);

    const auto shot = run.Shot("g.png");
    // The sunken board well: light bottom and right edges, dark top and left.
    EXPECT_EQ(PixelAt(shot, 300, 406), 15);
    EXPECT_EQ(PixelAt(shot, 511, 200), 15);
    EXPECT_EQ(PixelAt(shot, 300, 80), 8);
    EXPECT_EQ(PixelAt(shot, 64, 200), 8);
    // The raised window frame.
    EXPECT_EQ(PixelAt(shot, 300, 60), 15);
    EXPECT_EQ(PixelAt(shot, 600, 200), 8);
    // Every start tile on its cell, and the next tile under "Next".
    for (int e = 1; e <= n; ++e) {
      const CellCode cell = gs.StartCell[e];
      EXPECT_EQ(ShotBlock(shot, CellMiddleX(grid, cell) - 16, CellMiddleY(grid, cell) - 16), TilePicture(gs.Deal[e], n))
          << "start tile " << e;
    }
    EXPECT_EQ(ShotBlock(shot, 535, 118), TilePicture(gs.Deal[n + 1], n));
    // An empty cell shows the empty-cell picture.
    EXPECT_EQ(ShotBlock(shot, CellMiddleX(grid, 33) - 16, CellMiddleY(grid, 33) - 16), TilePicture(0, n));

    const auto text = run.TextLines("g.txt");
    EXPECT_EQ(Cells(text[6], 68, 4), "Next");
    EXPECT_EQ(Cells(text[10], 67, 5), NumberField(gs.TileCount - n));
    EXPECT_EQ(Cells(text[13], 67, 8), "Possible");
    EXPECT_EQ(Cells(text[14], 68, 5), "Moves");
    EXPECT_EQ(Cells(text[18], 68, 5), "Score");
    EXPECT_EQ(Cells(text[19], 67, 5), "   0 ");
    EXPECT_EQ(Cells(text[22], 68, 4), "Time");
    EXPECT_EQ(Cells(text[23], 68, 5), "00:00");
    // The menu titles; each first letter is underlined, so its cell is more than a glyph.
    EXPECT_EQ(Cells(text[4], 12, 8), "#endrilo");
    EXPECT_EQ(Cells(text[4], 24, 4), "#ove");
    EXPECT_EQ(Cells(text[4], 36, 7), "#ptions");
    EXPECT_EQ(Cells(text[4], 48, 4), "#elp");
    GameState copy = gs;
    EXPECT_EQ(Cells(text[15], 67, 5), NumberField(static_cast<int>(LegalCells(copy).size())));
  }
}

TEST(Placement, ClicksAtTheMarginsOfACellPlaceThereAndIllegalClicksDoNothing) {
  struct Case {
    Preferences prefs;
    int dx, dy;  // from the cell's picture corner
  } cases[] = {{Preferences{}, 5, -2}, {Preferences{}, 5, 33}, {Square4(), -2, -2}, {Square4(), 33, 33}};
  for (const Case& c : cases) {
    GameState gs = DealLikeTheGame(kSeed, c.prefs);
    const auto legal = LegalCells(gs);
    ASSERT_FALSE(legal.empty());
    const CellCode cell = legal.front();
    const int x = CellMiddleX(c.prefs.GridType, cell) - 16 + c.dx, y = CellMiddleY(c.prefs.GridType, cell) - 16 + c.dy;
    const auto run =
        RunScript(Start() + "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.5\nstate s.json\n",
                  {"--seed", "11"}, WithPreferences(c.prefs));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.StateInt("s.json", "NextIndex"), c.prefs.PatternCount + 2) << x << "," << y;
    EXPECT_EQ(run.StateInt("s.json", "Changed"), 1);
  }
  // A hole-free board: a click on a start tile, outside the board, or on a cell without neighbours.
  const auto run =
      RunScript(Start() + "click 96 117\nwait 0.2\nclick 20 300\nwait 0.2\nclick 250 250\nwait 0.2\nstate s.json\n",
                {"--seed", "11"});
  EXPECT_EQ(run.StateInt("s.json", "NextIndex"), 7);
  EXPECT_EQ(run.StateInt("s.json", "Changed"), 0);
}

TEST(Placement, StatusNumbersFollowAMove) {
  GameState gs = DealLikeTheGame(kSeed, Preferences{});
  const auto moves = PlayOut(gs, 5).moves;
  ASSERT_GE(moves.size(), 3u);
  const std::vector<CellCode> three(moves.begin(), moves.begin() + 3);
  // Right after the click the count is still running; a moment later it is complete.
  const std::string script = Start() + "move " + std::to_string(CellMiddleX(1, three[0])) + " " +
                             std::to_string(CellMiddleY(1, three[0])) + "\npress left\nwait 0.1\nrelease left\n" +
                             // The two position reads after the release take these two lines.
                             "wait 0\nwait 0\ntext counting.txt\n" + "wait 0.5\ntext counted.txt\n" +
                             ClickScript(1, {three[1], three[2]}) + "text three.txt\nstate s.json\n";
  const auto run = RunScript(script, {"--seed", "11"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Cells(run.TextLines("counting.txt")[15], 67, 6), "  --  ");
  EXPECT_EQ(Cells(run.TextLines("counting.txt")[10], 67, 5), "  65 ");
  const auto counted = run.TextLines("counted.txt");
  GameState after = gs;
  PlaceAt(after, three[0]);
  EXPECT_EQ(Cells(counted[15], 67, 5), NumberField(static_cast<int>(LegalCells(after).size())));
  EXPECT_EQ(Cells(run.TextLines("three.txt")[10], 67, 5), "  63 ");
  EXPECT_EQ(Cells(run.TextLines("three.txt")[19], 67, 5),
            NumberField(static_cast<int>(run.StateInt("s.json", "Score"))));
}

TEST(Clock, ShowsMinutesAndSecondsOfPlay) {
  struct Case {
    const char* start;
    double wait;
    const char* shown;
  } cases[] = {{"12:00:00", 59.6, "00:59"},
               {"12:00:00", 60.2, "01:00"},
               {"23:59:50", 20.2, "00:20"},
               {"12:00:00", 6005.2, "00:05"}};
  for (const Case& c : cases) {
    std::ostringstream script;
    script << "key Enter\nwait " << c.wait << "\ntext t.txt\n";
    const auto run = RunScript(script.str(), {"--time", c.start});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Cells(run.TextLines("t.txt")[23], 68, 5), c.shown) << c.start << " + " << c.wait;
  }
}

TEST(GameEnd, FillingTheBoardGivesTheBonusAndYouDidIt) {
  const Preferences prefs = Square4();
  const Playout p = FindPlayout(kSeed, prefs, true);
  const auto run = RunScript(
      Start() + ClickScript(0, p.moves) + "text done.txt\nkey Enter\nwait 0.5\nstate s.json\ntext after.txt\n",
      {"--seed", "11"}, WithPreferences(prefs));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto done = run.TextLines("done.txt");
  EXPECT_EQ(Cells(done[13], 26, 28), "        You did it!         ");
  EXPECT_EQ(Cells(done[16], 38, 4), "##K ");  // the underline of the O starts a pixel to its left
  EXPECT_EQ(run.StateInt("s.json", "Score"), p.score + 500);
  EXPECT_EQ(run.StateInt("s.json", "GameOver"), 1);
  EXPECT_EQ(run.StateInt("s.json", "Solved"), 1);
  EXPECT_EQ(run.StateInt("s.json", "Changed"), 0);
  const auto after = run.TextLines("after.txt");
  EXPECT_EQ(Cells(after[19], p.score + 500 > 99 ? 68 : 67, 5), NumberField(p.score + 500));
  EXPECT_EQ(Cells(after[10], 67, 5), "   0 ");
  EXPECT_EQ(Cells(after[15], 67, 5), "   0 ");
}

// A save typed right behind the redo of the last tile keeps the full board before its
// completion is seen, so without the bonus. Opened, the game is finished and holds its bonus,
// and an undo takes back only the last move's score.
TEST(GameEnd, AFullBoardSavedBeforeItsCompletionOpensWithItsBonus) {
  const Preferences prefs = Square4();
  const Playout p = FindPlayout(kSeed, prefs, true);
  GameState played = DealLikeTheGame(kSeed, prefs);
  int last = 0;
  for (const CellCode cell : p.moves) last = PlaceAt(played, cell);
  const auto run =
      RunScript(Start() + ClickScript(0, p.moves) + "key Enter\nwait 0.3\ntype Ann\nkey Enter\nwait 0.3\n" +
                    "key Alt+Z\nwait 0.3\nkey Alt+R\nkey Alt+P\nwait 0.2\nkey a\nwait 0.3\n" +
                    "type full\nkey Enter\nwait 0.5\n" + "text saved.txt\nstate saved.json\n" + OpenScript("full") +
                    "text opened.txt\n" + "state opened.json\nkey Alt+Z\nwait 0.3\nstate undone.json\n",
                {"--seed", "11"}, WithPreferences(prefs));
  ASSERT_EQ(run.status, 0) << run.err;
  // The second line holds the elapsed time, then the score in the next print zone.
  EXPECT_EQ(std::stoi(CrLfLines(run.File("data/FULL.LGM")).at(1).substr(14)), p.score) << run.File("data/FULL.LGM");
  EXPECT_EQ(run.StateInt("opened.json", "GameOver"), 1);
  EXPECT_EQ(run.StateInt("opened.json", "Score"), p.score + 500);
  EXPECT_EQ(run.StateInt("undone.json", "Score"), p.score - last);
}

TEST(GameEnd, ABlockedBoardSaysNoMoreMovesAndTheClockGoesBackToTheLastMove) {
  const Playout p = FindPlayout(kSeed, Preferences{}, false);
  const auto run = RunScript(
      Start() + ClickScript(1, p.moves) + "wait 3\ntext blocked.txt\nkey Enter\nwait 2\nstate s.json\ntext after.txt\n",
      {"--seed", "11"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Cells(run.TextLines("blocked.txt")[13], 26, 28), "       No more moves.       ");
  EXPECT_EQ(run.StateInt("s.json", "GameOver"), 1);
  EXPECT_EQ(run.StateInt("s.json", "Solved"), 0);
  EXPECT_EQ(run.StateInt("s.json", "Score"), p.score);
  // The clock stands at the last move, not at the three seconds looked for one.
  const std::string json = run.File("s.json");
  auto value = [&](const char* name) {
    const auto at = json.find(std::string("\"") + name + "\": ");
    return std::stod(json.substr(at + std::string(name).size() + 4));
  };
  EXPECT_DOUBLE_EQ(value("NowTime"), value("LastMoveTime"));
  const auto after = run.TextLines("after.txt");
  const int shown = static_cast<int>(value("LastMoveTime") - value("StartTime"));
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", shown / 60 % 100, shown % 60);
  EXPECT_EQ(Cells(after[23], 68, 5), clock);
  EXPECT_EQ(Cells(after[15], 67, 5), "   0 ");
}

TEST(Keyboard, ArrowKeysMoveThePointerAndSpacePlacesAtItsTip) {
  // The arrow starts over cell (7, 4) of the hex grid; find a deal whose first tile fits there.
  std::uint64_t seed = 0;
  for (std::uint64_t s = 1; s < 500 && seed == 0; ++s) {
    GameState gs = DealLikeTheGame(s, Preferences{});
    if (LegalityTest(gs, 7, 4)) seed = s;
  }
  ASSERT_NE(seed, 0u);
  const auto run = RunScript(Start() + "shot arrow.png\nkey Right\nkey Left\nkey Space\nwait 0.5\nstate s.json\n",
                             {"--seed", std::to_string(seed), "--no-mouse"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.StateInt("s.json", "NextIndex"), 8);
  EXPECT_EQ(run.StateInt("s.json", "PointerX"), 297);
  EXPECT_EQ(run.StateInt("s.json", "PointerY"), 233);
  // The white arrow with its black outline, tip at (297, 233).
  const auto shot = run.Shot("arrow.png");
  EXPECT_EQ(PixelAt(shot, 297, 233), 15);
  EXPECT_EQ(PixelAt(shot, 296, 233), 0);
  EXPECT_EQ(PixelAt(shot, 300, 240), 15);
}

}  // namespace
}  // namespace zen::e2e
