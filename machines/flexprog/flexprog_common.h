// What the FlexProg files share: the turn as the 470 and PNP files write
// it.
#pragma once

struct T_Component;

// Whole degrees, a half turn written as 0 and three quarters as -90; a
// part at a half turn is named in a warning, since a polarised part comes
// out reversed.
int FlexProgTurn(const T_Component& c);
