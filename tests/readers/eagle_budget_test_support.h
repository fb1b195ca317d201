// What the Eagle readers' tests of the placement budget look for: the line
// naming the budget, followed by the first part left without geometry.
#pragma once

#include <string>

#include "pcad_test_support.h"  // PadsOf: the pads a part took

inline const std::string kEagleBudgetLine = "Warning: more than 2000000 pads and outline items to place; ";
