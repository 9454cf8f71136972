// A windowed platform under SDL's dummy drivers, and helpers that inject host events.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "headless/screen_dump.h"
#include "screen/screen.h"
#include "window/sdl_platform.h"

namespace zen {

// SDL's dummy video and audio drivers for every window made from here on.
inline void UseDummyDrivers() {
  // The last argument replaces a value already in the environment. SDL reads these when its
  // subsystems start, so they must be set before the platform is built.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The window backend with a hook at every key poll and button query, on the game's own
// thread: a test's player acts once the game has got where the test means, however slow it runs.
class PolledPlatform : public SdlPlatform {
 public:
  using SdlPlatform::SdlPlatform;
  std::string PollKey() override {
    if (onPoll) onPoll();
    return SdlPlatform::PollKey();
  }
  MouseReading MouseDriverStatus() override {
    if (onPoll) onPoll();
    return SdlPlatform::MouseDriverStatus();
  }
  std::function<void()> onPoll;
};

inline std::unique_ptr<SdlPlatform> MakeDummyPlatform(const SdlOptions& options) {
  UseDummyDrivers();
  return std::make_unique<SdlPlatform>(options);
}

// Sets the scale alone; the other options keep their defaults.
inline std::unique_ptr<SdlPlatform> MakeDummyPlatform(int scale) {
  SdlOptions options;
  options.scale = scale;
  return MakeDummyPlatform(options);
}

// Only queues the event; the platform sees it when it next takes events from SDL.
inline void PushKeyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

inline void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copying at most one byte less than the array keeps the final zero from e{}, so longer text is
  // cut but still terminated.
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

// Queues the motion without moving SDL's own mouse state.
inline void PushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

inline void PushButton(Uint8 button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The window's close button.
inline void PushCloseButton() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

// The zero byte is built by count, since a "\0" literal would convert to an empty string; the
// result is always two characters long.
inline std::string Ext(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// Whether the screen's text row `row` holds `text` from column `col` (rows and columns from 1).
inline bool ShowsText(const Screen& screen, int row, int col, const std::string& text) {
  const std::string all = ScreenText(screen);
  std::size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; ++r) at = all.find('\n', at) + 1;
  // Columns are characters: skip the UTF-8 continuation bytes of the dump's symbols.
  for (int c = 1; c < col && at < all.size(); ++c) {
    ++at;
    while (at < all.size() && (static_cast<unsigned char>(all[at]) & 0xc0) == 0x80) ++at;
  }
  return at < all.size() && all.compare(at, text.size(), text) == 0;
}

}  // namespace zen
