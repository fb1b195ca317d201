// The $HEADER section: the length unit of the whole file and the origin.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_gencad/gencad_handlers.h"

namespace gencad {

std::string NextName(std::string& rest) {
  rest = TrimLeftText(std::move(rest));
  if (!rest.empty() && rest[0] == '"') return TakeQuotedText(rest);
  return SplitFirstWord(rest);
}

std::string RestAsText(std::string rest) {
  rest = TrimText(std::move(rest));
  if (!rest.empty() && rest[0] == '"') return TakeQuotedText(rest);
  return rest;
}

float LengthToMm(const GenCADRead& read, const std::string& word) {
  const float value = TextToFloat(word);
  if (read.UserUnitMm > 0) return StoreAsFloat(value * read.UserUnitMm);
  return StoreAsFloat(GenCADUnitsToMm(value, read.LengthUnit));
}

namespace {

// "USER n" counts n units to the inch, "USERM n" to the centimetre and
// "USERMM n" to the millimetre. Without a count, USER keeps its old meaning
// (ten-thousandths of an inch) and the other two are not read.
void ReadUnits(GenCADRead& read, OutputFile& trace, std::string rest) {
  const std::string unit = SplitFirstWord(rest);
  const float count = TextToFloat(rest);
  struct Named {
    const char* word;
    int code;
  };
  static const Named kNamed[] = {
      {"THOU", kThou}, {"MM", kMillimetre}, {"INCH", kInch}, {"MM100", kHundredthMm}, {"USER", kTenThousandthInch}};
  for (const Named& named : kNamed) {
    if (unit != named.word) continue;
    read.LengthUnit = named.code;
    read.UserUnitMm = 0;
  }
  if (count > 0) {
    if (unit == "USER") read.UserUnitMm = 25.4L / count;
    if (unit == "USERM") read.UserUnitMm = 10.0L / count;
    if (unit == "USERMM") read.UserUnitMm = 1.0L / count;
  } else if (unit == "USERM" || unit == "USERMM") {
    LogLine("Dont Do this yet!!!!!!!!!");
  }
  const std::string text = Format("UNITS %s", unit.c_str());
  LogBoardText(text);
  TraceLine(trace, text);
}

}  // namespace

void ReadGenCADHeaderLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  if (word == "$HEADER" || word == "USER" || word == "INTERTRACK" || word == "ATTRIBUTE" || word == "REVISION") {
    TraceLine(trace, line);
  } else if (word == "GENCAD") {
    TraceLine(trace, "GENCAD " + NextName(rest));
  } else if (word == "DRAWING") {
    TraceLine(trace, "DRAWING " + NextName(rest));
  } else if (word == "ORIGIN") {
    // The fraction stays: 1.5 inch is 38.1 mm, not 38.
    BoardInfo.OriginX = LengthToMm(read, SplitFirstWord(rest));
    BoardInfo.OriginY = LengthToMm(read, SplitFirstWord(rest));
  } else if (word == "CADID") {
    int id[6];
    for (int& number : id) number = TextToInt(SplitFirstWord(rest));
    TraceLine(trace, Format("CADID %i %i %i %i %i %i", id[0], id[1], id[2], id[3], id[4], id[5]));
  } else if (word == "UNITS") {
    ReadUnits(read, trace, rest);
  } else {
    const std::string message = Format("Error in $HEADER Line %i Unexpected input %s", read.LineNumber, line.c_str());
    LogBoardText(message);
    TraceLine(trace, message);
  }
}

}  // namespace gencad
