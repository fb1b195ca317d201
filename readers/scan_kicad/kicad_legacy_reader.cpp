// The KiCad legacy board reader ("PCBNEW-BOARD Version 1" in 0.0001 inch,
// "Version 2" in millimetres). Sections open and close with "$" keyword
// lines; every other line goes to the handler of the section it stands in.
#include <string_view>
#include <utility>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/saturating_cast.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_kicad/kicad_board_finish.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_handlers.h"
#include "readers/scan_kicad/kicad_legacy_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"
#include "readers/side_file.h"

namespace {

enum class Action { None, Drop, Header, StartModule, FinishModule, FinishPad, EndBoard };

struct LegacyKeyword {
  std::string_view word;
  // Written to the trace: nothing, the whole line (kTraceTheLine) or a
  // fixed text.
  const char* trace;
  int state;  // -1: the state stays
  Action action;
};

constexpr int kKeep = -1;
constexpr const char* kTraceTheLine = "\x01";

constexpr LegacyKeyword kKeywords[] = {
    {"Pad2MaskClearance", nullptr, kKeep, Action::Drop},
    {"PCBNEW-BOARD", nullptr, kKeep, Action::Header},
    {"#", kTraceTheLine, kKeep, Action::None},
    {"", kTraceTheLine, kKeep, Action::None},
    {"PcbPlotParams", nullptr, kKeep, Action::Drop},
    {"$GENERAL", nullptr, kLegacyGeneral, Action::None},
    {"$SHEETDESCR", nullptr, kLegacySheetDescr, Action::None},
    {"$SETUP", nullptr, kLegacySetup, Action::None},
    {"$EQUIPOT", nullptr, kLegacyEquipot, Action::None},
    {"$MODULE", nullptr, kLegacyModule, Action::StartModule},
    {"$PAD", "$PAD", kLegacyPad, Action::None},
    {"$SHAPE3D", "$SHAPE3D", kLegacyModule, Action::None},
    {"$DRAWSEGMENT", nullptr, kLegacyDrawSegment, Action::None},
    {"$TEXTPCB", nullptr, kLegacyTextPcb, Action::None},
    {"$MIREPCB", "$MIREPCB", kLegacyMire, Action::None},
    {"$COTATION", nullptr, kLegacyCotation, Action::None},
    {"$TRACK", "$TRACK", kLegacyTrack, Action::None},
    {"$ZONE", "$ZONE", kLegacyZone, Action::None},
    {"$CZONE_OUTLINE", nullptr, kLegacyZoneOutline, Action::None},
    {"$NCLASS", nullptr, kLegacyNetClassOld, Action::None},
    {"$NETCLASS", nullptr, kLegacyNetClass, Action::None},
    {"$POLYSCORNERS", nullptr, kLegacyPolysCorners, Action::None},
    {"$FILLSEGMENTS", nullptr, kLegacyFillSegments, Action::None},
    {"$PCB_TARGET", "$PCB_TARGET", kLegacyTarget, Action::None},
    {"$EndGENERAL", nullptr, kLegacyOutside, Action::None},
    {"$EndSHEETDESCR", nullptr, kLegacyOutside, Action::None},
    {"$EndSETUP", nullptr, kLegacyOutside, Action::None},
    {"$EndEQUIPOT", nullptr, kLegacyOutside, Action::None},
    {"$EndMODULE", nullptr, kLegacyOutside, Action::FinishModule},
    {"$EndSHAPE3D", nullptr, kLegacyModule, Action::None},
    {"$EndPAD", nullptr, kLegacyModule, Action::FinishPad},
    {"$EndDRAWSEGMENT", nullptr, kLegacyOutside, Action::None},
    {"$EndTEXTPCB", nullptr, kLegacyOutside, Action::None},
    {"$EndMIREPCB", "EndMIREPCB", kLegacyOutside, Action::None},
    {"$EndCOTATION", nullptr, kLegacyOutside, Action::None},
    {"$EndTRACK", nullptr, kLegacyOutside, Action::None},
    {"$EndZONE", "$EndZONE", kLegacyOutside, Action::None},
    {"$EndCZONE_OUTLINE", nullptr, kLegacyOutside, Action::None},
    {"$EndNCLASS", nullptr, kLegacyOutside, Action::None},
    {"$EndNETCLASS", nullptr, kLegacyOutside, Action::None},
    // The sub-sections of a zone outline end in lower case.
    {"$endPOLYSCORNERS", nullptr, kLegacyZoneOutline, Action::None},
    {"$endFILLSEGMENTS", nullptr, kLegacyZoneOutline, Action::None},
    {"$EndPCB_TARGET", "$EndPCB_TARGET", kLegacyOutside, Action::None},
    {"$EndBOARD", nullptr, kKeep, Action::EndBoard},
};

struct LegacyRead {
  OutputFile& trace;
  bool board_ended = false;
};

void FinishOpenModule(OutputFile& trace) {
  if (!kicad::ModuleOpen) return;
  FinishKicadModule(trace, kicad::CurrentModuleName);
  kicad::ModuleOpen = false;
}

void Act(LegacyRead& read, Action action, std::string_view rest) {
  OutputFile& trace = read.trace;
  switch (action) {
    case Action::None: break;
    case Action::Drop: CountIgnoredLine(trace, rest); break;
    case Action::Header: WriteKicadTraceHeader(trace, kicad::CurrentModuleName); break;
    case Action::StartModule:
      // A module whose "$EndMODULE" is missing is complete when the next
      // one begins.
      FinishOpenModule(trace);
      kicad::StartKicadModule();
      kicad::ModuleOpen = true;
      TraceModuleStart(trace, rest);
      break;
    case Action::FinishModule: FinishOpenModule(trace); break;
    case Action::FinishPad: FinishKicadPad(trace); break;
    case Action::EndBoard:
      // Only a module still open is completed: after a complete one the
      // registers would give a component without designator or value.
      FinishOpenModule(trace);
      read.board_ended = true;
      break;
  }
}

bool ApplyKeyword(LegacyRead& read, std::string_view first_word, std::string_view line, std::string_view rest) {
  for (const LegacyKeyword& keyword : kKeywords) {
    if (first_word != keyword.word) continue;
    if (keyword.trace == kTraceTheLine) TraceLine(read.trace, line);
    else if (keyword.trace) TraceLine(read.trace, keyword.trace);
    if (keyword.state != kKeep) kicad::ReaderState = keyword.state;
    Act(read, keyword.action, rest);
    return true;
  }
  return false;
}

void DispatchLine(OutputFile& trace, std::string_view line) {
  switch (kicad::ReaderState) {
    case kLegacyGeneral:
    case kLegacySetup: ReadKicadSetupLine(trace, line, kicad::LengthUnit); break;
    case kLegacyModule: ReadKicadModuleLine(trace, line); break;
    case kLegacyPad: ReadKicadPadLine(trace, line); break;
    case kLegacyDrawSegment: ReadKicadDrawSegmentLine(trace, line); break;
    case kLegacyTextPcb: ReadKicadTextLine(trace, line); break;
    case kLegacyMire: ReadKicadMireLine(trace, line); break;
    case kLegacyTrack: ReadKicadTrackLine(trace, line); break;
    case kLegacyZone: ReadKicadZoneLine(trace, line); break;
    case kLegacyZoneOutline: ReadKicadZoneOutlineLine(trace, line); break;
    case kLegacyPolysCorners: ReadKicadPolysCornerLine(trace, line); break;
    case kLegacyFillSegments: ReadKicadFillSegmentLine(trace, line); break;
    case kLegacyTarget: ReadKicadTargetLine(trace, line); break;
    default: TraceLine(trace, line);
  }
}

}  // namespace

