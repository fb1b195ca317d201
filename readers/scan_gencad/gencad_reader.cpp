// The GenCAD 1.4 reader. A GenCAD file is made of sections, each opened by
// a dollar keyword line and closed by its end keyword; the reader knows the
// keywords and hands every other line to the handler of the section it
// stands in. The library (pads, pad stacks, shapes, devices) is joined to
// the components once the whole file is read, since the sections may come
// in any order.
#include <array>
#include <string_view>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/side_file.h"
#include "readers/scan_gencad/gencad_handlers.h"
#include "readers/scan_kicad/kicad_board_finish.h"

namespace gencad {
namespace {

struct SectionKeyword {
  std::string_view word;
  int state;
  bool trace_line;
};

constexpr int kKeep = -1;

// "$ENDHEADER" leaves the header state as it is: a line after it (writers
// put UNITS or ORIGIN there) still reaches the header handler until the
// next section. "$EndTRACK", "$EndSHAPES" and "$ENDMODULE" are spellings
// other writers use.
constexpr std::array<SectionKeyword, 32> kKeywords = {{
    {"$HEADER", kStateHeader, true},
    {"$ENDHEADER", kKeep, true},
    {"", kKeep, true},
    {"$COMPONENTS", kStateComponents, true},
    {"$DEVICES", kStateDevices, true},
    {"$LAYERS", kStateLayers, true},
    {"$ENDLAYERS", kStateOutside, true},
    {"$ENDCOMPONENTS", kStateOutside, true},
    {"$ENDDEVICES", kStateOutside, true},
    {"$SHAPES", kStateShapes, true},
    {"$ENDSHAPES", kStateOutside, false},
    {"$ARTWORKS", kStateArtworks, true},
    {"$ENDARTWORKS", kStateOutside, false},
    {"$SIGNALS", kStateSignals, true},
    {"$MECH", kStateMech, true},
    {"$PADSTACKS", kStatePadStacks, true},
    {"$PANEL", kStatePads, true},
    {"$PADS", kStatePads, true},
    {"$TRACKS", kStateTracks, true},
    {"$EndTRACK", kStateOutside, true},
    {"$ROUTES", kStateRoutes, true},
    {"$ENDROUTES", kStateOutside, true},
    {"$BOARD", kStateBoard, true},
    {"$ENDBOARD", kStateOutside, true},
    {"$ENDMODULE", kStateOutside, true},
    {"$ENDMECH", kStateOutside, false},
    {"$ENDPADS", kStateOutside, false},
    {"$EndSHAPES", kStateOutside, true},
    {"$ENDTRACKS", kStateOutside, true},
    {"$ENDSIGNALS", kStateOutside, true},
    {"$ENDPADSTACKS", kStateOutside, true},
    {"$CHANGES", kStateOutside, true},
}};

const char* SectionName(int state) {
  switch (state) {
    case kStatePads: return "$PADS";
    case kStateTracks: return "$TRACKS";
    case kStateComponents: return "$COMPONENTS";
    case kStateShapes: return "$SHAPES";
    case kStateHeader: return "$HEADER";
    case kStatePadStacks: return "$PADSTACKS";
    case kStateLayers: return "$LAYERS";
    case kStateArtworks: return "$ARTWORKS";
    case kStateBoard: return "$BOARD";
    case kStateSignals: return "$SIGNALS";
    case kStateRoutes: return "$ROUTES";
    case kStateDevices: return "$DEVICES";
    case kStateMech: return "$MECH";
    default: return "";
  }
}

// A component block is complete when the next begins or when its section
// is left, whatever keyword leaves it.
void CloseComponentBlock(GenCADRead& read) {
  if (read.BlockOpen) AppendGenCADComponent(read);
}

// True when the word is a section keyword (and acts on it).
bool ApplyKeyword(GenCADRead& read, OutputFile& trace, const std::string& word, const std::string& line) {
  for (const SectionKeyword& keyword : kKeywords) {
    if (word != keyword.word) continue;
    if (keyword.state != kKeep) {
      if (read.ReaderState == kStateComponents) CloseComponentBlock(read);
      read.ReaderState = keyword.state;
    }
    if (keyword.trace_line) TraceLine(trace, line);
    if (keyword.word == "$PADS" || keyword.word == "$PANEL") TraceLine(trace, "$PAD");
    if (keyword.state != kKeep) read.HeaderEnded = false;
    if (keyword.word == "$ENDHEADER") read.HeaderEnded = read.ReaderState == kStateHeader;
    if (keyword.state == kStateComponents) read.CurrentBlock = ComponentBlock{};
    if (keyword.state == kStateDevices) {
      read.CurrentDeviceName.clear();
      read.DevicesSeen = true;
    }
    if (keyword.state == kStatePads) read.OutlinePadOpen = false;
    return true;
  }
  return false;
}

void DispatchLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  switch (read.ReaderState) {
    case kStateHeader: ReadGenCADHeaderLine(read, trace, line); break;
    case kStatePads: ReadGenCADPadsLine(read, trace, line); break;
    case kStatePadStacks: ReadGenCADPadStacksLine(read, trace, line); break;
    case kStateShapes: ReadGenCADShapesLine(read, trace, line); break;
    case kStateComponents: ReadGenCADComponentsLine(read, trace, line); break;
    case kStateDevices: ReadGenCADDevicesLine(read, trace, line); break;
    case kStateBoard: ReadGenCADBoardLine(read, trace, line); break;
    case kStateLayers: ReadGenCADLayersLine(read, trace, line); break;
    case kStateTracks: ReadGenCADTracksLine(read, trace, line); break;
    case kStateRoutes: ReadGenCADRoutesLine(read, trace, line); break;
    case kStateSignals: ReadGenCADSignalsLine(read, trace, line); break;
    default: {
      const std::string message = Format("Error in $File Line: %i Unexpected input: %s ", read.LineNumber, line.c_str());
      LogBoardText(message);
      TraceLine(trace, message);
    }
  }
}

// Writers separate words with blanks, some with tabs, and some leave a tab
// before the line end ("$COMPONENTS\t", "LAYER BOTTOM\t"): a tab separates
// words as a blank does. A tab inside a quoted name stays.
void TabsToBlanks(std::string& line) {
  bool quoted = false;
  for (char& c : line) {
    if (c == '"') quoted = !quoted;
    if (c == '\t' && !quoted) c = ' ';
  }
}

// A file whose last section keyword is "$ENDCOMPONENTS", without the
// $DEVICES its components name: every writer puts the devices after the
// components, so the file was cut there, whatever stands after that
// keyword (blank lines, a keyword cut short such as "$DEV", a line no
// section takes). Read on, every part would come out without its value
// under "Success".
bool EndsBeforeItsDevices(const GenCADRead& read, const std::string& last_keyword) {
  if (last_keyword != "$ENDCOMPONENTS" || read.DevicesSeen) return false;
  for (const PlacedBlock& placed : read.Blocks)
    if (!placed.block.device.empty()) return true;
  return false;
}

}  // namespace
}  // namespace gencad

