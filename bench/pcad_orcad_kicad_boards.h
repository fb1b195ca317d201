// P-CAD, OrCAD Layout MIN and KiCad legacy boards built to be slow, beside
// plain twins of the same format, each of about `bytes` bytes.
#pragma once

#include <cstddef>
#include <string>

#include "model/c_format.h"
#include "reader_shapes.h"

// The header sets mil units and opens a library holding pad style P1. The library is left open,
// and the leading ")" of PcadDesign closes it.
inline constexpr char kPcadHead[] =
    "ACCEL_ASCII \"bench.PCB\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n  (fileUnits Mil)\n)\n\n(library \"L\"\n"
    "  (padStyleDef \"P1\"\n    (holeDiam 0mil)\n"
    "    (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 60mil) (shapeHeight 20mil) )\n  )\n";

// Pad i is numbered i + 1 at (i % 1000, i / 1000) mil, so pad 2345 is number 2346 at (345, 2).
// With styled false it names no pad style.
inline std::string PcadPad(int i, bool styled = true) {
  return Format("      (pad (padNum %d)%s (pt %dmil %dmil) )\n", i + 1, styled ? " (padStyleRef \"P1\")" : "",
                i % 1000, i / 1000);
}

inline std::string PcadItems(int i) {
  return PcadPad(i) + Format("      (line (pt %dmil 0mil) (pt %dmil 100mil) (width 10mil) )\n", i % 1000, i % 1000) +
         "      (arc (pt 0mil 0mil) (radius 50mil) (startAngle 0.0) (sweepAngle 90.0) (width 10mil) )\n";
}

// Opens three lists (the definition, its graphics and multiLayer), which kPcadDefinitionEnd
// closes.
inline std::string PcadDefinition(const std::string& name, const std::string& original_name) {
  return "  (patternDefExtended \"" + name + "\"\n    (originalName \"" + original_name +
         "\")\n    (patternGraphicsDef\n     (multiLayer\n";
}
inline constexpr char kPcadDefinitionEnd[] = "     )\n    )\n  )\n";

// Placement i is U(i + 1) on a 10 mil grid of 1000 to a row: i = 1234 gives U1235 at (2340, 10).
inline std::string PcadPlacement(const std::string& definition, int i) {
  return Format("    (pattern (patternRef \"%s\") (refDesRef \"U%d\") (pt %dmil %dmil) (rotation 0.0))\n",
                definition.c_str(), i + 1, i % 1000 * 10, i / 1000 * 10);
}

inline std::string PcadDesign(const std::string& placements) {
  return ")\n(pcbDesign \"D\"\n  (multiLayer\n" + placements + "  )\n)\n";
}

// Definitions of two pads and a line and an arc each, then placements of
// them, each half the file.
inline std::string PcadPlain(size_t bytes) {
  std::string board = kPcadHead;
  int definitions = 0;
  // The lambda counts the definitions it builds. The definition built for index i holds pads 2i +
  // 1 and 2i + 2, one from PcadItems(2i) and one from PcadPad(2i + 1).
  FillTo(board, bytes / 2, [&definitions](int i) {
    const std::string name = Format("SO2_%d", ++definitions);
    return PcadDefinition(name, name) + PcadItems(2 * i) + PcadPad(2 * i + 1) + kPcadDefinitionEnd;
  });
  std::string placements;
  // definitions is captured by value once the first fill has finished, and placement i refers to
  // definition i % definitions + 1, so the placements cycle through every definition.
  FillTo(placements, bytes / 2, [definitions](int i) { return PcadPlacement(Format("SO2_%d", i % definitions + 1), i); });
  return board + PcadDesign(placements);
}

inline std::string PcadLongOriginalName(size_t bytes) {
  std::string board = kPcadHead + PcadDefinition("D", std::string(bytes / 2, 'N'));
  // The board already holds a name of half the size, so this fill is given the whole size rather
  // than the remaining half.
  FillTo(board, bytes, PcadItems);
  return board + kPcadDefinitionEnd + PcadDesign(PcadPlacement("D", 0));
}

inline std::string PcadPadsAfterALongStyle(size_t bytes) {
  // The first pad names a style of bytes / 2 letters that no padStyleDef declares, and the pads
  // after it name none.
  std::string board = kPcadHead + PcadDefinition("D", "D") + "      (pad (padNum 0) (padStyleRef \"" +
                      std::string(bytes / 2, 'S') + "\") (pt 0mil 0mil) )\n";
  FillTo(board, bytes, [](int i) { return PcadPad(i, false); });
  return board + kPcadDefinitionEnd + PcadDesign(PcadPlacement("D", 0));
}

inline std::string PcadPlacementsAfterALongStyle(size_t bytes) {
  std::string board = std::string(kPcadHead) + "  (padStyleDef \"" + std::string(bytes / 2, 'S') + "\"\n  )\n" +
                      PcadDefinition("D", "D") + PcadPad(0) + kPcadDefinitionEnd;
  std::string placements;
  // placements starts empty, so it is given only the size that the board text has not used.
  FillTo(placements, bytes - board.size(), [](int i) { return PcadPlacement("D", i); });
  return board + PcadDesign(placements);
}

// One SMD padstack, number 2, which every OrCAD pin below refers to, and a board outline obstacle.
inline constexpr char kOrcadHead[] =
    "(MIN\n(Version 10)\n(MajorRev 3)\n"
    "(THRU 2 N \"SMD60X24\" Uid 2\n (DirectHit Off)\n (L 1 Rect 1418 567 0 0))\n (L 2 UNDEF))\n)\n"
    "(Obs 1 N 0 L 0 0 0 850000 0 850000 650000 0 650000 0 0))\n";
