// The windowed backend: ties the window, input, clock and speaker to the game's services.
#include "platform/sdl/sdl_platform.h"

#include <algorithm>

#include "platform/sdl/video_driver.h"
#include "platform/time_of_day.h"

namespace zen {

namespace {
constexpr double kBellHertz = 800.0;
constexpr double kBellSeconds = 0.1;
constexpr int kMouseButtons = 3;
constexpr int kPollSliceMs = 4;
constexpr int kDefaultRefreshHz = 60;

using SteadyClock = std::chrono::steady_clock;

// Video drivers that can sleep until their next event; the others are only polled.
bool WaitsForEvents(const char* driver) { return DriverIsOneOf(driver, {"x11", "wayland", "windows", "cocoa"}); }

SteadyClock::duration FrameLength(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int hz = kDefaultRefreshHz;
  if (window != nullptr && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate >= 30) {
    hz = mode.refresh_rate;
  }
  return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / hz));
}
// The time the clock moves on to its next tick, a millisecond late so it surely has.
SteadyClock::time_point NextTick() {
  const double wait = SecondsToNextTick(SecondsSinceMidnight()) + 0.001;
  return SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(wait));
}

// SDL's stand-in drivers show nothing anyone can see or type into.
bool IsStandInDriver(const char* name) { return DriverIsOneOf(name, {"dummy", "evdev", "offscreen"}); }

// A real display, or the driver SDL_VIDEODRIVER names (tests name the dummy driver).
bool InitVideo() {
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  if (named != nullptr && *named != '\0') return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (name == nullptr || IsStandInDriver(name)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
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

bool SdlSession::StartAudio() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

SdlPlatform::SdlPlatform(const SdlOptions& options) : noMouse_(options.noMouse) {
  if (session_.video()) display_ = video_.Open(options);
  blockingWait_ = WaitsForEvents(SDL_GetCurrentVideoDriver());
  frame_ = FrameLength(video_.window());
  if (display_) {
    displayLoss_.Start(video_.window(), [this] { RunDisplayLostAction(); });
    SDL_StartTextInput();
    // The driver's pointer starts hidden until the game resets and shows it.
    SyncHostCursor();
  }
}

bool SdlPlatform::HasDisplay() { return display_; }

bool SdlPlatform::StartAudio() {
  if (!audioTried_) {
    audioTried_ = true;
    if (session_.StartAudio()) audio_.Open();
  }
  return audio_.IsOpen();
}

void SdlPlatform::PumpEvents() {
  if (!display_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      RequestClose();
      ++closeEvents_;
      continue;
    }
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          RequestClose();
          ++closeEvents_;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: video_.Exposed(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: video_.Relayout(); break;
        default: break;
      }
    }
    if (input_.HandleEvent(event, video_.PictureInWindow(), pointer_)) video_.ToggleFullscreen();
  }
  audio_.PauseWhenSilent();
}

std::string SdlPlatform::PollKey() {
  PumpEvents();
  Present();
  looked_ = Wakes();
  return input_.PollKey();
}

MouseResetResult SdlPlatform::MouseDriverReset() {
  if (!display_ || noMouse_) return {0, 0};
  PumpEvents();
  pointer_.Reset();
  if (const auto host = input_.HostPosition()) pointer_.SetPosition(host->x, host->y);
  SyncHostCursor();
  return {-1, kMouseButtons};
}

void SdlPlatform::MouseDriverShow() {
  pointer_.Show();
  SyncHostCursor();
}

void SdlPlatform::MouseDriverHide() {
  pointer_.Hide();
  SyncHostCursor();
}

MouseReading SdlPlatform::MouseDriverStatus() {
  PumpEvents();
  Present();
  looked_ = Wakes();
  return {input_.TakeButtons(), pointer_.x(), pointer_.y()};
}

void SdlPlatform::MouseDriverSetPosition(int x, int y) {
  pointer_.SetPosition(x, y);
  // Move the host pointer too, but never pull it into a window it is not over.
  if (display_ && SDL_GetMouseFocus() == video_.window()) {
    const SDL_Point p = ScreenToWindow({pointer_.x(), pointer_.y()}, video_.PictureInWindow());
    SDL_WarpMouseInWindow(video_.window(), p.x, p.y);
  }
}

