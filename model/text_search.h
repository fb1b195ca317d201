// Whether one text lies within another, in time linear in both lengths
// whatever bytes they hold: the table commands test a table's values against
// the board's comments, and either can be as long as the file.
#pragma once

#include <string_view>

// True when `part` occurs in `text`; an empty part occurs in every text.
bool ContainsText(std::string_view text, std::string_view part);
