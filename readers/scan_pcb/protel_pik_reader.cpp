// Protel PIK lists: a column header, usually a blank line, then one
// component per line: designator, pattern, the centre, reference and pad points (each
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

// "90.00", "-45", ".5mm": a word that starts with a number.
bool StartsWithNumber(const std::string& word) {
  const size_t digit = word.find_first_not_of("+-.");
  return digit != std::string::npos && digit <= 2 && IsDigit(word[digit]);
}

// A row has its ten words, a side of one letter and a rotation that is a
// number; anything else (a further header line, a line cut short) would
// only give a component made of words.
bool IsComponentRow(const PikWords& split) {
  return static_cast<int>(split.Words.size()) >= kRowFields && split.Words[8].size() == 1 &&
         StartsWithNumber(split.Words[9]);
}

// The line below the header is passed over as the blank line it usually
// is, unless it is plainly a row: with six lengths that are numbers as
// well, no text a list carries there reads as one.
bool IsRowBelowTheHeader(const std::string& line) {
  const PikWords split = SplitPikLine(line);
  if (!IsComponentRow(split)) return false;
  for (int field = 2; field < 8; ++field)
    if (!StartsWithNumber(split.Words[static_cast<size_t>(field)])) return false;
  return true;
}

// Where the rows begin, and whether the file's lengths are mils: they are
// all mils or all millimetres, and the first row says which by the unit
// glued to its Mid X ("486.22mil"). The comment is free text and says
// nothing of the unit, nor do the lines above the first row.
struct PikLayout {
  int FirstRowLine = 3;
  bool Mils = false;
};

// "mil" after the number; any other unit, or none, is millimetres.
bool IsMilLength(const std::string& word) { return word.substr(LeadingDecimal(word).size()) == "mil"; }

PikLayout ReadPikLayout(std::string_view bytes) {
  LineReader lines(bytes);
  std::string line;
  PikLayout layout;
  if (!lines.Next(line) || !lines.Next(line)) return layout;
  if (IsRowBelowTheHeader(line))
    layout.FirstRowLine = 2;
  else if (!lines.Next(line))
    return layout;
  // From where the reader takes rows on, the first line it takes as one.
  do {
    const PikWords split = SplitPikLine(line);
    if (IsComponentRow(split)) {
      layout.Mils = IsMilLength(split.Words[2]);
      break;
    }
  } while (lines.Next(line));
  return layout;
}

}  // namespace

void ReadProtelPIK(std::string_view bytes) {
  FirstFiducialPending = SecondFiducialPending = true;
  Fiducial1X = Fiducial1Y = Fiducial2X = Fiducial2Y = Fiducial3X = Fiducial3Y = 0;
  const PikLayout layout = ReadPikLayout(bytes);
  auto length = [&layout](const std::string& word) {
    return layout.Mils ? MilTextToMm(word) : TextToFloat(word);
  };

  LineReader lines(bytes);
  std::string line;
  // The column header, and the blank line below it unless it is a row.
  for (int above = 1; above < layout.FirstRowLine; ++above) lines.Next(line);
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