void SdlPlatform::MouseDriverSetHorizontalRange(int lo, int hi) { pointer_.SetHorizontalRange(lo, hi); }

void SdlPlatform::MouseDriverSetVerticalRange(int lo, int hi) { pointer_.SetVerticalRange(lo, hi); }

double SdlPlatform::Clock() {
  Present();
  return QuantiseToTick(SecondsSinceMidnight());
}

void SdlPlatform::Tone(double hertz, double seconds) {
  if (StartAudio()) audio_.Tone(hertz, seconds);
}

void SdlPlatform::PlayMusic(std::string_view music) {
  if (!StartAudio()) return;
  for (const MusicNote& note : music_.Parse(music)) {
    audio_.Tone(note.hertz, note.sounding);
    audio_.Tone(0.0, note.silence);
  }
  // Wait for the end, keeping the window alive; input stays in the buffer for later.
  while (audio_.Busy()) {
    PumpEvents();
    ShowPending();
    const double left = audio_.QueuedSeconds();
    WaitForEvents(std::clamp(static_cast<int>(left * 1000.0), 1, 20));
  }
  audio_.PauseWhenSilent();
}

void SdlPlatform::Bell() { Tone(kBellHertz, kBellSeconds); }

void SdlPlatform::ShowNow() {
  if (video_.Show(screen_)) lastShown_ = SteadyClock::now();
}

void SdlPlatform::Present() {
  if (!display_ || !video_.Pending(screen_)) return;
  if (SteadyClock::now() - lastShown_ >= frame_) ShowNow();
}

void SdlPlatform::ShowPending() {
  if (!display_ || !video_.Pending(screen_)) return;
  const TimePoint due = lastShown_ + frame_;
  if (SteadyClock::now() < due) WaitUntil(due, false);
  ShowNow();
}

void SdlPlatform::WaitForEvents(int ms) {
  if (ms <= 0) return;
  if (blockingWait_) {
    SDL_WaitEventTimeout(nullptr, ms);
    return;
  }
  // SDL would poll this driver every millisecond; a few milliseconds a look is still
  // well inside a frame and costs a fraction of the wake-ups.
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(ms);
  for (;;) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const Uint64 now = SDL_GetTicks64();
    if (now >= deadline) return;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(deadline - now, kPollSliceMs)));
  }
}

void SdlPlatform::WaitUntil(TimePoint deadline, bool endOnInput) {
  const unsigned long seen = Wakes();
  for (;;) {
    const auto left = deadline - SteadyClock::now();
    if (left <= SteadyClock::duration::zero()) return;
    // Rounded up, so the wait never ends just short of the deadline and spins.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    WaitForEvents(static_cast<int>(ms));
    PumpEvents();
    if (endOnInput && Wakes() != seen) return;
  }
}

void SdlPlatform::Idle() {
  if (!display_) return;
  PumpEvents();
  ShowPending();
  // Input that came since the program last looked ends the wait at once; input it has
  // seen and left waiting (a key while it waits for a button) does not, or it would spin.
  if (Wakes() != looked_) {
    looked_ = Wakes();
    return;
  }
  const auto left = NextTick() - SteadyClock::now();
  WaitForEvents(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
  PumpEvents();
}

void SdlPlatform::IdleUntilTick() {
  if (!display_) return;
  PumpEvents();
  ShowPending();
  WaitUntil(NextTick(), true);
}

void SdlPlatform::AwaitFrame() {
  if (!display_) return;
  PumpEvents();
  ShowPending();
}

void SdlPlatform::SyncHostCursor() {
  if (!display_) return;
  const bool show = pointer_.Visible();
  if (hostCursorShown_ == show) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  hostCursorShown_ = show;
}

std::unique_ptr<Platform> MakeSdlPlatform(const SdlOptions& options) {
  return std::make_unique<SdlPlatform>(options);
}

}  // namespace zen
