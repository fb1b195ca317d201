// The Eagle XML board reader (Eagle 6 to 9). Eagle writes one tag per line;
// the reader takes the file a tag at a time in that layout's pieces
// (eagle_xml_pieces.h), whatever the layout it was written in, looks at
// each piece's first word, keeps the section it stands in and hands the
// piece to that section's handler. Lengths are millimetres already. After
// the last piece the package geometry is placed on the board and the board
// size reported. A file that holds no closing "</eagle>" tag was cut off
// (the elements, the outline or the signals are missing), and one whose
// tags cannot be told apart before it would be read short: the read fails.
#include <array>
#include <string_view>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_eagle/eagle_outline_arcs.h"
#include "readers/scan_eagle/eagle_placement.h"
#include "readers/scan_eagle/eagle_xml_attributes.h"
#include "readers/scan_eagle/eagle_xml_handlers.h"
#include "readers/scan_eagle/eagle_xml_pieces.h"
#include "readers/side_file.h"

namespace {

struct EagleTag {
  std::string_view word;
  int section;
  bool new_package;  // the package name is emptied
};

// The first words that change the section; any other word leaves it. The
// tag line itself goes to the handler of the section it opens, so a package
// or element line reaches its handler with its attributes. "<signal>" is
// only the bare tag: Eagle's signal lines carry a name and are skipped.
constexpr std::array<EagleTag, 15> kTags = {{
    {"<packages>", kEaglePackages, false},
    {"<package", kEaglePackages, true},
    {"</package>", kEagleNone, true},
    {"<layers>", kEagleLayers, false},
    {"<elements>", kEagleElements, false},
    {"<element", kEagleElements, false},
    {"</element>", kEagleNone, false},
    {"</elements>", kEagleNone, false},
    {"<board>", kEagleBoard, false},
    {"</board>", kEagleNone, false},
    {"<signal>", kEagleSignal, false},
    {"</signal>", kEagleNone, false},
    {"</signals>", kEagleNone, false},
    {"<library", kEagleLibrary, false},
    {"</library>", kEagleNone, false},
}};

const EagleTag* FindTag(std::string_view word) {
  for (const EagleTag& tag : kTags)
    if (word == tag.word) return &tag;
  return nullptr;
}

void ApplyTag(EagleXmlRead& read, const EagleTag& tag, std::string_view rest) {
  read.ReaderSection = tag.section;
  if (tag.new_package) read.PackageName.clear();
  if (tag.section == kEagleLibrary) {
    const EagleAttributes library(rest);
    read.Library = EagleLibraryKey(library.Text("name"), library.Text("urn"));
  }
}

void DispatchLine(EagleXmlRead& read, const EagleXmlPiece& piece) {
  switch (read.ReaderSection) {
    case kEagleElements: ReadEagleElementLine(read, piece); break;
    case kEagleBoard: ReadEaglePlainLine(read, piece); break;
    case kEagleSignal: ReadEagleSignalLine(read, piece); break;
    case kEaglePackages: ReadEaglePackageLine(read, piece); break;
    default: break;
  }
}

// A polygon (copper pour, or a filled shape in a package) is kept nowhere.
// Its tags are read over up to "</polygon>", and the section it stands in
// goes on after it; a tag that changes the section also ends a polygon
// that was never closed.
class PolygonSkip {
 public:
  // True when the piece belongs to a polygon and is read over.
  bool Skips(std::string_view word, std::string_view line) {
    if (open_) {
      if (word == "</polygon>") {
        open_ = false;
        return true;
      }
      if (!FindTag(word)) return true;
      open_ = false;
      return false;
    }
    if (word != "<polygon") return false;
    open_ = !line.ends_with("/>");
    return true;
  }

 private:
  bool open_ = false;
};

// The closing tag, a blank before its '>' allowed; it is a piece of its own
// wherever it stands on its line.
bool IsClosingTag(std::string_view piece) {
  if (!piece.starts_with("</eagle")) return false;
  const size_t after = piece.find_first_not_of(' ', 7);
  return after != std::string_view::npos && piece[after] == '>';
}

// The piece's first word, up to its first blank, and what follows it.
EagleXmlPiece SplitPiece(std::string_view line) {
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, line, {}};
  return {line, line.substr(0, blank), line.substr(blank)};
}

void StartEagleRead() {
  ResetBoardData();
  PackageTrackList.clear();
  PackagePadList.clear();
  PackageArcList.clear();
  // The origin is always part of the board's extent.
  CornerList.push_back({0, 0});
}

}  // namespace

void ReadEagleXML(std::string_view bytes) {
  StartEagleRead();
  const std::string input_path = Form1->ComboBox5->Text();
  SplitFilePath(input_path, BasePath);
  OutputFile trace;
  if (!OpenReaderTrace(trace, input_path, BasePath + ".TST")) return;

  EagleXmlRead read(trace);
  PolygonSkip polygon;
  EagleXmlPieces pieces(bytes);
  std::string_view text;
  bool closed = false;
  // A tag that cannot be told from the next before the closing tag leaves
  // the board short; one after it harms nothing.
  std::string problem;
  while (pieces.Next(text)) {
    read.LineNumber = pieces.LineNumber();
    const EagleXmlPiece piece = SplitPiece(text);
    if (!closed && IsClosingTag(text)) {
      closed = true;
      problem = pieces.Problem();
    }
    if (polygon.Skips(piece.word, text)) continue;
    if (const EagleTag* tag = FindTag(piece.word)) ApplyTag(read, *tag, piece.rest);
    else if (piece.word == "<vertex") read.ReaderSection = kEagleNone;
    DispatchLine(read, piece);
  }
  CloseOutputOrLog(trace);
  read.LineNumber = pieces.LineCount();
  LogLine(Format("File has: %i lines of code", read.LineNumber));
  if (!closed) ReportFileEndsEarly(read.LineNumber);
  else if (!problem.empty()) ReportReadFailed(problem);

  // Outline wires drawn in packages join the outline where the packages
  // are placed, so the size is measured after the placement.
  EaglePlacementLimits limits;
  PlaceEaglePackages(read.PackageOutline, read.OutlineBulges, limits);
  AddEagleOutlineBulges(read.OutlineBulges);
  ReportEagleBoardSize();
}
