// Runs the whole program for a parsed command line; returns the exit status.
#pragma once

#include <string>

#include "frame/options.h"

namespace zen {

int RunProgram(const Options& options);

}  // namespace zen
