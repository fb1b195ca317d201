// The KiCad s-expression board reader (.kicad_pcb, KiCad 4 to 8). It reads
// the file line by line in the layout the board editor writes: the first
// word of a line may open a section, and every line goes to the handler of
// the section it stands in.
#include <array>
#include <string_view>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_kicad/kicad_board_finish.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_handlers.h"
#include "readers/scan_kicad/kicad_logical_lines.h"
#include "readers/scan_kicad/kicad_polygon.h"
#include "readers/scan_kicad/kicad_registers.h"
#include "readers/scan_kicad/kicad_words.h"
#include "readers/side_file.h"

namespace {

struct KicadKeyword {
  std::string_view word;
  bool trace_line;
  int state;  // -1: the state stays
};

constexpr int kKeep = -1;

// KiCad 6 renamed "(module" to "(footprint"; "(gr_rect", "(gr_poly" and
// track "(arc" came with it; "(group", "(image", "(target" and the board
// "(property" items are read over without a word.
constexpr std::array<KicadKeyword, 32> kKeywords = {{
    {"(kicad_pcb", true, kStateGeneral},
    {"", true, kKeep},
    {"(pcbplotparams", false, kKeep},
    {"(general", false, kStateGeneral},
    {"(setup", false, kStateSetup},
    {"(layers", false, kStateLayers},
    {"(model", false, kStateModule},
    {"(module", false, kStateModule},
    {"(footprint", false, kStateModule},
    {"(pad", false, kStatePad},
    {"(dimension", false, kStateDimension},
    {"(segment", false, kStateGraphic},
    {"(feature1", false, kStateMire},
    {"(arrow2b", false, kStateMire},
    {"(zone", false, kStateZone},
    {"(zone_outline", false, kStateZoneOutline},
    {"(net_class", false, kStateNetClass},
    {"(gr_line", false, kStateGraphic},
    {"(gr_circle", false, kStateGraphic},
    {"(gr_arc", false, kStateGraphic},
    {"(gr_rect", false, kStateGraphic},
    {"(gr_poly", false, kStateGraphic},
    {"(gr_curve", false, kStateGraphic},
    {"(arc", false, kStateGraphic},
    {"(gr_text", false, kStateText},
    {"(via", false, kStateGraphic},
    {"(target", false, kStateOtherItem},
    {"(group", false, kStateOtherItem},
    {"(image", false, kStateOtherItem},
    {"(embedded_fonts", false, kStateOtherItem},
    {"(generated", false, kStateOtherItem},
    {"(gr_bbox", false, kStateOtherItem},
}};

// The keyword a line's first word is, or null. Every line asks, and most
// first words are none: only the keywords of the word's length are tried.
const KicadKeyword* FindKeyword(std::string_view word) {
  static const auto by_length = [] {
    std::array<std::vector<const KicadKeyword*>, 24> table{};
    for (const KicadKeyword& keyword : kKeywords) table.at(keyword.word.size()).push_back(&keyword);
    return table;
  }();
  if (word.size() >= by_length.size()) return nullptr;
  // Keywords of one length mostly differ in the letter after "(".
  for (const KicadKeyword* keyword : by_length[word.size()])
    if ((word.size() < 2 || keyword->word[1] == word[1]) && keyword->word == word) return keyword;
  return nullptr;
}

void ApplyKeyword(OutputFile& trace, std::string_view first_word, std::string_view line) {
  const KicadKeyword* keyword = FindKeyword(first_word);
  if (keyword == nullptr) return;
  if (keyword->trace_line) TraceLine(trace, line);
  if (keyword->state != kKeep) kicad::ReaderState = keyword->state;
}

// Words that open a board or footprint item. Met at the start of a line
// inside a polygon, they show that its point list was never closed: the
// polygon ends there and the line is read as usual. "(arc" is a polygon's
// own element from KiCad 7 on.
constexpr std::array<std::string_view, 8> kFootprintItems = {
    "(fp_line", "(fp_arc", "(fp_circle", "(fp_rect", "(fp_poly", "(fp_curve", "(fp_text", "(property"};

bool OpensItem(std::string_view first_word) {
  if (first_word.empty() || first_word == "(arc") return false;
  if (const KicadKeyword* keyword = FindKeyword(first_word); keyword != nullptr && keyword->state != kKeep) return true;
  for (std::string_view item : kFootprintItems)
    if (first_word == item) return true;
  return false;
}

void DispatchLine(OutputFile& trace, std::string_view line) {
  switch (kicad::ReaderState) {
    case kStateGeneral: ReadKicadSexprGeneralLine(trace, line, kicad::LengthUnit); break;
    case kStateSetup: ReadKicadSexprSetupLine(trace, line); break;
    case kStateModule: ReadKicadSexprModuleLine(trace, line); break;
    case kStatePad: ReadKicadSexprPadLine(trace, line); break;
    case kStateText: ReadKicadSexprTextLine(trace, line); break;
    case kStateGraphic: ReadKicadSexprGraphicLine(trace, line); break;
    case kStateZone: ReadKicadSexprZoneLine(trace, line); break;
    case kStateZoneOutline: ReadKicadZoneOutlineLine(trace, line); break;
    case kStateMire: ReadKicadMireLine(trace, line); break;
    case kStateNetClass: ReadKicadSexprNetClassLine(trace, line); break;
    case kStateOtherItem: CountIgnoredLine(trace, line); break;
    case kStateLayers: ReadKicadSexprLayersLine(trace, line); break;
    case kStateDimension: ReadKicadSexprDimensionLine(trace, line); break;
    default: {
      // A blank line between two items is no input at all.
      if (KicadWords(line).Word().empty()) break;
      std::string message = Format("Error in $OVERVIEW Line: %i Unexpected input: %s ", kicad::LineNumber, std::string(line).c_str());
      LogBoardText(message);
      TraceLine(trace, message);
    }
  }
}

}  // namespace

