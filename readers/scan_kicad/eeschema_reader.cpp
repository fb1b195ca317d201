// The KiCad EESchema schematic reader (file versions 1 and 2). A sheet has
// no placement: it gives the components' designators, values and
// footprints, and names its sub-sheets for the run to read after it. The
// empty second trace ".TDT" of the line readers is left by the run, once
// the top sheet and its sub-sheets have all been read whole.
#include <array>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "model/sheet_placing.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_kicad/eeschema_blocks.h"
#include "readers/scan_kicad/eeschema_placings.h"
#include "readers/scan_kicad/kicad_board_finish.h"
#include "readers/scan_kicad/kicad_legacy_handlers.h"
#include "readers/scan_kicad/kicad_registers.h"

namespace {

enum SchematicState {
  kSheetOutside = 0,
  kSheetPad = 106,
  kSheetTrack = 111,
  kSheetBitmap = 119,
  kSheetComponent = 120,
  kSheetSubSheet = 121,
  kSheetText = 122,
  kSheetDescr = 124,
  kSheetWire = 126,
  kSheetData = 128,
};

enum class Action { None, StartComponent, FinishComponent, StartSheet, EndSchematic };

struct SchematicKeyword {
  std::string_view word;
  const char* trace;  // nothing, the whole line (kTraceTheLine) or a fixed text
  int state;          // -1: the state stays
  Action action;
};

constexpr int kKeep = -1;
constexpr const char* kTraceTheLine = "\x01";

constexpr SchematicKeyword kKeywords[] = {
    {"EESchema", kTraceTheLine, kKeep, Action::None},
    {"$Bitmap", kTraceTheLine, kSheetBitmap, Action::None},
    {"Connection", kTraceTheLine, kKeep, Action::None},
    {"", kTraceTheLine, kKeep, Action::None},
    {"$Comp", nullptr, kSheetComponent, Action::StartComponent},
    {"Data", nullptr, kSheetData, Action::None},
    {"EndData", nullptr, kSheetOutside, Action::None},
    {"$Sheet", nullptr, kSheetSubSheet, Action::StartSheet},
    {"$Descr", kTraceTheLine, kSheetDescr, Action::None},
    {"EELAYER", kTraceTheLine, kKeep, Action::None},
    {"Kmarq", kTraceTheLine, kKeep, Action::None},
    {"NoConn", kTraceTheLine, kKeep, Action::None},
    {"$PAD", "$PAD", kSheetPad, Action::None},
    {"$Text", kTraceTheLine, kSheetText, Action::None},
    {"Text", kTraceTheLine, kSheetText, Action::None},
    {"$TRACK", "$TRACK", kSheetTrack, Action::None},
    {"Wire", "Wire", kSheetWire, Action::None},
    // A bus entry is a keyword line and one line of coordinates, as a wire.
    {"Entry", kTraceTheLine, kSheetWire, Action::None},
    {"$EndComp", nullptr, kSheetOutside, Action::FinishComponent},
    {"$EndSheet", nullptr, kSheetOutside, Action::None},
    {"$EndSETUP", nullptr, kSheetOutside, Action::None},
    {"$EndDescr", nullptr, kSheetOutside, Action::None},
    {"$EndDRAWSEGMENT", nullptr, kSheetOutside, Action::None},
    {"$EndSCHEMATC", "EndSCHEMATC", kSheetOutside, Action::EndSchematic},
    {"$EndBitmap", nullptr, kSheetOutside, Action::None},
    {"$EndNETCLASS", nullptr, kSheetOutside, Action::None},
};

enum class SheetRole { kTop, kSub };

struct SchematicRead {
  OutputFile& trace;
  bool component_open = false;
  bool schematic_ended = false;
};

void Act(SchematicRead& read, Action action, std::string_view rest) {
  switch (action) {
    case Action::None: break;
    case Action::StartComponent:
      // A "$Comp" block is complete at its "$EndComp", or when the next
      // begins without one.
      if (read.component_open) FinishSchematicComponent(read.trace, kicad::CurrentModuleName);
      TraceModuleStart(read.trace, rest);
      StartSchematicComponent();
      read.component_open = true;
      break;
    case Action::FinishComponent:
      // A stray "$EndComp" completes nothing: the registers hold no part.
      if (read.component_open) FinishSchematicComponent(read.trace, kicad::CurrentModuleName);
      read.component_open = false;
      break;
    case Action::StartSheet: StartSchematicSheet(); break;
    case Action::EndSchematic: read.schematic_ended = true; break;
  }
}

// The bytes a keyword of the table begins with. Most lines of a sheet are
// the lines of a block ("F 0 ...", "U 1 1 ...") and begin with none of
// them: the table is not walked for those.
constexpr std::array<bool, 256> kKeywordInitials = [] {
  std::array<bool, 256> initials{};
  for (const SchematicKeyword& keyword : kKeywords)
    if (!keyword.word.empty()) initials[static_cast<unsigned char>(keyword.word[0])] = true;
  return initials;
}();

const SchematicKeyword* FindKeyword(std::string_view word) {
  if (word.empty() || kKeywordInitials[static_cast<unsigned char>(word[0])])
    for (const SchematicKeyword& keyword : kKeywords)
      if (word == keyword.word) return &keyword;
  // "LIBS:power" and the like: any word naming the libraries.
  static constexpr SchematicKeyword kLibs{"LIBS", kTraceTheLine, kKeep, Action::None};
  if (word.find("LIBS") != std::string_view::npos) return &kLibs;
  return nullptr;
}

void DispatchLine(OutputFile& trace, std::string_view line) {
  switch (kicad::ReaderState) {
    case kSheetPad: ReadKicadPadLine(trace, line); break;
    case kSheetBitmap: ReadSchematicBitmapLine(trace, line); break;
    case kSheetComponent: ReadSchematicComponentLine(trace, line); break;
    case kSheetSubSheet: ReadSchematicSheetLine(trace, line); break;
    case kSheetText: ReadSchematicTextLine(trace, line); break;
    case kSheetDescr: ReadSchematicDescrLine(trace, line); break;
    case kSheetWire: ReadSchematicWireLine(trace, line); break;
    case kSheetData: ReadSchematicDataLine(trace, line); break;
    default: {
      std::string message =
          Format("Error in $File Line: %i Unexpected input: %s ", kicad::LineNumber, std::string(line).c_str());
      LogBoardText(message);
      TraceLine(trace, message);
    }
  }
}

// Every board list but the components (which gather the parts of all
// sheets) and the sheet list (which the run walks).
void StartSchematicRun(SheetRole role) {
  FirstFiducialPending = SecondFiducialPending = true;
  Fiducial1X = Fiducial1Y = Fiducial2X = Fiducial2Y = Fiducial3X = Fiducial3Y = 0;
  BoardInfo.OriginX = BoardInfo.OriginY = 0;
  BoardInfo.VPLX = BoardInfo.VPLY = BoardInfo.VPHX = BoardInfo.VPHY = 0;
  BoardInfo.Date.clear();
  BoardInfo.Time.clear();
  PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX = PanelSettings.BoardSizeY = 0;
  FeederList.clear();
  CornerList.clear();
  PadList.clear();
  TrackList.clear();
  ArcList.clear();
  kicad::StartKicadRead(kUnitDecimil);
  kicad::StartKicadLegacyRead();
  StartSchematicSheet();
  if (role == SheetRole::kTop) {
    kicad::KeepSchematicDesignatorsOf(ComponentList);
    kicad::SchematicSheetBlocks.clear();
  } else if (CurrentSheetPlacing && kicad::SchematicSheetBlocks.size() <= CurrentSheetPlacing->Sheet) {
    kicad::SchematicSheetBlocks.resize(CurrentSheetPlacing->Sheet + 1);
  }
}

void ReadSheet(std::string_view bytes, SheetRole role) {
  StartSchematicRun(role);
  const AddedParts added(ComponentList);
  // A sheet writes nothing beside the input while it is read. The run's
  // component dump takes the trace's name once every sheet has been read
  // whole, as after an Altium or Protel sheet, so a trace would only ever
  // be seen where a sheet failed the run, and a failed run leaves no file
  // behind. The handlers, shared with the legacy board reader, write to a
  // trace that is not open.
  OutputFile trace;

  SchematicRead read{trace};
  LineReader lines(TextModeView(bytes));
  std::string buffer;
  while (lines.Next(buffer)) {
    kicad::LineNumber = lines.LineNumber();
    const std::string_view line = buffer;
    KicadWords words(line);
    std::string_view first_word = words.Word();
    const SchematicKeyword* keyword = FindKeyword(first_word);
    if (!keyword) {
      DispatchLine(trace, line);
      continue;
    }
    if (keyword->trace == kTraceTheLine) TraceLine(trace, line);
    else if (keyword->trace) TraceLine(trace, keyword->trace);
    if (keyword->state != kKeep) kicad::ReaderState = keyword->state;
    Act(read, keyword->action, words.Rest());
  }
  // A sheet cut off keeps the component it was reading and says where it
  // ended.
  if (read.component_open) FinishSchematicComponent(trace, kicad::CurrentModuleName);
  if (read.component_open || !read.schematic_ended) ReportFileEndsEarly(LastLineNumber(bytes));
  CloseOutputOrLog(trace);
  // The top sheet's read looks at every part listed; a sub-sheet's at its
  // own, the others' having been looked at before.
  EraseImaginaryComponents(role == SheetRole::kTop ? ComponentList.begin() : added.begin());
  // A schematic has no outline: the board size is 0 x 0.
  ShowBoardSize();
}

// Whether a word that begins at `at` is the first of its line: only codes
// 0-32 stand before it on the line, as the reader's words skip them.
bool IsFirstWord(std::string_view text, size_t at) {
  for (; at > 0; --at) {
    const char before = text[at - 1];
    if (before == '\n' || before == '\r') return true;
    if (static_cast<unsigned char>(before) > 32) return false;
  }
  return true;
}

// Whether the word that begins at `at` is `word`: a word ends at a blank or
// at its line's end.
bool IsWord(std::string_view text, size_t at, std::string_view word) {
  if (text.substr(at, word.size()) != word) return false;
  const size_t after = at + word.size();
  return after == text.size() || text[after] == ' ' || text[after] == '\n' || text[after] == '\r';
}

// The sheets named by the sheet block whose "$Sheet" line holds `at`: its
// lines up to the first keyword line that leaves the block, which is where
// the outline goes on.
size_t OutlineSheetBlock(std::string_view text, size_t at, SheetOutline& outline) {
  // The block's time stamp, as the read gives it to the sheets the block
  // names: its "U" line, before "F1" or after it.
  size_t stamp = 0;
  bool block_named = false;
  for (at = FindLineEnd(text, at).next; at < text.size();) {
    const LineEnd end = FindLineEnd(text, at);
    KicadWords words(text.substr(at, end.text_end - at));
    const std::string_view word = words.Word();
    if (const SchematicKeyword* keyword = FindKeyword(word)) {
      if (keyword->state != kKeep && keyword->state != kSheetSubSheet) return at;
      if (keyword->action == Action::StartSheet) {
        stamp = 0;
        block_named = false;
      }
    } else if (word == "U") {
      stamp = words.Word().size();
      if (block_named) outline.stamp_bytes.back() = stamp;
    } else if (word == "F1") {
      outline.sheets.push_back(SchematicSubSheetPath(NextLegacyText(words, UnquotedWord::kAsWritten)));
      outline.stamp_bytes.push_back(stamp);
      block_named = true;
    }
    at = end.next;
  }
  return at;
}

}  // namespace

