// The program's state as JSON, each value under its own name (for headless script runs).
#pragma once

#include <string>

namespace zen {

struct App;

std::string StateJson(const App& app);

}  // namespace zen
