// The full game screen: pointer reset, clearing, and every piece in place.
#include <gtest/gtest.h>

#include "display/game_screen.h"
#include "support/display_fixture.h"

namespace zen::test {
namespace {

class GameScreen : public DisplayTest {
 protected:
  GameScreen() {
    ui.MenuText[1][0] = "Zendrilo";
    ui.MenuText[2][0] = "Move";
    ui.MenuText[3][0] = "Options";
    ui.MenuText[4][0] = "Help";
    game.TileCount = 72;
    game.NextIndex = 7;
    game.Deal[7] = static_cast<std::int16_t>(Tile(2, 3));
    game.StartTime = 50.0f;
    game.NowTime = 50.0f;
  }
};

TEST_F(GameScreen, PointerGoesBackToTheMiddleOfEachGrid) {
  struct Case {
    GridKind grid;
    int stepX, x;
  };
  const Case cases[] = {{GridKind::Hex, 32, 297}, {GridKind::Square, 36, 315}};
  for (const Case& c : cases) {
    SetGrid(c.grid);
    ui.PointerX = 99;
    ui.PointerY = 125;
    ui.PointerStepX = 1;
    ui.PointerStepY = 1;
    ui.PointerDrawn = 1;
    DrawGameScreen(app);
    EXPECT_EQ(ui.PointerX, c.x);
    EXPECT_EQ(ui.PointerY, 233);
    EXPECT_EQ(ui.PointerStepX, c.stepX);
    EXPECT_EQ(ui.PointerStepY, 36);
    EXPECT_EQ(ui.PointerDrawn, 0);
  }
}

TEST_F(GameScreen, ClearsThenDrawsPanelBoardPreviewAndMenuBar) {
  for (const GridKind grid : {GridKind::Square, GridKind::Hex}) {
    SetGrid(grid);
    game.Board[3][4] = -1;  // a hole
    game.Board[5][2] = static_cast<std::int16_t>(Tile(6, 0));
    FillScreenWithPattern();
    const int hidesBefore = platform.hides;
    DrawGameScreen(app);
    EXPECT_GT(platform.hides, hidesBefore);  // the mouse pointer is hidden before drawing

    // A hole shows the cleared background.
    const PixelPos hole = CellOrigin(app, 3, 4);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) ASSERT_EQ(screen.Pixel(hole.x + x, hole.y + y), 0) << x << "," << y;
    }
    // Outside the window and between cells nothing of the old picture is left.
    EXPECT_EQ(screen.Pixel(5, 5), 0);
    EXPECT_EQ(screen.Pixel(620, 470), 0);
    const PixelPos empty = CellOrigin(app, 1, 1);
    EXPECT_EQ(screen.Pixel(empty.x, empty.y), kEmptyColour);
    const PixelPos tile = CellOrigin(app, 5, 2);
    EXPECT_EQ(screen.Pixel(tile.x + 1, tile.y), FillColour(6));
    EXPECT_EQ(screen.Pixel(tile.x, tile.y), 0);
    // The preview of Deal[7], the labels and the titles.
    EXPECT_EQ(screen.Pixel(535 + 1, 118), FillColour(2));
    EXPECT_EQ(ReadText(screen, 7, 68, 4), "Next");
    EXPECT_EQ(ReadText(screen, 11, 67, 5), "  66 ");
    EXPECT_EQ(ReadText(screen, 24, 68, 5), "00:00");
    EXPECT_EQ(ReadText(screen, 5, 36, 7, 77), "Options");
    EXPECT_EQ(screen.Pixel(96 - 9, 77), 15);
  }
}

}  // namespace
}  // namespace zen::test
