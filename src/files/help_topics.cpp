// The first byte (counting from 1) of each help page.
#include "files/help_topics.h"

#include "state/interface_state.h"

namespace zen {

void LoadHelpTopicStarts(InterfaceState& ui) {
  static constexpr std::int16_t kStarts[5] = {3, 1309, 2048, 2699, 3371};
  for (int i = 0; i < 5; ++i) ui.HelpTopicStart[i + 1] = kStarts[i];
}

}  // namespace zen