void ReadKicadSchematic(std::string_view bytes) { ReadSheet(bytes, SheetRole::kTop); }

void ReadKicadSubSheet(std::string_view bytes) { ReadSheet(bytes, SheetRole::kSub); }

void PlaceKicadSheetAgain() {
  if (!CurrentSheetPlacing) return;
  const AddedParts added(ComponentList);
  for (const kicad::SchematicBlock& block : kicad::SchematicSheetBlocks[CurrentSheetPlacing->Sheet])
    PlaceSchematicBlock(block, CurrentSheetPlacing->StampPath);
  EraseImaginaryComponents(added.begin());
}

// The count of placings reads no sheet: it looks for the lines that begin
// with "$", and reads only those of "$Comp" and "$Sheet", and the lines of
// each sheet block, as the reader reads them.
SheetOutline OutlineKicadSheet(std::string_view bytes) {
  SheetOutline outline;
  const std::string_view text = TextModeView(bytes);
  for (size_t at = 0; (at = text.find('$', at)) != std::string_view::npos;) {
    if (IsFirstWord(text, at)) {
      if (IsWord(text, at, "$Comp")) {
        ++outline.parts;
      } else if (IsWord(text, at, "$Sheet")) {
        at = OutlineSheetBlock(text, at, outline);
        continue;
      }
    }
    ++at;
  }
  return outline;
}
