// Line handlers of the KiCad s-expression board reader. Each takes the
// trace and one whole line (first word included, carriage returns cut); the
// reader hands every line to the handler of its current section state.
#pragma once

#include <string>
#include <string_view>

class OutputFile;

// Section states of the s-expression reader.
enum KicadSexprState {
  kStateOutside = 0,
  kStateGeneral = 100,
  kStateSetup = 102,
  kStateModule = 104,
  kStatePad = 106,
  kStateText = 108,
  kStateGraphic = 111,
  kStateZone = 112,
  kStateZoneOutline = 113,
  kStateMire = 117,
  kStateNetClass = 118,
  kStateOtherItem = 119,
  kStateLayers = 147,
  kStateDimension = 148,
};

// Header sections.
void ReadKicadSexprGeneralLine(OutputFile& trace, std::string_view line, int& length_unit);
void ReadKicadSexprLayersLine(OutputFile& trace, std::string_view line);
void ReadKicadSexprSetupLine(OutputFile& trace, std::string_view line);
void ReadKicadSexprNetClassLine(OutputFile& trace, std::string_view line);

// Board graphics, tracks, vias and texts.
void ReadKicadSexprGraphicLine(OutputFile& trace, std::string_view line);
void ReadKicadSexprTextLine(OutputFile& trace, std::string_view line);

// Footprints and their pads.
void ReadKicadSexprModuleLine(OutputFile& trace, std::string_view line);
void ReadKicadSexprPadLine(OutputFile& trace, std::string_view line);

// Dimensions, targets and zones.
void ReadKicadMireLine(OutputFile& trace, std::string_view line);
void ReadKicadSexprDimensionLine(OutputFile& trace, std::string_view line);
void ReadKicadSexprZoneLine(OutputFile& trace, std::string_view line);
void ReadKicadZoneOutlineLine(OutputFile& trace, std::string_view line);
