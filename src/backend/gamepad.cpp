// The gamepad's buttons as keys and mouse buttons, and the stick as the pointer's speed.
#include "backend/gamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/pc_key.h"
#include "platform/platform.h"

namespace zen {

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

bool TriggerHeld(double pulled, bool heldBefore) { return heldBefore ? pulled >= 0.25 : pulled >= 0.5; }

void PadInput::Set(PadButton button, double value, PlayerInput& input) {
  const int index = static_cast<int>(button);
  if (index < 0 || index >= static_cast<int>(held_.size())) return;
  const bool trigger = button == PadButton::LeftTrigger || button == PadButton::RightTrigger;
  const bool held = trigger ? TriggerHeld(value, held_[index]) : value >= 0.5;
  if (held == held_[index]) return;
  held_[index] = held;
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
  for (int i = 0; i < static_cast<int>(held_.size()); ++i) Set(static_cast<PadButton>(i), 0.0, input);
}

double StickPointer::Speed(double deflection) {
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
  Advance(nowMs);
  vx_ = Speed(x);
  vy_ = Speed(y);
}

PointerShift StickPointer::Take(double nowMs) {
  Advance(nowMs);
  const PointerShift shift{static_cast<int>(std::trunc(fx_)), static_cast<int>(std::trunc(fy_))};
  fx_ -= shift.dx;
  fy_ -= shift.dy;
  if (!Moving()) fx_ = fy_ = 0.0;
  return shift;
}

}  // namespace zen
