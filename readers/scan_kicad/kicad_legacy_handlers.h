// Line handlers of the KiCad legacy board reader ("PCBNEW-BOARD") and the
// EESchema schematic reader. Each takes the trace and one whole line (first
// word included, carriage returns cut); the reader hands it every line of
// its section whose first word is no section keyword.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/keyed_hash.h"
#include "model/records.h"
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

// Schematic component being read: the reference of its "L" line decides
// whether it is a part ("#PWR01" is a power symbol); its unit number and
// time stamp ("U" line), so that a part drawn in several units gives one
// component and each placing of its sheet finds its own "AR" line.
inline std::string CurrentReference;
inline int CurrentUnit = 1;
inline std::string CurrentStamp;
// One "AR" line of a part: the designator and unit of the part at the
// placing whose sheet time stamps, followed by the part's own, make the
// path; unit 0 where the line names none.
struct SchematicInstance {
  std::string path, designator;
  int unit = 0;
};
inline std::vector<SchematicInstance> CurrentInstances;
// Sheet block being read: its time stamp ("U" line), and whether its "F1"
// line has queued the sheet.
inline std::string CurrentSheetStamp;
inline bool SheetBlockQueued = false;
// A "$Comp" block as read, and the line that ends it: what each placing
// of its sheet places.
struct SchematicBlock {
  std::string reference, designator, value, footprint, stamp;
  int unit = 1;
  std::vector<SchematicInstance> instances;
  int line = 0;
  // For a block of many AR lines, the first line of each path: every
  // placing of the block's sheet looks its own up instead of walking them.
  KeyedTextMap<size_t> instance_of_path = {};
};
// The blocks of each sub-sheet file read, by the run's file number, for
// its later placings.
inline std::vector<std::vector<SchematicBlock>> SchematicSheetBlocks;
// A designator placed from the schematic: each part placed under it, with
// the value and footprint its units name (empty while none has named it),
// the units read so far and its component, and whether a second part under
// it has been reported. For each unit number, the parts that hold it, and
// how many parts from the first all hold it: a further unit looks from
// there, so that a thousand parts under one designator are not walked for
// each.
struct SchematicPart {
  struct Placed {
    std::string value, footprint;
    std::vector<int> units;
    T_Component* component;
  };
  struct UnitHolders {
    KeyedNumberSet<size_t> parts;
    size_t all_before = 0;
  };
  std::vector<Placed> parts;
  KeyedNumberMap<int, UnitHolders> units;
  // For each unit, value and footprint a block has searched with, where
  // its next search starts: a part passed over once is passed over for
  // good, as it keeps its units and the value and footprint it has named.
  KeyedTextMap<size_t> search_from;
  bool repeat_reported = false;
};
// Designators are the file's own: they hash under the process's secret, so
// that no sheet can choose designators that share one bucket.
using SchematicPartsByDesignator = KeyedTextMap<SchematicPart>;
inline SchematicPartsByDesignator SchematicDesignators;
// Keeps what is known of the designators in components (the parts of the
// sheets read before in this run) and forgets the rest, and every part
// whose component is no longer among them.
void KeepSchematicDesignatorsOf(const std::list<T_Component>& components);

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

// Schematic blocks.
// Clears the component registers at "$Comp": nothing of the block before
// reaches the next.
void StartSchematicComponent();
void ReadSchematicComponentLine(OutputFile& trace, std::string_view line);
void FinishSchematicComponent(OutputFile& trace, const std::string& name);
// Places a "$Comp" block at the placing of its sheet whose time stamps
// make `placing` ("/" for the top sheet; see SheetPlacing::StampPath).
void PlaceSchematicBlock(const kicad::SchematicBlock& block, const std::string& placing);
void StartSchematicSheet();
void ReadSchematicSheetLine(OutputFile& trace, std::string_view line);
// The path of the sheet file an "F1" line names.
std::string SchematicSubSheetPath(std::string name);
void ReadSchematicDescrLine(OutputFile& trace, std::string_view line);
void ReadSchematicTextLine(OutputFile& trace, std::string_view line);
void ReadSchematicWireLine(OutputFile& trace, std::string_view line);
void ReadSchematicBitmapLine(OutputFile& trace, std::string_view line);
void ReadSchematicDataLine(OutputFile& trace, std::string_view line);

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
