// The Juki FX-3 placement program (".x01"), an XML document: the machine's
// fixed settings around the job name, the counts, the board and its panel
// allocations, the placement and part lists and one block per feeder.
// Takes the feeder grid the dispatcher passes and does not read it.
#pragma once

class TStringGrid;

void WriteJukiXML(TStringGrid* grid);
