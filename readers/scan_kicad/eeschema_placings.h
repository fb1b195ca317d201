// The EESchema reader as the sub-sheet loop drives it: a sub-sheet's first
// placing, a later placing, and what a sheet names and holds.
#pragma once

#include <string_view>

struct SheetOutline;

// A sub-sheet's first placing (CurrentSheetPlacing), read as a top sheet
// is: each part takes the designator and unit of its placing's "AR" line.
void ReadKicadSubSheet(std::string_view bytes);
// A later placing (CurrentSheetPlacing) of a sub-sheet read before: its
// parts placed again under that placing's designators, without reading it.
void PlaceKicadSheetAgain();
// The sheets a sheet names and the "$Comp" blocks it holds.
SheetOutline OutlineKicadSheet(std::string_view bytes);
