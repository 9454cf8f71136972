// The standard gamepad as the game's keyboard and mouse, the same in the window and the page:
// the D-pad is the arrow keys, A Enter, B Esc, X Undo (Alt+Z), Y Redo (Alt+R), Start the first
// menu (Alt+P), the triggers the mouse buttons and the left stick the pointer. While a line of
// text is asked for (the window's pads only), the D-pad types it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/player_input.h"

namespace zen {

enum class PadButton : std::uint8_t { A, B, X, Y, Start, Up, Down, Left, Right, LeftTrigger, RightTrigger };

// What pressing a pad button does: a key into the buffer, or a mouse button held while it is.
struct PadAction {
  std::optional<std::string> key;
  int mouseButton = 0;  // the driver's bit
};
PadAction ActionOf(PadButton button);

// A trigger (0 let go .. 1 pulled fully) counts as pressed from half way, and as let go again
// only below a quarter, so one that rests near the middle does not flicker.
bool TriggerHeld(double pulled, bool heldBefore);

// What the D-pad types while a line of text is asked for, where the arrow keys do nothing:
// Up and Down turn the last character the pad typed to the next or the one before in
// kPadCharacters (round from the last to the first), or type the first or the last when the pad
// has typed none in this line; Right types a new character, the first; Left takes back the
// last, as Backspace. The line's own limit holds: a character the line has no room for is not
// typed. The pad keeps count of its own characters only: a key typed on a keyboard meanwhile is
// not one of them.
class PadTyping {
 public:
  static constexpr std::string_view kPadCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";

  // A new line, nothing typed in it yet.
  void Start() { typed_.clear(); }
  // Whether the button types: the D-pad's four.
  static bool Types(PadButton button);
  // The keys a D-pad press types (none when the line is full).
  std::vector<std::string> Press(PadButton button);

 private:
  std::string typed_;
};

// The pads' buttons as one: a press puts its key in the buffer, a trigger holds its mouse button
// while it is pulled.
class PadInput {
 public:
  // A button's new value: 0 let go .. 1 pressed fully (a trigger anywhere between).
  void Set(PadButton button, double value, PlayerInput& input);
  // Lets go of every button, as when the last pad is gone.
  void ReleaseAll(PlayerInput& input);
  // Whether a line of text is asked for: the D-pad types it (PadTyping) while one is.
  void SetTyping(bool typing);

 private:
  std::array<bool, static_cast<int>(PadButton::RightTrigger) + 1> held_{};
  bool typing_ = false;
  PadTyping line_;
};

// Whole pixels the pointer moves.
struct PointerShift {
  int dx = 0;
  int dy = 0;
  bool operator==(const PointerShift&) const = default;
};

// The left stick as the pointer's speed: nothing within a fifth of its travel from the middle
// (a stick at rest is seldom quite there), from there growing with the square of the rest of
// the way, to the screen's width in a second at full tilt.
class StickPointer {
 public:
  static constexpr double kDeadZone = 0.2;
  static constexpr double kFullSpeed = 640.0;  // screen pixels a second
  // A pause longer than this (the game busy, the machine asleep) moves the pointer no further.
  static constexpr double kLongestStepMs = 100.0;

  // The stick's new place, each axis -1..1 (right and down positive), at `nowMs`.
  void Aim(double x, double y, double nowMs);
  // Whether the pointer moves while the stick stays where it is.
  bool Moving() const { return vx_ != 0.0 || vy_ != 0.0; }
  // The pixels moved since the last take; fractions are kept for the next.
  PointerShift Take(double nowMs);

  static double Speed(double deflection);

 private:
  void Advance(double nowMs);

  double vx_ = 0.0;
  double vy_ = 0.0;
  double fx_ = 0.0;
  double fy_ = 0.0;
  std::optional<double> lastMs_;
};

}  // namespace zen
