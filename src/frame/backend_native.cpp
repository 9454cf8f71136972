// The desktop build's backends: a headless script run or the window.
#include "frame/backend.h"

#include "frame/state_dump.h"
#include "frame/window_options.h"
#include "headless/headless_backend.h"
#include "state/app.h"

namespace zen {

// Builds either a headless platform, with its script and state dump, or the SDL window.
Backend MakeBackend(const Options& o) {
  Backend backend;
  if (o.headless) {
    HeadlessOptions h;
    h.start_seconds = static_cast<int>(o.startTime);
    h.no_mouse = o.noMouse;
    h.audio_log_path = o.audioLog;
    auto made = MakeHeadlessPlatform(o.script, h);
    // Taken before the move empties made; it stays valid while backend.platform owns the object.
    HeadlessPlatform* headless = made.get();
    backend.platform = std::move(made);
    backend.platform->screen().SetColourSet(o.colours.value_or(ColourSet::Game));
    // The dumper keeps a reference to app, so app must outlive its use.
    backend.attach = [headless](App& app) { headless->SetStateDumper([&app] { return StateJson(app); }); };
  } else {
    backend.platform = MakeSdlPlatform(WindowOptionsFrom(o));
  }
  return backend;
}

}  // namespace zen
