// The window's wait watches the gamepads' device files: input on one ends it at once, and
// without any the wait lasts as long as it was asked to.
#include "window/event_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "support/sdl_fixture.h"

namespace zen {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST(EventWait, InputOnAGamepadsFileEndsTheWait) {
  UseDummyDrivers();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  int pad[2];
  ASSERT_EQ(pipe(pad), 0);
  EventWait wait;
  wait.Start(nullptr, "dummy");

  auto start = Clock::now();
  wait.Wait(150.0, {pad[0]});
  // Nothing came: the wait lasts its time (its timer may round a little short under load).
  EXPECT_GE(MsSince(start), 140.0);

  ASSERT_EQ(write(pad[1], "x", 1), 1);
  start = Clock::now();
  wait.Wait(10000.0, {pad[0]});
  EXPECT_LT(MsSince(start), 1000.0);

  close(pad[0]);
  close(pad[1]);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace zen
