// The interface state: input mode, pointer, images, the control table, the menu table
// and the other values that menus, dialogs and drawing share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace zen {

// A control drawn grey and not chosen, drawn plain, or chosen (a radio button's dot, a check
// box's cross).
enum class ControlState { Disabled, Normal, Selected };

// One slot of the dialog toolkit's control table.
struct Control {
  ControlState State = ControlState::Disabled;
  std::int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::int16_t HotPos = 0;
  std::int16_t HotKey = 0;
};

inline constexpr int kImageWords = 4000;
inline constexpr int kImageSlotWords = 258;
inline constexpr int kMenuCount = 4;
inline constexpr int kMaxMenuItems = 8;

// How the player points at the board: with the mouse, or with the keys moving the game's
// own arrow (the mouse still works in menus and dialogs).
enum class InputMode { Mouse, Keyboard };

struct InterfaceState {
  InputMode Input = InputMode::Mouse;
  std::int16_t NoMouse = 0;
  std::int16_t SoundOn = 0;

  // The keyboard-mode pointer (the arrow tip) and the block under it.
  std::int16_t PointerX = 297;
  std::int16_t PointerY = 233;
  std::int16_t PointerStepX = 32;
  std::int16_t PointerStepY = 36;
  std::int16_t PointerDrawn = 0;
  std::vector<Word> PointerBackground;

  float ShownTime = 0;

  std::array<Word, kImageWords> Images{};
  std::vector<Word> ArrowImage;
  std::vector<Word> ArrowMask;
  std::vector<Word> MenuHighlight;
  std::vector<Word> SavedBackground;

  std::array<Control, 21> ControlTable{};
  std::string MessageText;

  // The high score record last read, or the new result; RecordName as read is the whole
  // 30-byte name field.
  std::int16_t RecordScore = 0;
  std::int16_t RecordTime = 0;
  std::string RecordName;

  std::array<std::int16_t, 35> AltScanCodes{};
  std::array<std::int16_t, 6> HelpTopicStart{};  // 1..5

  std::array<std::int16_t, kMenuCount + 1> MenuItemCount{};                              // 1..4
  std::array<std::array<std::string, kMaxMenuItems + 1>, kMenuCount + 1> MenuText{};     // [m][0] title
  std::array<std::array<std::int16_t, kMaxMenuItems + 1>, kMenuCount + 1> MenuHotPos{};  // [m][1..]
};

}  // namespace zen
