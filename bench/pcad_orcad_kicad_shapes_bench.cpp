// P-CAD, OrCAD Layout MIN and KiCad legacy boards built to be slow, beside
// plain twins of the same format and size (1 MB and 2 MB):
//   P-CAD: one definition whose original name is half the file, with lines,
//     arcs and pads for the other half; a pad naming a style of half the
//     file, then pads naming none; a pad style of half the file, then
//     placements.
//   OrCAD: one symbol whose name is half the file, with pins for the other
//     half; a symbol of that name, then symbols without a name, then a
//     component.
//   KiCad legacy: a pad named with half the file, then pads without a
//     name; a part, then a target ("MIRE") whose value is half the file,
//     then targets without one.
// A long text given once is shared once, and a register holds no text of
// an item before it, so each shape reads in a small multiple of its twin.
#include <string>

#include "pcad_orcad_kicad_boards.h"
#include "readers/board_readers.h"
#include "reader_shapes.h"

namespace {

SHAPE_BENCH(PcadPlainTwin, PcadPlain, ReadPcadPCB);
SHAPE_BENCH(PcadOriginalNameOfHalfTheFile, PcadLongOriginalName, ReadPcadPCB);
SHAPE_BENCH(PcadPadsWithoutAStyleAfterALongOne, PcadPadsAfterALongStyle, ReadPcadPCB);
SHAPE_BENCH(PcadPlacementsAfterALongStyleName, PcadPlacementsAfterALongStyle, ReadPcadPCB);
SHAPE_BENCH(OrcadPlainTwin, OrcadPlain, ReadOrcadMIN);
SHAPE_BENCH(OrcadSymbolNameOfHalfTheFile, OrcadLongSymbolName, ReadOrcadMIN);
SHAPE_BENCH(OrcadSymbolsWithoutANameAfterALongOne, OrcadSymbolsWithoutAName, ReadOrcadMIN);
SHAPE_BENCH(KicadLegacyPlainTwin, LegacyPlain, ReadKicadBRD);
SHAPE_BENCH(KicadLegacyPadsWithoutANameAfterALongOne, LegacyPadsAfterALongName, ReadKicadBRD);
SHAPE_BENCH(KicadLegacyTargetsAfterALongValue, LegacyTargetsAfterALongValue, ReadKicadBRD);

}  // namespace
