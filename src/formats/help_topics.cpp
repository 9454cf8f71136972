// The help viewer's table of page starts, filled at start-up.
#include "formats/help_topics.h"

#include "state/interface_state.h"

namespace zen {

void LoadHelpTopicStarts(InterfaceState& ui) {
  for (int i = 0; i < kHelpPageCount; ++i) ui.HelpTopicStart[i + 1] = static_cast<std::int16_t>(kHelpPageStart[i]);
}

}  // namespace zen
