// Protel PIK lists: a column header, a blank line, then one component per
// line: designator, pattern, the centre, reference and pad points (each
// length with its unit glued on: "81.5mm", "486.22mil"), the side letter,
// the rotation and a comment that runs to the end of the line. Altium's
// pick-and-place reports have the same columns. Columns are whole words,
// not fixed widths: a long footprint name pushes the rest of its line out
// of line.
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "model/ascii_text.h"
#include "outputs/field_routines.h"
#include "readers/board_readers.h"
#include "readers/placement_rows.h"
#include "readers/read_outcome.h"

namespace {

constexpr int kRowFields = 10;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first ten words of a line, and where the rest (the comment) begins.
struct PikWords {
  std::vector<std::string> Words;
  size_t CommentStart = 0;
};

PikWords SplitPikLine(const std::string& line) {
  PikWords split;
  size_t at = 0;
  while (static_cast<int>(split.Words.size()) < kRowFields) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    const size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    split.Words.emplace_back(line, start, at - start);
  }
  split.CommentStart = at;
  return split;
}

// A row has its ten words, a side of one letter and a rotation that is a
// number; anything else (a further header line, a line cut short) would
// only give a component made of words.
bool IsComponentRow(const PikWords& split) {
  if (static_cast<int>(split.Words.size()) < kRowFields) return false;
  const std::string& rotation = split.Words[9];
  const size_t digit = rotation.find_first_not_of("+-.");
  return split.Words[8].size() == 1 && digit != std::string::npos && digit <= 2 && IsDigit(rotation[digit]);
}

// The lengths of one file are all mils or all millimetres; its third line
// (the first row, below the header and the blank line) decides.
bool IsMilFile(std::string_view bytes) {
  LineReader lines(bytes);
  std::string line;
  for (int n = 0; n < 3; ++n)
    if (!lines.Next(line)) return false;
  return line.find("mil") != std::string::npos;
}

}  // namespace

void ReadProtelPIK(std::string_view bytes) {
  FirstFiducialPending = SecondFiducialPending = true;
  Fiducial1X = Fiducial1Y = Fiducial2X = Fiducial2Y = Fiducial3X = Fiducial3Y = 0;
  const bool mils = IsMilFile(bytes);
  auto length = [mils](const std::string& word) { return mils ? MilTextToMm(word) : TextToFloat(word); };

  LineReader lines(bytes);
  std::string line;
  // The column header and the blank line below it.
  lines.Next(line);
  lines.Next(line);
  int id = 0;
  // Editors often save the last row without its line end: it is read like
  // any other unless it is evidently short, as a file cut inside it leaves
  // it.
  const bool last_line_unended = EndsInsideLine(bytes);
  while (lines.Next(line)) {
    if (TrimText(line).empty()) continue;
    const PikWords split = SplitPikLine(line);
    if (last_line_unended && lines.AtEnd() && static_cast<int>(split.Words.size()) < kRowFields) {
      LogPartialLastRow(lines.LineNumber());
      break;
    }
    if (!IsComponentRow(split)) {
      LogLine(Format("PIK line %d is not a component row (designator, pattern, six positions, side, rotation): "
                     "skipped",
                     lines.LineNumber()));
      continue;
    }
    const std::vector<std::string>& w = split.Words;
    const std::string comment = line.substr(split.CommentStart);
    T_Component& c = ComponentList.emplace_back();
    c.ID = ++id;
    c.Designator = w[0];
    c.Pattern = w[1];
    c.MidX = c.MinX = c.MaxX = length(w[2]);
    c.MidY = c.MinY = c.MaxY = length(w[3]);
    c.RefX = length(w[4]);
    c.RefY = length(w[5]);
    c.PadX = length(w[6]);
    c.PadY = length(w[7]);
    c.Rotation = TextToFloat(w[9]);
    c.Comment = RemoveBlanks(comment);
    c.PadArea = c.Holesize = 0;
    c.BigPad = c.is_throughhole = false;
    SetSideFromLetter(c, w[8][0]);
    if (comment.find("FID") != std::string::npos) TakeFiducialPosition(c.MidX, c.MidY);
  }
}
