// Line handlers of the KiCad legacy board reader ("PCBNEW-BOARD"), some of
// them shared with the EESchema schematic reader. Each takes the trace and
// one whole line (first word included, carriage returns cut); the reader
// hands it every line of its section whose first word is no section
// keyword.
#pragma once

#include <string>
#include <string_view>

#include "readers/scan_kicad/kicad_words.h"

class OutputFile;

// Section states of the legacy board reader.
enum KicadLegacyState {
  kLegacyOutside = 0,
  kLegacyGeneral = 100,
  kLegacySheetDescr = 101,
  kLegacySetup = 102,
  kLegacyEquipot = 103,
  kLegacyModule = 104,
  kLegacyPad = 106,
  kLegacyDrawSegment = 107,
  kLegacyTextPcb = 108,
  kLegacyMire = 109,
  kLegacyCotation = 110,
  kLegacyTrack = 111,
  kLegacyZone = 112,
  kLegacyZoneOutline = 113,
  kLegacyNetClassOld = 114,
  kLegacyPolysCorners = 115,
  kLegacyFillSegments = 116,
  kLegacyTarget = 117,
  kLegacyNetClass = 118,
};

namespace kicad {

// The segment of the last "Po" line of a track, via or drawing segment,
// completed by the "De" line after it.
inline float SegmentX1 = 0, SegmentY1 = 0, SegmentX2 = 0, SegmentY2 = 0;
inline float SegmentWidth = 0;
inline int SegmentShape = 0;

// Zone outline being read: its layer, thickness and the contour so far.
inline int CurrentZoneLayer = 0;
inline int CurrentZoneMinThickness = 0;
inline bool PolysCornerOpen = false;
inline int PolysCornerLastX = 0, PolysCornerLastY = 0;
inline bool ZoneCornerOpen = false;
inline int ZoneCornerLastX = 0, ZoneCornerLastY = 0, ZoneCornerFirstX = 0, ZoneCornerFirstY = 0;

// Start values of the legacy registers for every read.
void StartKicadLegacyRead();

}  // namespace kicad

// Header and module trace lines (the EESchema reader uses the second too).
void WriteKicadTraceHeader(OutputFile& trace, std::string_view name);
void TraceModuleStart(OutputFile& trace, std::string_view name);

// "$GENERAL" and "$SETUP": the length unit.
void ReadKicadSetupLine(OutputFile& trace, std::string_view line, int& length_unit);

// Module body, board texts, targets.
void ReadKicadModuleLine(OutputFile& trace, std::string_view line);
void ReadKicadTextLine(OutputFile& trace, std::string_view line);
void ReadKicadTargetLine(OutputFile& trace, std::string_view line);

// Tracks, vias and zone outlines.
void ReadKicadTrackLine(OutputFile& trace, std::string_view line);
void ReadKicadZoneCornerLine(OutputFile& trace, std::string_view words_after_keyword);
void ReadKicadPolysCornerLine(OutputFile& trace, std::string_view line);
void ReadKicadFillSegmentLine(OutputFile& trace, std::string_view line);

// Pads, drawing segments and zones.
void ReadKicadPadLine(OutputFile& trace, std::string_view line);
void ReadKicadDrawSegmentLine(OutputFile& trace, std::string_view line);
void ReadKicadZoneLine(OutputFile& trace, std::string_view line);

// Word helpers of the legacy formats.
// The next word as a length in the reader's unit, and as a whole number
// (cut toward zero, held at the int range).
float NextLegacyLength(KicadWords& words);
int NextLegacyInt(KicadWords& words);
int WholeNumber(float value);
// What an unquoted text keeps of the quotes in it: sheet fields and sheet
// file names take the word as written, module texts and pad names drop
// every quote from it.
enum class UnquotedWord { kAsWritten, kQuotesDropped };
// A text in double quotes, taken whole (blanks included, quotes dropped)
// with KiCad's escapes read: \" is a quote of the text, \\ one backslash,
// any other backslash stays. An unquoted text is its one word, its quotes
// kept or dropped as `unquoted` says; a quoted text keeps the quotes its
// escapes give either way.
std::string NextLegacyText(KicadWords& words, UnquotedWord unquoted);
