/*
 * Splits P-CAD lines into words and reads the fixed-position values of arc and line items.
 * PcadWords walks the line once, keeping the word being built and whether it stands inside quotes.
 * WordAt gives an empty text past the end, so the position readers never index out of range on a
 * short line.
 */
#include "model/ascii_text.h"
#include "model/text_helpers.h"
#include "readers/scan_pcad/pcad_read.h"

namespace pcad {

namespace {
// Blanks, every control character and both brackets all end a word.
bool IsSeparator(char c) { return c == '(' || c == ')' || static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::vector<std::string> PcadWords(const std::string& line, QuoteEscapes escapes) {
  const bool backslash_escapes = escapes == QuoteEscapes::kBackslash;
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // A backslash that is the line's last character has nothing to take, so it is kept as text.
      if (backslash_escapes && c == '\\' && i + 1 < line.size()) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = true;
      in_word = true;  // "" is a word too: an empty name
    } else if (IsSeparator(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  // A quote left open at the end of the line still gives the word read so far.
  if (in_word) words.push_back(std::move(word));
  return words;
}

bool IsFalseWord(const std::string& word) { return UpperText(word) == "FALSE"; }

const std::string& WordAt(const std::vector<std::string>& words, size_t index) {
  // Static, so the reference returned stays valid after the call.
  static const std::string kNone;
  return index < words.size() ? words[index] : kNone;
}

// Words of "(arc (pt 10 20) (radius 5) (startAngle 90) (sweepAngle 45) (width 1))" put x, y and
// radius at 2, 3 and 5, so the end angle is 90 + 45 = 135.
T_Arc PcadArc(const std::vector<std::string>& words, int length_unit) {
  T_Arc arc;
  arc.ComponentIndex = 0;
  arc.X = LengthToMmPcad(WordAt(words, 2), length_unit);
  arc.Y = LengthToMmPcad(WordAt(words, 3), length_unit);
  arc.Radius = LengthToMmPcad(WordAt(words, 5), length_unit);
  arc.StartAngle = TextToFloat(WordAt(words, 7));
  arc.EndAngle = arc.StartAngle + TextToFloat(WordAt(words, 9));
  arc.Width = LengthToMmPcad(WordAt(words, 11), length_unit);
  arc.is_top = false;
  return arc;
}

// In "(line (pt x1 y1) (pt x2 y2) (width w))" the second "pt" is word 4, which puts x2, y2 and the
// width at 5, 6 and 8.
T_Track PcadLine(const std::vector<std::string>& words, int length_unit) {
  T_Track track;
  track.ComponentIndex = 1;
  track.X1 = LengthToMmPcad(WordAt(words, 2), length_unit);
  track.Y1 = LengthToMmPcad(WordAt(words, 3), length_unit);
  track.X2 = LengthToMmPcad(WordAt(words, 5), length_unit);
  track.Y2 = LengthToMmPcad(WordAt(words, 6), length_unit);
  track.Width = LengthToMmPcad(WordAt(words, 8), length_unit);
  track.is_top = false;
  return track;
}

}  // namespace pcad