inline constexpr char kOrcadEnd[] = ")\n";

inline std::string OrcadPin(int i) {
  // Pin i is numbered and named i + 1 on a 100-unit grid of 1000 to a row: i = 1500 gives pin 1501
  // at (50000, 100).
  return Format(" (P %d x \"%d\" %d %d 2)\n", i + 1, i + 1, i % 1000 * 100, i / 1000 * 100);
}

inline std::string OrcadComp(int symbol, int i) {
  // Component i is U(i + 1), unrotated, 50 to a row: i = 120 sits at (320000, 22000).
  return Format("(COMP %d N \"U%d\" Sym %d Value \"LM358\" Package \"SO8\" R 0 %d %d))\n", i + 1, i + 1, symbol,
                20000 + i % 50 * 15000, 20000 + i / 50 * 1000);
}

// Symbols of two pins, each placed by one component.
inline std::string OrcadPlain(size_t bytes) {
  std::string board = kOrcadHead;
  // Symbols are numbered from 2, and each component names its symbol by that number.
  FillTo(board, bytes, [](int i) {
    return Format("(SYM %d N \"SO2_%d\" Uid 0 0 1 2 3\n", i + 2, i + 2) + OrcadPin(0) + OrcadPin(1) + ")\n" +
           OrcadComp(i + 2, i);
  });
  return board + kOrcadEnd;
}

inline std::string OrcadLongSymbolName(size_t bytes) {
  std::string board = kOrcadHead + std::string("(SYM 2 N \"") + std::string(bytes / 2, 'N') + "\" Uid 0 0 1 2 3\n";
  FillTo(board, bytes, OrcadPin);
  return board + ")\n" + OrcadComp(2, 0) + kOrcadEnd;
}

inline std::string OrcadSymbolsWithoutAName(size_t bytes) {
  std::string board = kOrcadHead + std::string("(SYM 2 N \"") + std::string(bytes / 2, 'N') + "\" Uid 0 0 1 2 3\n" +
                      OrcadPin(0) + ")\n";
  // Symbols 3, 4, … carry no N name field, only a number and one pin.
  FillTo(board, bytes, [](int i) { return Format("(SYM %d Uid 0 0 1 2 3\n", i + 3) + OrcadPin(0) + ")\n"; });
  return board + OrcadComp(2, 0) + kOrcadEnd;
}

inline constexpr char kLegacyHead[] =
    "PCBNEW-BOARD Version 1 date Sat 10 Sep 2011\n\n$GENERAL\nLayerCount 2\n$EndGENERAL\n\n"
    "$SETUP\nInternalUnit 0.000100 INCH\n$EndSETUP\n";
inline constexpr char kLegacyEnd[] = "$EndBOARD\n";

// An empty name drops the Sh line, which leaves the pad unnamed. The pad's x is i % 1000.
inline std::string LegacyPad(const std::string& name, int i) {
  return (name.empty() ? std::string("$PAD\n") : "$PAD\nSh \"" + name + "\" R 250 600 0 0 0\n") +
         Format("Dr 0 0 0\nAt SMD N 00888000\nPo %d 0\n$EndPAD\n", i % 1000);
}

inline std::string LegacyModule(const std::string& designator, const std::string& value, int i,
                                const std::string& inside) {
  // Modules sit 100 to a row, 1500 units apart, starting from (1000, 1000).
  std::string module = Format("$MODULE SO2\nPo %d %d 0 15 4E6BDBAB 4E6BEAEC ~~\nLi SO2\n", 1000 + i % 100 * 1500,
                              1000 + i / 100 * 1500);
  module += "T0 0 -1000 400 400 0 80 N V 21 N \"" + designator + "\"\n";
  // An empty value writes no T1 line, so the module has no value.
  if (!value.empty()) module += "T1 0 1000 400 400 0 80 N I 21 N \"" + value + "\"\n";
  return module + inside + "$EndMODULE SO2\n";
}

// Modules of two pads.
inline std::string LegacyPlain(size_t bytes) {
  std::string board = kLegacyHead;
  FillTo(board, bytes, [](int i) {
    return LegacyModule(Format("U%d", i + 1), "LM358", i, LegacyPad("1", 0) + LegacyPad("2", 1));
  });
  return board + kLegacyEnd;
}

inline std::string LegacyPadsAfterALongName(size_t bytes) {
  // One pad is named with half the file, then unnamed pads follow, all inside the single module
  // U1.
  std::string pads = LegacyPad(std::string(bytes / 2, 'P'), 0);
  FillTo(pads, bytes, [](int i) { return LegacyPad("", i); });
  return kLegacyHead + LegacyModule("U1", "LM358", 0, pads) + kLegacyEnd;
}

// One part, then modules of one designator, the first of a value of half
// the file, the others of none: a target ("MIRE"), the reader's start
// value ("XCXCX") or the skipped "REF**".
inline std::string LegacyModulesAfterALongValue(size_t bytes, const std::string& designator) {
  std::string board = kLegacyHead + LegacyModule("U1", "LM358", 0, LegacyPad("1", 0) + LegacyPad("2", 1)) +
                      LegacyModule(designator, std::string(bytes / 2, 'V'), 0, "");
  // The filler modules all share the one designator and carry no value.
  FillTo(board, bytes, [&designator](int i) { return LegacyModule(designator, "", i, ""); });
  return board + kLegacyEnd;
}

inline std::string LegacyTargetsAfterALongValue(size_t bytes) { return LegacyModulesAfterALongValue(bytes, "MIRE"); }
