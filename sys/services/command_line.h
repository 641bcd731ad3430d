// The program's arguments, split from the command line Windows hands over
// (the program's name already left out) by the rules every Windows program
// follows: spaces separate, double quotes group, a backslash escapes a quote
// only when it precedes one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sys {

std::vector<std::string> SplitCommandLine(std::string_view arguments);

} // namespace sys
