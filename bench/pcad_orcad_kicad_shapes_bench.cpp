// P-CAD, OrCAD Layout MIN and KiCad legacy boards built to be slow, beside
// plain twins of the same format and size (1 MB and 2 MB):
//   P-CAD: one definition whose original name is half the file, with lines,
//     arcs and pads for the other half; a pad naming a style of half the
//     file, then pads naming none; a pad style of half the file, then
//     placements.
//   OrCAD: one symbol whose name is half the file, with pins for the other
//     half; a symbol of that name, then symbols without a name.
//   KiCad legacy: a pad named with half the file, then pads without a
//     name; a target ("MIRE") whose value is half the file, then targets
//     without one.
// A long text given once is shared once, and a register holds no text of
// an item before it, so each shape reads in a small multiple of its twin.
#include <string>

#include "model/c_format.h"
#include "readers/board_readers.h"
#include "reader_shapes.h"

namespace {

const char kPcadHead[] =
    "ACCEL_ASCII \"bench.PCB\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n  (fileUnits Mil)\n)\n\n(library \"L\"\n"
    "  (padStyleDef \"P1\"\n    (holeDiam 0mil)\n"
    "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 60mil) (shapeHeight 20mil) )\n  )\n";

std::string PcadPad(int i, bool styled = true) {
  return Format("      (pad (padNum %d)%s (pt %dmil %dmil) )\n", i + 1, styled ? " (padStyleRef \"P1\")" : "",
                i % 1000, i / 1000);
}

std::string PcadItems(int i) {
  return PcadPad(i) + Format("      (line (pt %dmil 0mil) (pt %dmil 100mil) (width 10mil) )\n", i % 1000, i % 1000) +
         "      (arc (pt 0mil 0mil) (radius 50mil) (startAngle 0.0) (sweepAngle 90.0) (width 10mil) )\n";
}

std::string PcadDefinition(const std::string& name, const std::string& original_name) {
  return "  (patternDefExtended \"" + name + "\"\n    (originalName \"" + original_name +
         "\")\n    (patternGraphicsDef\n     (multiLayer\n";
}
const char kPcadDefinitionEnd[] = "     )\n    )\n  )\n";

std::string PcadPlacement(const std::string& definition, int i) {
  return Format("    (pattern (patternRef \"%s\") (refDesRef \"U%d\") (pt %dmil %dmil) (rotation 0.0))\n",
                definition.c_str(), i + 1, i % 1000 * 10, i / 1000 * 10);
}

std::string PcadDesign(const std::string& placements) {
  return ")\n(pcbDesign \"D\"\n  (multiLayer\n" + placements + "  )\n)\n";
}

// Definitions of two pads and a line and an arc each, then placements of
// them, each half the file.
std::string PcadPlain(size_t bytes) {
  std::string board = kPcadHead;
  int definitions = 0;
  FillTo(board, bytes / 2, [&definitions](int i) {
    const std::string name = Format("SO2_%d", ++definitions);
    return PcadDefinition(name, name) + PcadItems(2 * i) + PcadPad(2 * i + 1) + kPcadDefinitionEnd;
  });
  std::string placements;
  FillTo(placements, bytes / 2, [definitions](int i) { return PcadPlacement(Format("SO2_%d", i % definitions + 1), i); });
  return board + PcadDesign(placements);
}

std::string PcadLongOriginalName(size_t bytes) {
  std::string board = kPcadHead + PcadDefinition("D", std::string(bytes / 2, 'N'));
  FillTo(board, bytes, PcadItems);
  return board + kPcadDefinitionEnd + PcadDesign(PcadPlacement("D", 0));
}

std::string PcadPadsAfterALongStyle(size_t bytes) {
  std::string board = kPcadHead + PcadDefinition("D", "D") + "      (pad (padNum 0) (padStyleRef \"" +
                      std::string(bytes / 2, 'S') + "\") (pt 0mil 0mil) )\n";
  FillTo(board, bytes, [](int i) { return PcadPad(i, false); });
  return board + kPcadDefinitionEnd + PcadDesign(PcadPlacement("D", 0));
}

std::string PcadPlacementsAfterALongStyle(size_t bytes) {
  std::string board = std::string(kPcadHead) + "  (padStyleDef \"" + std::string(bytes / 2, 'S') + "\"\n  )\n" +
                      PcadDefinition("D", "D") + PcadPad(0) + kPcadDefinitionEnd;
  std::string placements;
  FillTo(placements, bytes - board.size(), [](int i) { return PcadPlacement("D", i); });
  return board + PcadDesign(placements);
}

const char kOrcadHead[] =
    "(MIN\n(Version 10)\n(MajorRev 3)\n"
    "(THRU 2 N \"SMD60X24\" Uid 2\n (DirectHit Off)\n (L 1 Rect 1418 567 0 0))\n (L 2 UNDEF))\n)\n"
    "(Obs 1 N 0 L 0 0 0 850000 0 850000 650000 0 650000 0 0))\n";

std::string OrcadPin(int i) { return Format(" (P %d x \"%d\" %d %d 2)\n", i + 1, i + 1, i % 1000 * 100, i / 1000 * 100); }

std::string OrcadComp(int symbol, int i) {
  return Format("(COMP %d N \"U%d\" Sym %d Value \"LM358\" Package \"SO8\" R 0 %d %d))\n", i + 1, i + 1, symbol,
                20000 + i % 50 * 15000, 20000 + i / 50 * 1000);
}

// Symbols of two pins, each placed by one component.
std::string OrcadPlain(size_t bytes) {
  std::string board = kOrcadHead;
  FillTo(board, bytes, [](int i) {
    return Format("(SYM %d N \"SO2_%d\" Uid 0 0 1 2 3\n", i + 2, i + 2) + OrcadPin(0) + OrcadPin(1) + ")\n" +
           OrcadComp(i + 2, i);
  });
  return board;
}

std::string OrcadLongSymbolName(size_t bytes) {
  std::string board = kOrcadHead + std::string("(SYM 2 N \"") + std::string(bytes / 2, 'N') + "\" Uid 0 0 1 2 3\n";
  FillTo(board, bytes, OrcadPin);
  return board + ")\n" + OrcadComp(2, 0);
}

std::string OrcadSymbolsWithoutAName(size_t bytes) {
  std::string board = kOrcadHead + std::string("(SYM 2 N \"") + std::string(bytes / 2, 'N') + "\" Uid 0 0 1 2 3\n" +
                      OrcadPin(0) + ")\n";
  FillTo(board, bytes, [](int i) { return Format("(SYM %d Uid 0 0 1 2 3\n", i + 3) + OrcadPin(0) + ")\n"; });
  return board;
}

const char kLegacyHead[] =
    "PCBNEW-BOARD Version 1 date Sat 10 Sep 2011\n\n$GENERAL\nLayerCount 2\n$EndGENERAL\n\n"
    "$SETUP\nInternalUnit 0.000100 INCH\n$EndSETUP\n";
const char kLegacyEnd[] = "$EndBOARD\n";

std::string LegacyPad(const std::string& name, int i) {
  return (name.empty() ? std::string("$PAD\n") : "$PAD\nSh \"" + name + "\" R 250 600 0 0 0\n") +
         Format("Dr 0 0 0\nAt SMD N 00888000\nPo %d 0\n$EndPAD\n", i % 1000);
}

std::string LegacyModule(const std::string& designator, const std::string& value, int i, const std::string& inside) {
  std::string module = Format("$MODULE SO2\nPo %d %d 0 15 4E6BDBAB 4E6BEAEC ~~\nLi SO2\n", 1000 + i % 100 * 1500,
                              1000 + i / 100 * 1500);
  module += "T0 0 -1000 400 400 0 80 N V 21 N \"" + designator + "\"\n";
  if (!value.empty()) module += "T1 0 1000 400 400 0 80 N I 21 N \"" + value + "\"\n";
  return module + inside + "$EndMODULE SO2\n";
}

// Modules of two pads.
std::string LegacyPlain(size_t bytes) {
  std::string board = kLegacyHead;
  FillTo(board, bytes, [](int i) {
    return LegacyModule(Format("U%d", i + 1), "LM358", i, LegacyPad("1", 0) + LegacyPad("2", 1));
  });
  return board + kLegacyEnd;
}

std::string LegacyPadsAfterALongName(size_t bytes) {
  std::string pads = LegacyPad(std::string(bytes / 2, 'P'), 0);
  FillTo(pads, bytes, [](int i) { return LegacyPad("", i); });
  return kLegacyHead + LegacyModule("U1", "LM358", 0, pads) + kLegacyEnd;
}

std::string LegacyTargetsAfterALongValue(size_t bytes) {
  std::string board = kLegacyHead + LegacyModule("MIRE", std::string(bytes / 2, 'V'), 0, "");
  FillTo(board, bytes, [](int i) { return LegacyModule("MIRE", "", i, ""); });
  return board + kLegacyEnd;
}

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
