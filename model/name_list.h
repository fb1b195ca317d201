// Names as a line lists them, for the log and for the lines the storage
// code hands back to its caller.
#pragma once

#include <string>
#include <vector>

// "a, b, c".
std::string JoinNames(const std::vector<std::string>& names);