void ReadKicadPCB(std::string_view bytes) {
  ResetBoardData();
  kicad::StartKicadRead(kUnitMm);
  const std::string input_path = Form1->ComboBox5->Text();
  SplitFilePath(input_path, BasePath);
  std::string trace_path = BasePath + ".TST";
  OutputFile trace;
  if (!OpenReaderTrace(trace, input_path, trace_path)) return;

  KicadLineSource source(bytes);
  KicadLine logical;
  KicadPolygonReader polygon;
  int depth_at_end = 0;
  while (source.Next(logical)) {
    depth_at_end = logical.depth_after;
    kicad::LineNumber = logical.first_line;
    kicad::LineDepth = logical.depth_before;
    std::string_view line = logical.text;
    std::string_view first_word = KicadWords(line).Word();
    if (polygon.Open() && OpensItem(first_word)) polygon.Finish(trace);
    KicadPolygonReader::Owner owner;
    if (!polygon.Open() && KicadPolygonReader::StartsPolygon(line, kicad::ModuleOpen, owner))
      polygon.Start(owner, logical.first_line);
    if (polygon.Open()) {
      // Every line of a polygon is its own, whatever its first word: an
      // "(arc" inside it opens no track.
      polygon.ReadLine(trace, line);
      if (polygon.Complete()) polygon.Finish(trace);
    } else {
      int state_before = kicad::ReaderState;
      ApplyKeyword(trace, first_word, line);
      DispatchLine(trace, line);
      // A copper zone (thousands of outline and fill points) gives nothing:
      // its lines are passed over unread. Inside a footprint, the
      // footprint's own lines go on after it.
      if (first_word == "(zone" && logical.depth_after > logical.depth_before) {
        source.SkipInside(logical.depth_before);
        if (kicad::ModuleOpen) kicad::ReaderState = kStateModule;
      }
      // A board text folded onto one line is over with that line; inside a
      // dimension (KiCad 6 on) the dimension goes on after it.
      if (kicad::ReaderState == kStateText && logical.depth_after <= logical.depth_before &&
          first_word == "(gr_text")
        kicad::ReaderState = logical.depth_before > 1 ? state_before : kStateOutside;
    }
    // A footprint is complete when its block closes, not when the next one
    // begins: what follows it (board texts, dimensions) must not change it.
    if (kicad::ModuleOpen && logical.depth_after <= kicad::ModuleDepth) {
      polygon.Finish(trace);
      FinishKicadModule(trace, kicad::CurrentModuleName);
      kicad::ModuleOpen = false;
      kicad::ModuleDepth = -1;
    }
  }
  // A polygon or footprint still open at the end of a cut-off file.
  polygon.Finish(trace);
  if (kicad::ModuleOpen) {
    FinishKicadModule(trace, kicad::CurrentModuleName);
    kicad::ModuleOpen = false;
  }
  CloseOutputOrLog(trace);
  // Brackets still open: the file was cut off, and what is missing (often
  // the board outline, written last) would misplace every part.
  if (depth_at_end > 0) ReportFileEndsEarly(LastLineNumber(bytes));

  kicad::ReleaseSpareNodes();
  EraseImaginaryComponents();
  MoveKicadBoardToOutline();
}
