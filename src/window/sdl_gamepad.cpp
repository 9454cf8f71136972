// SDL's game controller events into the player's input.
#include "window/sdl_gamepad.h"

#include <limits>
#include <optional>

#include "window/pad_device_file.h"

namespace zen {

namespace {

// Buttons with no case here, such as the shoulders and stick clicks, give nullopt; HandleEvent
// then takes their events without passing anything to buttons_.
std::optional<PadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    default: return std::nullopt;
  }
}

// Full deflection, 32767, gives exactly 1.0 and a resting 0 gives 0.0. The negative end is one
// step longer: -32768 gives about -1.00003, so results can fall just below -1.
double AxisValue(Sint16 value) { return value / 32767.0; }

// The joystick events repeat the controllers' in SDL's own terms (turning them off would stop
// SDL reading the pads at all): they are taken and dropped.
bool IsJoystickEvent(Uint32 type) {
  // The range test relies on SDL numbering its joystick events in one run; the touchpad and sensor
  // events lie outside it and are named singly.
  return (type >= SDL_JOYAXISMOTION && type <= SDL_JOYBATTERYUPDATED) || type == SDL_CONTROLLERTOUCHPADDOWN ||
         type == SDL_CONTROLLERTOUCHPADMOTION || type == SDL_CONTROLLERTOUCHPADUP || type == SDL_CONTROLLERSENSORUPDATE;
}

}  // namespace

// Close erases the entry it is given, so the loop takes the first pad afresh each time.
// Controllers must be closed before their subsystem ends.
SdlGamepads::~SdlGamepads() {
  while (!pads_.empty()) Close(pads_.begin()->first);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Start() {
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  started_ = true;
  return true;
}

// Takes SDL's device index, which can shift as pads come and go, so the pad is stored under its
// instance id, which later events carry.
void SdlGamepads::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.count(id) != 0) {
    SDL_GameControllerClose(controller);  // opened twice: SDL counts the opens
    return;
  }
  Pad pad{controller, -1};
  // Without a path, or when the open fails, file stays -1 and Rewatch marks the pad as unwatched.
  if (const char* path = SDL_GameControllerPath(controller)) pad.file = OpenPadFile(path);
  pads_[id] = pad;
  Rewatch();
}

// An id that was never stored, as when Open failed, is ignored.
void SdlGamepads::Close(SDL_JoystickID id) {
  const auto it = pads_.find(id);
  if (it == pads_.end()) return;
  if (it->second.file >= 0) ClosePadFile(it->second.file);
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  Rewatch();
}

// Rebuilds both from pads_, so it must run after each change to the map; otherwise files_ could
// keep a closed descriptor.
void SdlGamepads::Rewatch() {
  files_.clear();
  unwatched_ = false;
  for (const auto& [id, pad] : pads_) {
    if (pad.file >= 0)
      files_.push_back(pad.file);
    else
      unwatched_ = true;
  }
}

void SdlGamepads::DrainWaitFiles() const {
  for (const int file : files_) DrainPadFile(file);
}

double SdlGamepads::LookMs(double frameMs) const {
  return stick_.Moving() || unwatched_ ? frameMs : std::numeric_limits<double>::infinity();
}

bool SdlGamepads::HandleEvent(const SDL_Event& event, PlayerInput& input, double nowMs) {
  switch (event.type) {
    // `which` is a device index in this event but an instance id in the removal below.
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      Close(event.cdevice.which);
      // Pads share one stick and one set of buttons. Once the last is gone, no event would centre
      // or release them.
      if (pads_.empty()) {
        stick_.Aim(0, 0, nowMs);
        buttons_.ReleaseAll(input);
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = ButtonOf(event.cbutton.button))
        buttons_.Set(*button, event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0 : 0.0, input);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.caxis.which);
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
          if (controller != nullptr) {
            // The event carries one axis but Aim needs both, so both are read from SDL's current
            // state.
            stick_.Aim(AxisValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                       AxisValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)), nowMs);
          }
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          buttons_.Set(PadButton::LeftTrigger, AxisValue(event.caxis.value), input);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          buttons_.Set(PadButton::RightTrigger, AxisValue(event.caxis.value), input);
          break;
        default: break;
      }
      return true;
    }
    default: return IsJoystickEvent(event.type);
  }
}

}  // namespace zen
