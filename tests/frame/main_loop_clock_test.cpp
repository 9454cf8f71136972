// The main loop's clock: the time a move, a completion or a save counts is read as the wait
// that the player's input ended, not at the clock's last second before it.
#include <gtest/gtest.h>

#include "frame/main_loop.h"
#include "support/fake_platform.h"

namespace zen {
namespace {

TEST(MainLoopClock, TheIdleStepTakesTheTimeAsItsWaitEndsAndAFinishedGameKeepsItsOwn) {
  struct Case {
    const char* what;
    std::int16_t gameOver;
    float nowAfter;  // NowTime and the clock shown after the wait
  };
  // The clock turned to 00:01 at 36001.0; the wait ends with a key 0.7 s later.
  const Case cases[] = {
      {"a game in play", 0, 36001.7f},
      {"a finished game", 1, 36001.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FakeApp f;
    GameState& g = f.game;
    g.TileCount = 72;
    g.NextIndex = 10;
    g.PossibleDone = 1;
    g.PossibleCount = 5;
    g.StartTime = 36000.0f;
    g.NowTime = 36001.0f;
    f.ui.ShownTime = 36001.0f;
    g.GameOver = c.gameOver;
    f.platform.clock = 36001.0;
    f.platform.onIdle = [](test::FakePlatform& p, int) { p.clock = 36001.7; };
    EXPECT_EQ(IdleStep(f.app), Continuation::LoopHead);
    EXPECT_EQ(f.platform.idleCount, 1);
    EXPECT_FLOAT_EQ(g.NowTime, c.nowAfter);
    // The result a completion hands to the high score is the clock shown.
    EXPECT_FLOAT_EQ(f.ui.ShownTime, c.nowAfter);
  }
}

}  // namespace
}  // namespace zen
