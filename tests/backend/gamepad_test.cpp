// The gamepad's layout: each button's key or mouse button, the triggers' two thresholds and
// the stick's dead zone, speed and carried fractions.
#include "backend/gamepad.h"

#include <gtest/gtest.h>

#include "platform/pc_key.h"
#include "platform/platform.h"
#include "ui/text_entry.h"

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

// The keys a run of presses puts in the buffer, taken after each as the game would.
std::vector<std::string> Typed(PadInput& pad, const std::vector<PadButton>& presses) {
  PlayerInput input;
  std::vector<std::string> keys;
  for (const PadButton b : presses) {
    pad.Set(b, 1.0, input);
    pad.Set(b, 0.0, input);
    for (std::string key = input.TakeKey(); !key.empty(); key = input.TakeKey()) keys.push_back(key);
  }
  return keys;
}

TEST(Gamepad, WhileALineIsAskedForTheDPadTypesItAndAAndBStillAnswer) {
  using enum PadButton;
  const std::string back = "\b";
  struct Case {
    const char* what;
    std::vector<PadButton> presses;
    std::vector<std::string> keys;
  } const cases[] = {
      {"Up types the first character", {Up}, {"A"}},
      {"Down types the last", {Down}, {" "}},
      {"Up again turns it to the next", {Up, Up}, {"A", back, "B"}},
      {"round from the last to the first", {Down, Up}, {" ", back, "A"}},
      {"Right types a new one, which Down turns", {Up, Up, Right, Down}, {"A", back, "B", "A", back, " "}},
      {"Left takes the last back; Up then types a new first", {Up, Left, Up}, {"A", back, "A"}},
      {"Left with nothing typed is still Backspace", {Left}, {back}},
      {"A and B answer as Enter and Esc", {Up, A, B}, {"A", "\r", "\x1b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PadInput pad;
    pad.SetTyping(true);
    EXPECT_EQ(Typed(pad, c.presses), c.keys);
  }
}

TEST(Gamepad, TheDPadTypesNoMoreThanTheLineHoldsAndIsTheArrowsAgainOnceItIsAnswered) {
  PadInput pad;
  pad.SetTyping(true);
  const std::vector<PadButton> rights(kTextEntryLimit + 1, PadButton::Right);
  EXPECT_EQ(Typed(pad, rights), std::vector<std::string>(kTextEntryLimit, "A"));
  pad.SetTyping(false);
  EXPECT_EQ(Typed(pad, {PadButton::Up}), std::vector<std::string>{ExtendedKey(PcKey::Up)});
  // A new line starts afresh: Up types the first character rather than turning the last.
  pad.SetTyping(true);
  EXPECT_EQ(Typed(pad, {PadButton::Up}), std::vector<std::string>{"A"});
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
