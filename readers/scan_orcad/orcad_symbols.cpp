// Symbols. A "(SYM" record is a footprint: its header gives the symbol's
// number and name, its body one "P" record per pin (number, name, position
// around the symbol's origin, padstack number) and a ")" word ends it.
// Pins become pads in PadList at once; the symbol keeps the centre of its
// pins, which the assembly moves the pads by.
#include <algorithm>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_orcad/orcad_min_read.h"
#include "readers/scan_orcad/orcad_record_text.h"

namespace orcad {
namespace {

// A centre further than this from the symbol's origin is worth a line.
constexpr float kCentreTolerance = 0.3f;

// A symbol's name is the N word of its own header; a header without one
// gives it none, whatever the symbol or package before it was named.
// Shared once for the symbol and handed as it is to its pins, so that a
// long name costs one hash, not one for every pin.
struct SymbolRecord {
  int number = 0;
  SharedText name;
  std::string header_name;
  float header_x = 0, header_y = 0;
  int padstack = 0;  // of the header's Uid, then of the last pin
  bool has_pins = false;
  float min_x = 0, max_x = 0, min_y = 0, max_y = 0;
};

void ReadHeader(RecordWords& words, SymbolRecord& symbol) {
  while (!words.AtEnd()) {
    const std::string word = words.Word();
    if (word == "N") {
      symbol.header_name = RemoveBrackets(words.Name());
      symbol.name = symbol.header_name;
    } else if (word == "Uid") {
      symbol.header_x = OrcadMm(words.Word());
      symbol.header_y = OrcadMm(words.Word());
      words.Word();
      symbol.padstack = TextToInt(words.Word());
      words.Word();
    } else if (word == "Derived") {
      // Shown in the header line only; the pads keep the N name.
      symbol.header_name = words.Word();
    }
  }
}

void ReadPin(RecordWords& words, OutputFile& trace, SymbolRecord& symbol) {
  T_Pad& pad = PadList.emplace_back();
  pad.PinNumber = TextToInt(words.Word());
  words.Word();
  pad.Name = RemoveBrackets(words.Name());
  pad.X = OrcadMm(words.Word());
  pad.Y = OrcadMm(words.Word());
  pad.PadStackNumber = TextToInt(words.Word());
  pad.Pattern = symbol.name;
  pad.SymbolNumber = symbol.number;
  pad.Rotation = 0;
  symbol.padstack = pad.PadStackNumber;
  const std::string text =
      Format("P %i %s %5.2f %5.2f Padstack:%i ", pad.PinNumber, pad.Name.c_str(), pad.X, pad.Y, pad.PadStackNumber);
  LogBoardText(text);
  TraceLine(trace, text);
  if (!symbol.has_pins) {
    symbol.min_x = symbol.max_x = pad.X;
    symbol.min_y = symbol.max_y = pad.Y;
    symbol.has_pins = true;
  }
  symbol.min_x = std::min(symbol.min_x, pad.X), symbol.max_x = std::max(symbol.max_x, pad.X);
  symbol.min_y = std::min(symbol.min_y, pad.Y), symbol.max_y = std::max(symbol.max_y, pad.Y);
}

// The body up to the line that holds the word ")". False when the file
// ends first.
bool ReadBody(LineReader& lines, OutputFile& trace, SymbolRecord& symbol) {
  std::string line;
  while (lines.Next(line)) {
    RecordWords words(BlankBrackets(line, false));
    while (!words.AtEnd()) {
      const std::string word = words.Word();
      if (word == ")") return true;
      if (word == "Derived") {
        words.Word();
        words.Clear();  // the rest of the line is not read
      } else if (word == "P") {
        ReadPin(words, trace, symbol);
      } else if (word == "ExitRule") {
        words.Word();
      }
    }
  }
  return false;
}

void AppendSymbol(OrcadMinRead& read, const SymbolRecord& symbol) {
  // A symbol without pins has its centre at its origin.
  const float mid_x = static_cast<float>((static_cast<double>(symbol.min_x) + symbol.max_x) * 0.5);
  const float mid_y = static_cast<float>((static_cast<double>(symbol.min_y) + symbol.max_y) * 0.5);
  T_SymDef& definition = read.SymDefList.emplace_back();
  definition.SymbolNumber = symbol.number;
  definition.Pattern = symbol.name;
  definition.X = mid_x;
  definition.Y = mid_y;
  const char* name = symbol.name.c_str();
  LogBoardText(Format("SYM %i \"%s\" %5.2f %5.2f Padstack:%i ", symbol.number, name, mid_x, mid_y, symbol.padstack));
  if (mid_x > kCentreTolerance) LogBoardText(Format("Error in SYM %i \"%s\" MidX not centred", symbol.number, name));
  if (mid_y > kCentreTolerance) LogBoardText(Format("Error in SYM %i \"%s\" MidY not centred", symbol.number, name));
}

}  // namespace

void ReadOrcadSym(OrcadMinRead& read, LineReader& lines, OutputFile& trace, const std::string& line) {
  RecordWords header(BlankBrackets(line, false));
  // Lines of the section that begin no symbol are passed over one by one:
  // read as a body, they would take the next symbol's pins under no number.
  if (header.Word() != "SYM") return;
  const int first_line = lines.LineNumber();
  SymbolRecord symbol;
  symbol.number = TextToInt(header.Word());
  ReadHeader(header, symbol);
  LogBoardText(Format("SYM %i \"%s\" %5.2f %5.2f  %s ", symbol.number, symbol.header_name.c_str(), symbol.header_x,
                      symbol.header_y, ""));
  if (!ReadBody(lines, trace, symbol)) ReportRecordCutOff("SYM", first_line, lines);
  AppendSymbol(read, symbol);
}

}  // namespace orcad