namespace kicad {

void StartKicadLegacyRead() {
  SegmentX1 = SegmentY1 = SegmentX2 = SegmentY2 = 0;
  SegmentWidth = 0;
  SegmentShape = 0;
  CurrentZoneLayer = CurrentZoneMinThickness = 0;
  PolysCornerOpen = ZoneCornerOpen = false;
  PolysCornerLastX = PolysCornerLastY = 0;
  ZoneCornerLastX = ZoneCornerLastY = ZoneCornerFirstX = ZoneCornerFirstY = 0;
}

}  // namespace kicad

void WriteKicadTraceHeader(OutputFile& trace, std::string_view name) {
  TraceLine(trace, "PCBNEW-BOARD Version 1");
  TraceLine(trace, "##");
  TraceLine(trace, "# Created by Quorvantel");
  TraceLine(trace, "$INDEX");
  trace.Write(name);
  TraceLine(trace, "$EndINDEX");
}

void TraceModuleStart(OutputFile& trace, std::string_view name) {
  TraceLine(trace, "$MODULE" + std::string(name));
  // The name is kept without the blanks around it: it becomes the pattern.
  kicad::CurrentModuleName = TrimText(std::string(name));
}

void ReadKicadSetupLine(OutputFile& trace, std::string_view line, int& length_unit) {
  KicadWords words(line);
  std::string_view first = words.Word();
  if (first == "Units") {
    std::string_view unit = words.Word();
    LogBoardText("Units " + std::string(unit) + " ");
    if (unit == "mm") length_unit = kUnitMm;
    else if (unit == "mil;") length_unit = kUnitMil;
    else if (unit == "inch") length_unit = kUnitInch;
  } else if (first == "InternalUnit") {
    std::string_view value = words.Word();
    std::string_view unit = words.Word();
    if (value == "mm") length_unit = kUnitMm;
    // 0.0001 inch is the unit the read starts in; it converts as such.
    else if (value == "0.000100" && unit == "inch") length_unit = kUnitDecimil;
  }
  if (first == "AuxiliaryAxisOrg") TraceLine(trace, "Units " + std::string(words.Word()) + " ");
  else CountIgnoredLine(trace, line);
}

