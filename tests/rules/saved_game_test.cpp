// The checks a saved game must pass before it is opened, on small hand-made games.
#include "rules/saved_game.h"

#include "support/rules_fixture.h"

namespace zen::test {
namespace {

// With 5 patterns the hex grid's fifth start tile sits on 75, and 65 is a free cell; with 6 it
// is the other way round for the fifth tile.
TEST(SavedGameCheck, TheStartCellsAreThoseOfTheGamesPatternCount) {
  struct Case {
    int patterns;
    CellCode hole;
    bool playable;
  } cases[] = {{5, 65, true}, {5, 75, false}, {6, 65, false}, {6, 75, true}};
  for (const Case& c : cases) {
    SavedGame s = SavedGameOf(Dealt(GridKind::Hex, c.patterns, 0, 3), 1.0f);
    s.HoleCount = 1;
    s.HoleCell[1] = c.hole;
    EXPECT_EQ(IsPlayableSavedGame(s), c.playable) << c.patterns << " patterns, hole on " << c.hole;
  }
}

}  // namespace
}  // namespace zen::test
