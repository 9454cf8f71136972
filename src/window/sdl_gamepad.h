// Gamepads in the window: SDL's game controllers as the game's keys, mouse buttons and pointer
// (the layout is backend/gamepad's), and the files a wait watches for their input.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "backend/gamepad.h"
#include "backend/player_input.h"

namespace zen {

class SdlGamepads {
 public:
  SdlGamepads() = default;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  ~SdlGamepads();

  // Starts SDL's game controllers; the pads already there arrive as events. False when SDL
  // can't (the game is played without pads then).
  bool Start();

  // Takes a game controller event: a pad come or gone, a button into a key or a mouse button,
  // the stick's new place. False for any other event.
  bool HandleEvent(const SDL_Event& event, PlayerInput& input, double nowMs);
  // Whether a line of text is asked for, which the D-pad then types.
  void SetTyping(bool typing) { buttons_.SetTyping(typing); }
  // The pixels the stick moved the pointer since the last take.
  PointerShift TakeStick(double nowMs) { return stick_.Take(nowMs); }

  // The devices whose input a wait watches, one per pad SDL names a device file of.
  const std::vector<int>& WaitFiles() const { return files_; }
  // Reads what those files hold, so that they stop waking the wait: SDL reads the same input
  // from its own.
  void DrainWaitFiles() const;
  // Milliseconds a wait may last before the pads want a look: a display frame while the stick
  // moves the pointer or a pad has no file to watch (SDL's virtual ones); never otherwise.
  double LookMs(double frameMs) const;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    int file = -1;  // the device, opened for the waits; -1 when SDL names none
  };
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  void Rewatch();

  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  std::vector<int> files_;
  bool unwatched_ = false;  // a pad without a file is open
  StickPointer stick_;
  PadInput buttons_;
};

}  // namespace zen
