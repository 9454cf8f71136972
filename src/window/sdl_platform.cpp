// The windowed backend: ties the window, input, clock and speaker to the game's services.
#include "window/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "fileio/files.h"
#include "window/compose_cache.h"
#include "window/session_bus.h"
#include "window/video_driver.h"
#include "window/window_settings.h"

namespace zen {

namespace {
constexpr int kDefaultRefreshHz = 60;

// The display's frame in milliseconds (the window's display; 60 Hz when it cannot tell).
double FrameMs(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int hz = kDefaultRefreshHz;
  if (window != nullptr && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate >= 30) {
    hz = mode.refresh_rate;
  }
  return 1000.0 / hz;
}

// SDL's stand-in drivers show nothing anyone can see or type into.
bool IsStandInDriver(const char* name) { return DriverIsOneOf(name, {"dummy", "evdev", "offscreen"}); }

// A real display, or the driver SDL_VIDEODRIVER names (tests name the dummy driver).
bool InitVideo() {
  const NoBusLaunched noBus;
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  const bool namesOne = named != nullptr && *named != '\0';
  const ComposeCacheKept composeCache(!namesOne || SDL_strcmp(named, "x11") == 0);
  if (namesOne) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  std::vector<std::string> available;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (name != nullptr && !IsStandInDriver(name)) available.emplace_back(name);
  }
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  for (const std::string& name : DriverOrder(available, wayland != nullptr && *wayland != '\0')) {
    // Over an SDL_VIDEODRIVER set empty, which SDL would read before a hint of normal priority.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  return false;
}
}  // namespace

SdlSession::SdlSession() {
  // A puzzle left open on the desktop should not keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SIGTERM, SIGINT and SIGHUP are the game's own close requests (platform/signals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  video_ = InitVideo();
}

SdlSession::~SdlSession() { SDL_Quit(); }

SdlPlatform::SdlPlatform(const SdlOptions& options) : settingsFile_(options.settingsFile), noMouse_(options.noMouse) {
  screen_.SetColourSet(options.colours ? *options.colours : ReadKeptColours(settingsFile_).value_or(ColourSet::Game));
  if (session_.video()) display_ = video_.Open(options);
  frameMs_ = FrameMs(video_.window());
  SetFrameMs(frameMs_);
  if (display_) {
    displayLoss_.Start(video_.window(), [this] { RunDisplayLostAction(); });
    eventWait_.Start(video_.window(), SDL_GetCurrentVideoDriver());
    SDL_StartTextInput();
    // The driver's pointer starts hidden until the game resets and shows it.
    SyncHostPointer();
  }
}

bool SdlPlatform::HasDisplay() { return display_; }

bool SdlPlatform::StartAudio() {
  if (!audioTried_) {
    audioTried_ = true;
    soundDevice_ = audio_.Open();
    if (!soundDevice_)
      std::cerr << "zendrilo: no sound device (" << SDL_GetError() << "); the game plays without sound\n";
  } else if (soundDevice_ && !audio_.IsOpen()) {
    // Let go of when the last sound had been played: taken again for this one.
    audio_.Open();
  }
  return audio_.IsOpen();
}

double SdlPlatform::SpeakerLookMs() { return audio_.MsUntilLetGo(); }

void SdlPlatform::PumpEvents() {
  if (!display_) return;
  // The gamepads are looked for once the first picture is out, so as not to hold it up.
  if (!padsTried_ && video_.Presentations() > 0) {
    padsTried_ = true;
    if (!pads_.Start()) std::cerr << "zendrilo: no gamepads (" << SDL_GetError() << ")\n";
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (pads_.HandleEvent(event, input_, NowMs())) continue;
    if (event.type == SDL_QUIT) {
      RequestClose();
      continue;
    }
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: RequestClose(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: video_.Exposed(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: video_.Relayout(); break;
        default: break;
      }
    }
    if (event.type == SDL_KEYDOWN && IsScalingSwitch(event.key.keysym)) {
      if (event.key.repeat == 0) video_.ToggleScaling();
      continue;
    }
    if (event.type == SDL_KEYDOWN && IsColourSwitch(event.key.keysym)) {
      if (event.key.repeat == 0) SwitchColours();
      continue;
    }
    if (sdlInput_.HandleEvent(event, video_.PictureInWindow(), input_, pointer_)) video_.ToggleFullscreen();
  }
  MovePointerByStick();
  audio_.LetGoWhenSilent();
}

void SdlPlatform::MovePointerByStick() {
  const PointerShift shift = pads_.TakeStick(NowMs());
  if (shift == PointerShift{}) return;
  pointer_.SetPosition(pointer_.x() + shift.dx, pointer_.y() + shift.dy);
  // The host's pointer shows where it is, but only in a window it is over.
  if (SDL_GetMouseFocus() == video_.window()) {
    const SDL_Point p = ScreenToWindow({pointer_.x(), pointer_.y()}, video_.PictureInWindow());
    SDL_WarpMouseInWindow(video_.window(), p.x, p.y);
  }
}

void SdlPlatform::SwitchColours() {
  screen_.SetColourSet(OtherColourSet(screen_.colourSet()));
  if (settingsFile_.empty()) return;
  if (const int error = KeepColours(settingsFile_, screen_.colourSet())) {
    std::cerr << "zendrilo: the colours can't be kept for the next start: " << Utf8FromPath(settingsFile_) << ": "
              << std::strerror(error) << "\n";
  }
}

MouseResetResult SdlPlatform::MouseDriverReset() {
  if (!display_ || noMouse_) return {0, 0};
  PumpEvents();
  pointer_.Reset();
  if (const auto host = sdlInput_.HostPosition()) pointer_.SetPosition(host->x, host->y);
  SyncHostPointer();
  return {-1, kMouseButtons};
}

void SdlPlatform::Tone(double hertz, double seconds) {
  if (StartAudio()) audio_.Tone(hertz, seconds);
}

double SdlPlatform::SoundLeftMs() {
  audio_.LetGoWhenSilent();
  return audio_.IsOpen() ? audio_.MsUntilLetGo() : 0.0;
}

double SdlPlatform::NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SdlPlatform::WaitForEvent(double ms) {
  eventWait_.Wait(std::min(ms, pads_.LookMs(frameMs_)), pads_.WaitFiles());
  pads_.DrainWaitFiles();
}

void SdlPlatform::ShowHostPointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

std::unique_ptr<Platform> MakeSdlPlatform(const SdlOptions& options) { return std::make_unique<SdlPlatform>(options); }

}  // namespace zen
