// The mouse module's readings: one driver query each, none without a driver.
#include "input/mouse.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace zen {
namespace {

using test::FakeApp;

// The pointer moves on at every query, as it may while the player clicks: a position is
// read at two moments, x at the first and y at the second.
TEST(Mouse, EachReadingIsAQueryOfItsOwn) {
  FakeApp f;
  int queries = 0;
  f.platform.buttons = 3;
  f.platform.onStatus = [&queries](test::FakePlatform& p) {
    ++queries;
    p.x = 100 + queries;
    p.y = 200 + queries;
  };
  EXPECT_EQ(MouseButtons(f.app), 3);  // both buttons: the whole mask
  const PointerPosition at = MousePosition(f.app);
  EXPECT_EQ(at.x, 102);
  EXPECT_EQ(at.y, 203);
  EXPECT_EQ(MouseY(f.app), 204);
  EXPECT_EQ(MouseX(f.app), 105);
  EXPECT_EQ(queries, 5);
}

TEST(Mouse, WithoutADriverNothingIsQueriedAndNoButtonIsDown) {
  FakeApp f;
  f.app.ui.NoMouse = 1;
  f.platform.buttons = 1;
  f.platform.x = 50;
  f.platform.y = 60;
  int queries = 0;
  f.platform.onStatus = [&queries](test::FakePlatform&) { ++queries; };
  EXPECT_EQ(MouseButtons(f.app), 0);
  const PointerPosition at = MousePosition(f.app);
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(queries, 0);
}

}  // namespace
}  // namespace zen
