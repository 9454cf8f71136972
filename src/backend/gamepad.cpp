// The gamepad's buttons as keys and mouse buttons, the D-pad as typing in a line of text, and
// the stick as the pointer's speed.
#include "backend/gamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/pc_key.h"
#include "platform/platform.h"
#include "ui/text_entry.h"

namespace zen {

// Each button value goes through PadInput::Set, which reduces it to held or not held and acts only
// when that changes. A D-pad press goes to PadTyping while typing is on; other presses are looked
// up here and passed to PlayerInput. The stick takes its own path: StickPointer keeps a speed and
// gathers fractions of pixels until Take hands out whole ones.
PadAction ActionOf(PadButton button) {
  switch (button) {
    case PadButton::A: return {std::string(1, Info(PcKey::Enter).character)};
    case PadButton::B: return {std::string(1, Info(PcKey::Escape).character)};
    case PadButton::X: return {ExtendedKey(PcKey::Z)};      // Alt+Z
    case PadButton::Y: return {ExtendedKey(PcKey::R)};      // Alt+R
    case PadButton::Start: return {ExtendedKey(PcKey::P)};  // Alt+P
    case PadButton::Up: return {ExtendedKey(PcKey::Up)};
    case PadButton::Down: return {ExtendedKey(PcKey::Down)};
    case PadButton::Left: return {ExtendedKey(PcKey::Left)};
    case PadButton::Right: return {ExtendedKey(PcKey::Right)};
    case PadButton::LeftTrigger: return {std::nullopt, kLeftButton};
    case PadButton::RightTrigger: return {std::nullopt, kRightButton};
  }
  return {};
}

bool PadTyping::Types(PadButton button) {
  return button == PadButton::Up || button == PadButton::Down || button == PadButton::Left ||
         button == PadButton::Right;
}

// Changes typed_ in step with the keys it returns. Left returns a backspace even when typed_ is
// empty.
std::vector<std::string> PadTyping::Press(PadButton button) {
  const std::string backspace(1, Info(PcKey::Backspace).character);
  const auto character = [](std::size_t at) { return std::string(1, kPadCharacters[at]); };
  const std::size_t count = kPadCharacters.size();
  switch (button) {
    case PadButton::Left:
      if (!typed_.empty()) typed_.pop_back();
      return {backspace};
    case PadButton::Right:
      if (static_cast<int>(typed_.size()) >= kTextEntryLimit) return {};
      typed_ += kPadCharacters[0];
      return {character(0)};
    case PadButton::Up:
    case PadButton::Down: {
      const bool up = button == PadButton::Up;
      if (typed_.empty()) {
        typed_ += kPadCharacters[up ? 0 : count - 1];
        return {std::string(1, typed_.back())};
      }
      const std::size_t at = kPadCharacters.find(typed_.back());
      // Adding count - 1 steps back without going below zero: with 37 characters, Down on A gives
      // (0 + 36) % 37 = 36, the space. The find succeeds because typed_ only receives characters
      // from kPadCharacters.
      typed_.back() = kPadCharacters[(at + (up ? 1 : count - 1)) % count];
      return {backspace, std::string(1, typed_.back())};
    }
    default: return {};
  }
}

bool TriggerHeld(double pulled, bool heldBefore) { return heldBefore ? pulled >= 0.25 : pulled >= 0.5; }

void PadInput::Set(PadButton button, double value, PlayerInput& input) {
  const int index = static_cast<int>(button);
  if (index < 0 || index >= static_cast<int>(held_.size())) return;
  const bool trigger = button == PadButton::LeftTrigger || button == PadButton::RightTrigger;
  const bool held = trigger ? TriggerHeld(value, held_[index]) : value >= 0.5;
  // A repeated value ends here, so a button kept down types its key once.
  if (held == held_[index]) return;
  held_[index] = held;
  if (held && typing_ && PadTyping::Types(button)) {
    for (const std::string& key : line_.Press(button)) input.Type(key);
    input.Wake();
    return;
  }
  const PadAction action = ActionOf(button);
  if (held && action.key) {
    input.Type(*action.key);
    input.Wake();
  }
  if (action.mouseButton != 0) {
    if (held)
      input.PressButton(action.mouseButton);
    else
      input.ReleaseButton(action.mouseButton);
  }
}

void PadInput::ReleaseAll(PlayerInput& input) {
  // Zero is below both thresholds, so held buttons see a release and the others return early.
  for (int i = 0; i < static_cast<int>(held_.size()); ++i) Set(static_cast<PadButton>(i), 0.0, input);
}

void PadInput::SetTyping(bool typing) {
  // Only the change from off to on starts a line; repeated calls with true keep what was typed.
  if (typing && !typing_) line_.Start();
  typing_ = typing;
}

double StickPointer::Speed(double deflection) {
  // For a deflection of 0.6 this is 0.4 / 0.8 = 0.5, giving 640 * 0.25 = 160 pixels a second.
  // Squaring loses the sign, so copysign restores it.
  const double beyond = (std::min(std::abs(deflection), 1.0) - kDeadZone) / (1.0 - kDeadZone);
  if (beyond <= 0.0) return 0.0;
  return std::copysign(kFullSpeed * beyond * beyond, deflection);
}

void StickPointer::Advance(double nowMs) {
  if (lastMs_ && Moving()) {
    const double seconds = std::clamp(nowMs - *lastMs_, 0.0, kLongestStepMs) / 1000.0;
    fx_ += vx_ * seconds;
    fy_ += vy_ * seconds;
  }
  lastMs_ = nowMs;
}

void StickPointer::Aim(double x, double y, double nowMs) {
  // The time already passed must be counted at the old speed before the new one is set.
  Advance(nowMs);
  vx_ = Speed(x);
  vy_ = Speed(y);
}

PointerShift StickPointer::Take(double nowMs) {
  Advance(nowMs);
  // Truncation goes toward zero: -1.7 moves -1 and keeps -0.7.
  const PointerShift shift{static_cast<int>(std::trunc(fx_)), static_cast<int>(std::trunc(fy_))};
  fx_ -= shift.dx;
  fy_ -= shift.dy;
  // A stopped stick drops its remainder, so it cannot leak into the next movement.
  if (!Moving()) fx_ = fy_ = 0.0;
  return shift;
}

}  // namespace zen
