// The status column: number fields, counts, the possible-moves value, the clock and labels.
#include <gtest/gtest.h>

#include "display/status_panel.h"
#include "support/display_fixture.h"

namespace zen::test {
namespace {

// The text has five characters: the number right-aligned in four, then a blank. The minus sign
// takes one of the four, so -45 gives one leading blank where 45 gives two.
TEST(NumberField, RightAlignsInFourAndEndsWithABlank) {
  struct Case {
    int value;
    const char* text;
  };
  const Case cases[] = {{0, "   0 "},    {45, "  45 "}, {99, "  99 "},  {100, " 100 "},
                        {1234, "1234 "}, {-7, "  -7 "}, {-45, " -45 "}, {66, "  66 "}};
  for (const Case& c : cases) EXPECT_EQ(NumberField(c.value), c.text) << c.value;
}

// Adds nothing to DisplayTest; it only groups the tests. GoogleTest builds a new fixture object
// for each test, so state carries over only between calls within one test.
class StatusPanel : public DisplayTest {};

TEST_F(StatusPanel, CountsShowTilesLeftAndScoreInTheirColumns) {
  struct Case {
    int tileCount, nextIndex, score;
    const char* tilesLeft;
    int scoreCol;
    const char* scoreText;
  };
  // Tiles left is TileCount - NextIndex + 1: 72 - 7 + 1 = 66, and 72 - 73 + 1 = 0 at the end.
  // Scores above 99 are read from column 68, which keeps the first digit of both 99 and 100 in
  // column 69.
  const Case cases[] = {
      {72, 7, 0, "  66 ", 67, "   0 "},  // a fresh game of six patterns
      {72, 40, 99, "  33 ", 67, "  99 "},
      {72, 73, 100, "   0 ", 68, " 100 "},  // every tile placed
      {72, 73, 1234, "   0 ", 68, "1234 "},
  };
  for (const Case& c : cases) {
    // Clearing first means the text read back was printed by this row's call and not left by the
    // row before.
    screen.Clear();
    game.TileCount = static_cast<std::int16_t>(c.tileCount);
    game.NextIndex = static_cast<std::int16_t>(c.nextIndex);
    game.Score = static_cast<std::int16_t>(c.score);
    ShowCounts(app);
    EXPECT_EQ(ReadText(screen, 11, 67, 5), c.tilesLeft);
    EXPECT_EQ(ReadText(screen, 20, c.scoreCol, 5), c.scoreText) << c.score;
  }
}

TEST_F(StatusPanel, ScoreOver99StartsOneColumnRight) {
  // Fills the screen with a colour so that cells ShowCounts leaves alone read back as "?" and can
  // be told from printed blanks.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) screen.SetPixel(x, y, 3);
  }
  game.Score = 100;
  ShowCounts(app);
  EXPECT_EQ(ReadText(screen, 20, 66, 7), "?? 100 ");  // column 67 is not printed on
  game.Score = 99;
  ShowCounts(app);
  // The field for 99 covers columns 67 to 71, so its closing blank wipes the last 0 of 100. Column
  // 72 is still blank from the earlier, shifted field.
  EXPECT_EQ(ReadText(screen, 20, 66, 7), "?  99  ");
}

TEST_F(StatusPanel, PossibleShowsDashesWhileCounting) {
  game.PossibleDone = 0;
  // A count is already present, yet dashes must appear: PossibleDone decides, not the count.
  game.PossibleCount = 12;
  ShowPossible(app);
  EXPECT_EQ(ReadText(screen, 16, 67, 6), "  --  ");
  game.PossibleDone = 1;
  game.PossibleCount = 0;
  ShowPossible(app);
  EXPECT_EQ(ReadText(screen, 16, 67, 6), "   0  ");
  game.PossibleCount = 17;
  ShowPossible(app);
  EXPECT_EQ(ReadText(screen, 16, 67, 6), "  17  ");
}

TEST_F(StatusPanel, ClockShowsMinutesAndSeconds) {
  struct Case {
    float start, now;
    const char* text;
    float startAfter;
  };
  // Part seconds are dropped, so 59.7 shows 00:59. Minutes wrap at 100: 7384 s is 123 min 4 s and
  // shows 23:04. A start later than now is moved back by a day's 86400 s: 86390 becomes -10, and
  // 10 - (-10) gives 20 s.
  const Case cases[] = {
      {1000.0f, 1000.0f, "00:00", 1000.0f},
      {1000.0f, 1059.7f, "00:59", 1000.0f},
      {1000.0f, 1060.0f, "01:00", 1000.0f},
      {500.0f, 500.0f + 3599.9f, "59:59", 500.0f},
      {0.0f, 6005.0f, "00:05", 0.0f},  // 100 minutes: only the last two digits
      {20.0f, 20.0f + 7384.0f, "23:04", 20.0f},
      {86390.0f, 10.0f, "00:20", -10.0f},  // started at 23:59:50, now 00:00:10
  };
  for (const Case& c : cases) {
    game.StartTime = c.start;
    game.NowTime = c.now;
    ShowClock(app);
    EXPECT_EQ(ReadText(screen, 24, 68, 5), c.text) << c.start << " " << c.now;
    // ShowClock writes the corrected start back into the game state, and stores the reading it
    // drew in ShownTime.
    EXPECT_FLOAT_EQ(game.StartTime, c.startAfter);
    EXPECT_FLOAT_EQ(ui.ShownTime, c.now);
  }
}

TEST(NextClockChange, IsTheReadingAtWhichTheShownSecondsChange) {
  struct Case {
    float start, now;
    double expected;
  };
  // The result is the start plus the whole seconds elapsed plus one: 1000 + 59 + 1 = 1060 for a
  // reading of 1059.7.
  const Case cases[] = {
      {1000.0f, 1000.0f, 1001.0},     {1000.0f, 1059.7f, 1060.0}, {1000.0f, 1060.0f, 1061.0},
      {86390.0f, 10.0f, 11.0},         // started at 23:59:50, now 00:00:10, before the clock carried it
      {-10.0f, 75.0f, 76.0},           // and after
      {86399.5f, 86399.75f, 86400.5},  // past the day's end: the platform wakes at midnight
  };
  for (const Case& c : cases) {
    GameState g;
    g.StartTime = c.start;
    g.NowTime = c.now;
    EXPECT_NEAR(NextClockChange(g), c.expected, 1e-3) << c.start << " " << c.now;
  }
}

TEST_F(StatusPanel, MidnightCorrectionHappensOnce) {
  game.StartTime = 86390.0f;
  game.NowTime = 10.0f;
  ShowClock(app);
  // Now the start is -10, so 75 - (-10) = 85 s, or 01:25. Taking off a second day would show
  // 41:25.
  game.NowTime = 75.0f;
  ShowClock(app);
  EXPECT_FLOAT_EQ(game.StartTime, -10.0f);
  EXPECT_EQ(ReadText(screen, 24, 68, 5), "01:25");
}

TEST_F(StatusPanel, PanelPrintsLabelsGreyAndValuesWhite) {
  game.TileCount = 72;
  game.NextIndex = 7;
  game.Score = 0;
  game.PossibleDone = 0;
  game.StartTime = 100.0f;
  game.NowTime = 161.0f;
  screen.SetColour(12);  // whatever was last used must not colour the values
  DrawStatusPanel(app);

  struct Label {
    int row, col;
    const char* text;
  };
  const Label labels[] = {
      {7, 68, "Next"}, {14, 67, "Possible"}, {15, 68, "Moves"}, {19, 68, "Score"}, {23, 68, "Time"}};
  for (const Label& l : labels) {
    const int length = static_cast<int>(std::string(l.text).size());
    EXPECT_EQ(ReadText(screen, l.row, l.col, length), l.text);
    for (int col = l.col; col < l.col + length; ++col) EXPECT_EQ(InkColour(screen, l.row, col), 7);
  }
  EXPECT_EQ(ReadText(screen, 11, 67, 5), "  66 ");
  EXPECT_EQ(ReadText(screen, 20, 67, 5), "   0 ");
  EXPECT_EQ(ReadText(screen, 16, 67, 6), "  --  ");
  EXPECT_EQ(ReadText(screen, 24, 68, 5), "01:01");
  // Each sampled column holds a digit, since a blank cell has no ink to test: 69 is the first 6 of
  // "  66 ", and 70 is the 0 of the score.
  EXPECT_EQ(InkColour(screen, 11, 69), 15);
  EXPECT_EQ(InkColour(screen, 20, 70), 15);
  EXPECT_EQ(InkColour(screen, 24, 68), 15);
  EXPECT_EQ(screen.Colour(), 15);
  EXPECT_FLOAT_EQ(ui.ShownTime, 161.0f);

  // The emblem, combined by exclusive or with the black inside of the window frame.
  for (int y = 0; y < 16; ++y) {
    // Exclusive or with 0 leaves a colour unchanged, so the emblem's own colours are expected.
    // ASSERT stops at the first wrong pixel instead of reporting up to 256.
    for (int x = 0; x < 16; ++x) ASSERT_EQ(screen.Pixel(45 + x, 63 + y), EmblemColour(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace zen::test
