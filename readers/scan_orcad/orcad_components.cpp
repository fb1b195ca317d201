// Components and packages. A COMP record places one part: designator,
// value, symbol number, position, rotation in sixtieths of a degree and the
// mirror flag; its footprint comes from its symbol after the last line.
// Package headers only name the footprint for the trace and the log.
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

// One COMP record as read. Every record starts from these values: one
// without a position or a package does not take the record's before it.
struct CompRecord {
  int number = 0;
  std::string designator;
  std::string comment;
  std::string package;
  int symbol = 0;
  float x = 0, y = 0;
  float rotation = 0;
  bool mirrored = false;
  bool designator_taken = false;
  bool position_taken = false;
};

// X is `x_word`, Y the word after it.
void TakePosition(CompRecord& comp, const std::string& x_word, RecordWords& words) {
  comp.x = OrcadMm(x_word);
  comp.y = OrcadMm(words.Word());
  comp.position_taken = true;
}

void ReadCompWords(RecordWords& words, CompRecord& comp) {
  while (!words.AtEnd()) {
    const std::string word = words.Word();
    if (word == "N") {
      // Only the first N names the part; a later one only uses up its word.
      std::string name = words.Name();
      if (!comp.designator_taken) comp.designator = std::move(name);
      comp.designator_taken = true;
      continue;
    }
    // "NaN", "INF" and "INFINITY" where the position stands are numbers,
    // though they hold a capital N like the attribute words: taken for one,
    // they made Y the X and the next number the Y.
    double number_word = 0;
    if (!comp.position_taken && ReadNonFiniteWord(word, number_word)) {
      TakePosition(comp, word, words);
      continue;
    }
    // NotMirrored holds a capital N and is passed over here, before the
    // Mirrored test.
    if (SkipCommonAttribute(word, words)) continue;
    if (Contains(word, "Mirrored")) {
      comp.mirrored = true;
    } else if (word == "R") {
      // Sixtieths of a degree; the fraction is kept (5430 is 90.5).
      comp.rotation = DegreesInTurn(TextToDouble(words.Word()) / 60.0);
    } else if (word == "Sym") {
      comp.symbol = TextToInt(words.Word());
    } else if (word == "Value") {
      comp.comment = words.Name();
    } else if (word == "Package") {
      comp.package = words.Name(true);
    } else if (!comp.position_taken) {
      // The first word no rule claims is the position.
      TakePosition(comp, word, words);
    }
  }
}

void AppendComponent(const CompRecord& comp) {
  T_Component& c = ComponentList.emplace_back();
  c.ID = 1;
  c.Designator = comp.designator;
  c.Comment = comp.comment;
  c.SymbolNumber = comp.symbol;
  c.MidX = comp.x;
  c.MidY = comp.y;
  c.Rotation = comp.rotation;
  c.Mirrored = comp.mirrored;
  c.BigPad = false;
  c.Layer = comp.position_taken ? "TOP" : "";
  c.is_top = !comp.mirrored;
}

}  // namespace

void ReadOrcadComp(OrcadMinRead& read, LineReader& lines, OutputFile& trace, const std::string& line) {
  const std::string record = BlankBrackets(GatherRecord(lines, line, "COMP"), true);
  if (FirstWordOf(record) != "COMP") {
    if (!FirstWordOf(record).empty())
      TraceLine(trace, Format("Error in COMP Line %i Unexpected input %s", lines.LineNumber(), record.c_str()));
    return;
  }
  RecordWords words(record);
  words.Word();  // "COMP"
  CompRecord comp;
  comp.number = TextToInt(words.Word());
  ReadCompWords(words, comp);
  const std::string text = Format("COMP %i \"%s\" %5.2f %5.2f \"%s\" Sym:%i, Package:%s", comp.number,
                                  comp.designator.c_str(), comp.x, comp.y, comp.comment.c_str(), comp.symbol,
                                  comp.package.c_str());
  LogBoardText(text);
  TraceLine(trace, text);
  // A record that names no place (cut short by a value holding "))", or
  // written without one) would put its part at 0, 0.
  if (!comp.position_taken) {
    LogBoardText(Format("Error in COMP Line %i %s has no position; it is not placed", lines.LineNumber(),
                        comp.designator.c_str()));
    return;
  }
  AppendComponent(comp);
}

void ReadOrcadPackage(OutputFile& trace, const std::string& line) {
  RecordWords words(BlankBrackets(line, true));
  const std::string first = words.Word();
  if (first == "Package") {
    const int number = TextToInt(words.Word());
    const std::string second = words.Word();
    const std::string name = words.Name();
    // Via packages are no footprints.
    if (Contains(name, "VIA")) return;
    const std::string fourth = words.Word();
    const int fifth = TextToInt(words.Word());
    const std::string text =
        Format("Package %i %s %s %s %i", number, second.c_str(), name.c_str(), fourth.c_str(), fifth);
    LogBoardText(text);
    TraceLine(trace, text);
  } else if (first == "P") {
    const int pin = TextToInt(words.Word());
    const std::string second = words.Word();
    const std::string name = words.Name();
    const int fourth = TextToInt(words.Word());
    const int fifth = TextToInt(words.Word());
    const std::string sixth = words.Word();
    const std::string seventh = words.Word();
    TraceLine(trace, Format("P %i %s %s %i %i %s %s ", pin, second.c_str(), name.c_str(), fourth, fifth,
                            sixth.c_str(), seventh.c_str()));
  }
}

}  // namespace orcad
