// Where the five help pages start in ZENDRILO.HLX.
#pragma once

namespace zen {

struct InterfaceState;

void LoadHelpTopicStarts(InterfaceState& ui);

}  // namespace zen
