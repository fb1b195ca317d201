// Placed patterns: "(pattern (patternRef "SOIC8_1") (refDesRef "U3")
// (pt 1000mil 500mil) (rotation 90.0) (isFlipped True)" makes one component
// at its placement point; the assembly completes it.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_pcad/pcad_read.h"

namespace pcad {

namespace {
struct Placement {
  std::string Pattern;
  std::string Designator;
  float X = 0, Y = 0;
  float Rotation = 0;
  bool Flipped = false;
};

void AddComponent(PcadRead& read, const Placement& placement) {
  T_Component c;
  c.ID = read.CurrentNumber++;
  c.RefX = c.PadX = c.MinX = c.MaxX = c.MidX = placement.X;
  c.RefY = c.PadY = c.MinY = c.MaxY = c.MidY = placement.Y;
  c.is_throughhole = false;
  c.is_top = !placement.Flipped;
  c.BigPad = false;
  c.Rotation = placement.Rotation;
  c.Mirrored = placement.Flipped;
  c.Layer = placement.Flipped ? "BOTTOM" : "TOP";
  c.Pattern = placement.Pattern;
  c.PatternRef = placement.Pattern;
  c.Designator = placement.Designator;
  // The part's own copy of the style name read last counts against the
  // read's budget: thousands of placements after one long style name held
  // it thousands of times. From the first that does not fit, none takes it.
  if (read.FirstUncopied < 0 && !read.Budget.Hold(PlacedItemBudget::CopyCost(read.LastStyleName)))
    read.FirstUncopied = c.ID;
  if (read.FirstUncopied < 0) c.PackageRef = read.LastStyleName;
  ComponentList.push_back(std::move(c));
}
}  // namespace

void ReadPcadPattern(PcadRead& read, const std::string& line) {
  const std::vector<std::string> words = PcadWords(line, read.Escapes);
  // The line that opens a placement's graphics comes here as well; it is
  // not a placement. A placement in the first column reads as an indented
  // one (its first bracket used to hide it).
  if (WordAt(words, 0) != "pattern" || WordAt(words, 1) != "patternRef") {
    TraceLine(read.Trace, Format("Error in Pattern Line %i Unexpected input %s", read.Lines.LineNumber(), line.c_str()));
    return;
  }
  // Each placement starts clean: one without a designator or point must
  // not take the previous placement's.
  Placement placement;
  placement.Pattern = WordAt(words, 2);
  for (size_t i = 3; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (Contains(word, "patternGraphicsRef") || Contains(word, "patternGraphicsNameRef") || Contains(word, "attr") ||
        Contains(word, "via"))
      break;
    if (Contains(word, "isFlipped")) {
      placement.Flipped = !IsFalseWord(WordAt(words, ++i));
    } else if (word == "pt") {
      placement.X = LengthToMmPcad(WordAt(words, i + 1), read.LengthUnit);
      placement.Y = LengthToMmPcad(WordAt(words, i + 2), read.LengthUnit);
      i += 2;
    } else if (word == "rotation") {
      placement.Rotation = TextToFloat(WordAt(words, ++i));  // 22.5 stays 22.5
    } else if (word == "refDesRef") {
      placement.Designator = WordAt(words, ++i);
    }
  }
  const std::string message = Format("Pattern  %s  %5.2f  %5.2f", placement.Designator.c_str(), placement.X, placement.Y);
  LogBoardText(message);
  TraceLine(read.Trace, message);
  AddComponent(read, placement);
}

}  // namespace pcad