void ReadKicadBRD(std::string_view bytes) {
  ResetBoardData();
  kicad::StartKicadRead(kUnitDecimil);
  kicad::StartKicadLegacyRead();
  // The trace, and the empty ".TDT" that the line readers leave beside
  // their input.
  OutputFile trace, tdt;
  if (!OpenReaderTraces(trace, tdt)) return;

  LegacyRead read{trace};
  LineReader lines(TextModeView(bytes));
  std::string buffer;
  while (lines.Next(buffer)) {
    kicad::LineNumber = lines.LineNumber();
    const std::string_view line = buffer;
    KicadWords words(line);
    std::string_view first_word = words.Word();
    if (!ApplyKeyword(read, first_word, line, words.Rest())) DispatchLine(trace, line);
  }
  // A file cut off before "$EndBOARD" has lost what follows (the outline
  // is written after the modules): its open module is kept, and the read
  // says where the file ended.
  if (!read.board_ended) {
    FinishOpenModule(trace);
    ReportFileEndsEarly(LastLineNumber(bytes));
  }
  CloseOutputOrLog(trace);
  kicad::ReleaseSpareNodes();
  EraseImaginaryComponents();
  MoveKicadBoardToOutline();
}

// Shared word helpers of the legacy formats.

float NextLegacyLength(KicadWords& words) { return LengthToMmKicad(words.Word(), kicad::LengthUnit); }

int NextLegacyInt(KicadWords& words) { return TextToInt(std::string(words.Word())); }

int WholeNumber(float value) { return SaturatedCast<int>(value); }

// KiCad writes a quote inside a quoted text of these formats as \" and a
// backslash as \\, as in its s-expression files: "Jumper 1/4\"" is the text
// 'Jumper 1/4"' and "NF\\DNP" is 'NF\DNP'.
std::string NextLegacyText(KicadWords& words, UnquotedWord unquoted) {
  if (words.AtQuotedText()) return words.Text();
  std::string word(words.Word());
  if (unquoted == UnquotedWord::kQuotesDropped) return RemoveQuotes(std::move(word));
  return word;
}
