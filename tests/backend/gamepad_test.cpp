// The gamepad's layout: each button's key or mouse button, the triggers' two thresholds and
// the stick's dead zone, speed and carried fractions.
#include "backend/gamepad.h"

#include <gtest/gtest.h>

#include "platform/pc_key.h"
#include "platform/platform.h"

namespace zen {
namespace {

TEST(Gamepad, EachButtonIsTheKeyOrMouseButtonOfTheLayout) {
  struct Case {
    PadButton button;
    std::optional<std::string> key;
    int mouseButton;
  } const cases[] = {
      {PadButton::A, "\r", 0},
      {PadButton::B, "\x1b", 0},
      {PadButton::X, ExtendedKey(PcKey::Z), 0},      // Alt+Z, Undo
      {PadButton::Y, ExtendedKey(PcKey::R), 0},      // Alt+R, Redo
      {PadButton::Start, ExtendedKey(PcKey::P), 0},  // Alt+P, the first menu
      {PadButton::Up, ExtendedKey(PcKey::Up), 0},
      {PadButton::Down, ExtendedKey(PcKey::Down), 0},
      {PadButton::Left, ExtendedKey(PcKey::Left), 0},
      {PadButton::Right, ExtendedKey(PcKey::Right), 0},
      {PadButton::LeftTrigger, std::nullopt, kLeftButton},
      {PadButton::RightTrigger, std::nullopt, kRightButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    const PadAction action = ActionOf(c.button);
    EXPECT_EQ(action.key, c.key);
    EXPECT_EQ(action.mouseButton, c.mouseButton);
  }
}

TEST(Gamepad, ATriggerIsPressedFromHalfWayAndLetGoBelowAQuarter) {
  EXPECT_FALSE(TriggerHeld(0.49, false));
  EXPECT_TRUE(TriggerHeld(0.5, false));
  EXPECT_TRUE(TriggerHeld(0.3, true));  // resting near the middle does not let go
  EXPECT_FALSE(TriggerHeld(0.2, true));
}

TEST(Gamepad, TheStickMovesNothingAtRestAndTheScreensWidthASecondAtFullTilt) {
  EXPECT_EQ(StickPointer::Speed(0.0), 0.0);
  EXPECT_EQ(StickPointer::Speed(StickPointer::kDeadZone), 0.0);
  EXPECT_EQ(StickPointer::Speed(-0.15), 0.0);
  EXPECT_DOUBLE_EQ(StickPointer::Speed(1.0), StickPointer::kFullSpeed);
  EXPECT_DOUBLE_EQ(StickPointer::Speed(-1.0), -StickPointer::kFullSpeed);
  EXPECT_LT(StickPointer::Speed(0.6), StickPointer::kFullSpeed / 2);  // fine control near the middle

  StickPointer stick;
  stick.Aim(0.1, -0.1, 0.0);
  EXPECT_FALSE(stick.Moving());
  EXPECT_EQ(stick.Take(1000.0), PointerShift{});
  // Full right and half way up, taken in steps of a display frame: the pixels add up as in
  // one step, the fractions carried.
  stick.Aim(1.0, -0.6, 1000.0);
  EXPECT_TRUE(stick.Moving());
  PointerShift sum;
  for (int frame = 1; frame <= 60; ++frame) {
    const PointerShift s = stick.Take(1000.0 + frame * 1000.0 / 60.0);
    sum.dx += s.dx;
    sum.dy += s.dy;
  }
  EXPECT_NEAR(sum.dx, StickPointer::kFullSpeed, 1.0);
  EXPECT_NEAR(sum.dy, StickPointer::Speed(-0.6), 1.0);
  // Let go: no further step, whatever time passes.
  stick.Aim(0.0, 0.0, 2000.0);
  (void)stick.Take(2000.0);
  EXPECT_FALSE(stick.Moving());
  EXPECT_EQ(stick.Take(5000.0), PointerShift{});
}

TEST(Gamepad, APauseOfTheGameMovesThePointerNoFurtherThanAShortStep) {
  StickPointer stick;
  stick.Aim(1.0, 0.0, 0.0);
  const PointerShift s = stick.Take(3000.0);
  EXPECT_NEAR(s.dx, StickPointer::kFullSpeed * StickPointer::kLongestStepMs / 1000.0, 1.0);
}

}  // namespace
}  // namespace zen
