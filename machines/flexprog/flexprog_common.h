// What the FlexProg files share: the turn as the 470 and PNP files write
// it.
#pragma once

struct T_Component;
class WriterRun;

// Whole degrees, a half turn written as 0 and three quarters as -90; a
// part at a half turn is named in a warning, since a polarised part comes
// out reversed. A turn that is not a number is 0, with the run's warning.
int FlexProgTurn(WriterRun& run, const T_Component& c);
