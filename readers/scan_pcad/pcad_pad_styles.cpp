// Pad styles (padStyleDef): a named hole and, per layer range, a pad shape.
// Each style becomes one record made from its first pad shape; the pads of
// the pattern definitions name their style, and the assembly gives every
// placed pad its style's size, shape, layer and drill. An unplated hole
// whose outer layers have no copper is marked a bare hole.
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_pcad/pcad_read.h"

namespace pcad {

namespace {
// Shape words that make no usable pad (polygons, no-connects, thermals)
// give no record; pads naming such a style keep their placeholders.
bool ShapeOf(const std::string& word, std::string& shape) {
  if (Contains(word, "Polygon")) return false;
  if (Contains(word, "Oval")) {
    shape = "ROUND";
  } else if (Contains(word, "Rect")) {
    shape = "RECTANGLE";
  } else if (Contains(word, "Ellipse")) {
    shape = "ROUND";
  } else if (Contains(word, "NoConnect") || Contains(word, "Thrm4_45")) {
    return false;
  }
  return true;
}

// Layer numbers 1 top, 2 bottom, 3 board (all layers); 12 and 13 read as
// their last digit. A layer given by type name has no side.
std::string LayerOf(const std::string& word) {
  std::string layer;
  if (Contains(word, "1")) layer = "TOP";
  if (Contains(word, "2")) layer = "BOTTOM";
  if (Contains(word, "3")) layer = "MUL";
  return layer;
}

// "(padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 60mil)
// (shapeHeight 50mil))": item names are not examined, values by position.
// False when the shape makes no style.
bool AddPadStyle(PcadRead& read, const std::vector<std::string>& words) {
  T_SymDef style;
  if (!ShapeOf(WordAt(words, 4), style.Shape)) return false;
  style.LibraryRef = read.StyleName;
  style.Layer = LayerOf(WordAt(words, 2));
  style.is_throughhole = read.StyleThroughHole;
  style.Holesize = read.StyleHole;
  style.SizeX = LengthToMmPcad(WordAt(words, 6), read.LengthUnit);
  style.SizeY = LengthToMmPcad(WordAt(words, 8), read.LengthUnit);
  read.PadStyles[style.LibraryRef] = PadStyle{style};  // a later style of one name wins
  return true;
}

// The copper of a style on the board's outer layers, 1 and 2, by its pad
// shapes there: "MtHole" is a hole with none.
struct OuterCopper {
  bool bare[2] = {false, false};
  bool copper[2] = {false, false};

  void Note(const std::vector<std::string>& words) {
    const std::string& layer = WordAt(words, 2);
    if (layer != "1" && layer != "2") return;
    const int side = layer == "1" ? 0 : 1;
    (Contains(WordAt(words, 4), "MtHole") ? bare : copper)[side] = true;
  }
  bool None() const { return bare[0] && bare[1] && !copper[0] && !copper[1]; }
};

bool IsPadShape(const std::vector<std::string>& words) { return Contains(WordAt(words, 0), "padShape"); }

// The style's shapes after its first, to the first line that is none: that
// line is the frame's again. The frame leaves the style's section on a
// shape line of its own, so it does after these.
void ReadLaterShapes(PcadRead& read, OuterCopper& outer) {
  std::string next;
  while (read.Lines.Next(next)) {
    const std::vector<std::string> words = PcadWords(next, read.Escapes);
    if (!IsPadShape(words)) {
      read.HandedBack = std::move(next);
      return;
    }
    outer.Note(words);
    read.State = kIdle;
  }
}

void StartStyle(PcadRead& read, const std::string& name) {
  read.StyleName = name;
  read.LastStyleName = name;
  // A style without a hole is a surface pad, not the previous style's drill.
  read.StyleHole = 0;
  read.StyleThroughHole = false;
  read.StylePlated = true;
}

// The first shape makes the style; the others only tell whether it has
// copper at all. An unplated hole under a copper pad (a single-sided
// board's pin) is a through-hole pad like any other.
void ReadShapes(PcadRead& read, const std::vector<std::string>& first) {
  const bool made = AddPadStyle(read, first);
  OuterCopper outer;
  outer.Note(first);
  ReadLaterShapes(read, outer);
  if (made && !read.StylePlated && outer.None()) read.PadStyles[read.StyleName].BareHole = true;
}
}  // namespace

void ReadPcadPadStyleDef(PcadRead& read, const std::string& line) {
  std::vector<std::string> words = PcadWords(line, read.Escapes);
  if (WordAt(words, 0) == "padStyleDef") StartStyle(read, WordAt(words, 1));
  // The style's own lines up to its first pad shape; a blank line or the
  // style's closing bracket ends the call without one. The hole used to end
  // it too, so a shape right after the hole made no record.
  std::string next;
  while (read.Lines.Next(next)) {
    words = PcadWords(next, read.Escapes);
    const std::string& word = WordAt(words, 0);
    if (word == "holeDiam") {
      read.StyleHole = LengthToMmPcad(WordAt(words, 1), read.LengthUnit);
      read.StyleThroughHole = read.StyleHole != 0;
    } else if (word == "isHolePlated") {
      read.StylePlated = !IsFalseWord(WordAt(words, 1));
    } else if (word.empty()) {
      return;
    } else if (IsPadShape(words)) {
      ReadShapes(read, words);
      return;
    } else if (word == "padStyleDef") {
      StartStyle(read, WordAt(words, 1));  // a style that never closed
    }
  }
}

}  // namespace pcad