void ReadGenCAD(std::string_view bytes) {
  using namespace gencad;
  ResetBoardData();
  GenCADRead read;
  OutputFile trace, tdt;
  if (!OpenReaderTraces(trace, tdt)) return;

  LineReader lines(bytes);
  std::string line, last_keyword;
  while (lines.Next(line)) {
    read.LineNumber = lines.LineNumber();
    TabsToBlanks(line);
    std::string rest = line;
    const std::string word = NextWord(rest);
    if (!ApplyKeyword(read, trace, word, line)) {
      DispatchLine(read, trace, line);
    } else if (!word.empty()) {
      last_keyword = word;
    }
  }
  // Every section ends with its end keyword: a file that stops inside one
  // was cut off, and its last component may lack its shape, side or place.
  // The pending block is dropped rather than placed without pads. Outside
  // every section nothing is left open: a last line there ("$END", with or
  // without its line end) was reported as unexpected and the file is whole.
  // The header stays open after $ENDHEADER; a file may end there.
  if (read.ReaderState != kStateOutside && !read.HeaderEnded) {
    LogLine(Format("the GenCAD file ends inside %s", SectionName(read.ReaderState)));
    ReportFileEndsEarly(lines.LineNumber());
  } else if (EndsBeforeItsDevices(read, last_keyword)) {
    LogLine("the GenCAD file ends after $ENDCOMPONENTS, before the $DEVICES its components name");
    ReportFileEndsEarly(lines.LineNumber());
  }
  CloseOutputOrLog(trace);

  PlaceGenCADShapes(read);
  EraseImaginaryComponents();
  MoveGenCADBoardToOutline(read);
  CloseOutputOrLog(tdt);
}
