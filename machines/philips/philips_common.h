// What the Philips files share: identifiers in which a blank would end the
// token.
#pragma once

#include <string>

// The text with every blank written as "_".
std::string Underscored(std::string text);
