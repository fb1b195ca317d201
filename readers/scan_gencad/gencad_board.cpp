// The $BOARD outline, and the $LAYERS, $TRACKS, $ROUTES and $SIGNALS
// sections, of which only the trace keeps anything.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_gencad/gencad_handlers.h"

namespace gencad {
namespace {

// Writes only to the board text, while the error branches of the $BOARD and $LAYERS handlers also
// copy their message into the trace.
void LogError(const GenCADRead& read, const char* section, const std::string& line) {
  LogBoardText(Format("Error in %s Line %i Unexpected input %s", section, read.LineNumber, line.c_str()));
}

}  // namespace

// Only LINE entries keep anything: each becomes a zero-width KEEPOUT track and adds its points to
// the outline. The other known words are only traced, and any other word is logged and traced as
// an error.
void ReadGenCADBoardLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  if (word == "BOARD" || word == "ENDBOARD" || word == "ARTWORK" || word == "INTERTRACK" || word == "FILLED") {
    TraceLine(trace, line);
  } else if (word == "LINE") {
    float v[4];
    // LengthToMm uses the unit that the $HEADER UNITS line left in read, so a $BOARD read before
    // that line would be scaled in the default unit.
    for (float& value : v) value = LengthToMm(read, SplitFirstWord(rest));
    LogLine(Format("KEEPOUT LAYER: %5.2f %5.2f %5.2f %5.2f)", v[0], v[1], v[2], v[3]));
    T_Track& track = TrackList.emplace_back();
    track.ComponentIndex = 1;
    track.Layer = "KEEPOUT";
    track.Width = 0;
    track.X1 = v[0], track.Y1 = v[1], track.X2 = v[2], track.Y2 = v[3];
    // Only the end point is added to CornerList. Both ends go to read.Outline, whose extent
    // MoveGenCADBoardToOutline later uses to shift the whole board.
    CornerList.push_back(T_Corner{v[2], v[3]});
    read.Outline.Add(v[0], v[1]);
    read.Outline.Add(v[2], v[3]);
  } else {
    const std::string message = Format("Error in BOARD Line %i Unexpected input %s", read.LineNumber, line.c_str());
    LogBoardText(message);
    TraceLine(trace, message);
  }
}

void ReadGenCADLayersLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  if (word == "DEFINE") {
    const std::string name = NextName(rest);
    // The word after the name is read over. The next word is the number that is traced.
    SplitFirstWord(rest);
    // The number is rounded to a whole number and then cast back to float, so the trace shows it
    // with zero decimals.
    const float number = static_cast<float>(WholeNumber(TextToFloat(SplitFirstWord(rest))));
    TraceLine(trace, Format("TRACK %s %5.2f  ", name.c_str(), number));
  } else {
    const std::string message =
        Format("Error in $LAYER Line %i Unexpected input: %s ", read.LineNumber, line.c_str());
    LogBoardText(message);
    TraceLine(trace, message);
  }
}

void ReadGenCADTracksLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  if (word == "TRACK") {
    const std::string name = NextName(rest);
    // The width is taken as a plain number, not through LengthToMm, so it stays in file units and
    // only appears in the trace.
    const float width = static_cast<float>(WholeNumber(TextToFloat(SplitFirstWord(rest))));
    TraceLine(trace, Format("TRACK %s %f  ", name.c_str(), width));
  } else {
    LogError(read, "$TRACK", line);
  }
}

void ReadGenCADRoutesLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  if (word == "VIA") {
    TraceLine(trace, line);
  } else if (word == "LINE") {
    int end[4];
    // These four numbers stay in file units without LengthToMm, are rounded to whole numbers and
    // reach only the trace.
    for (int& value : end) value = WholeNumber(TextToFloat(SplitFirstWord(rest)));
    TraceLine(trace, Format("NAILLOC %i %i %i %i ", end[0], end[1], end[2], end[3]));
  } else if (word == "SIGNAL" || word == "LAYER" || word == "TRACK" || word == "ROUTE") {
    // Nothing of them is kept.
  } else {
    LogError(read, "$ROUTES", line);
  }
}

void ReadGenCADSignalsLine(GenCADRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = NextWord(rest);
  if (word == "NAILLOC") {
    const std::string name = NextName(rest);
    int number[6];
    // The six numbers are read with TextToInt and the two words after them as plain text. None of
    // them is stored; they only appear in the trace line.
    for (int& value : number) value = TextToInt(SplitFirstWord(rest));
    const std::string a = SplitFirstWord(rest);
    const std::string b = SplitFirstWord(rest);
    TraceLine(trace, Format("NAILLOC %s %i %i %i %i %i %i %s %s", name.c_str(), number[0], number[1], number[2],
                            number[3], number[4], number[5], a.c_str(), b.c_str()));
  } else if (word == "SIGNAL" || word == "NODE") {
    // Nothing of them is kept.
  } else {
    LogError(read, "$SIGNALS", line);
  }
}

}  // namespace gencad
