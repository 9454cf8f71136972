// The order the game tries SDL's video drivers in: Wayland first in a Wayland session,
// X11 (XWayland) behind it; SDL's own order anywhere else.
#include "window/video_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen {
namespace {

TEST(DriverOrder, PrefersWaylandOnlyInAWaylandSession) {
  using Names = std::vector<std::string>;
  struct Case {
    Names available;
    bool wayland;
    Names expected;
  };
  const Case cases[] = {
      {{"x11", "wayland", "KMSDRM"}, true, {"wayland", "x11", "KMSDRM"}},
      {{"x11", "wayland", "KMSDRM"}, false, {"x11", "wayland", "KMSDRM"}},
      {{"x11", "KMSDRM"}, true, {"x11", "KMSDRM"}},  // an SDL built without Wayland
      {{"wayland", "x11"}, true, {"wayland", "x11"}},
      {{}, true, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DriverOrder(c.available, c.wayland), c.expected) << c.wayland;
}

}  // namespace
}  // namespace zen
