// Whether a window manager looks after the window (and so would act on a full-screen request).
#pragma once

#include <SDL.h>

namespace zen {

// True on every video driver but X11; on X11 true when a window manager has announced itself.
bool WindowManagerRunning(SDL_Window* window);

}  // namespace zen
