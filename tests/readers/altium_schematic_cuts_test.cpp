// Altium sheets cut short. A sheet tells its own length: each section's
// header counts the records that follow it (WEIGHT), and the BINARY record
// of the icon storage the bytes of its data (DATA_LEN). Cut before either
// is met, a sheet or a sub-sheet is refused and the run writes nothing. A
// cut that leaves every section present whole (between sections, or
// inside a section's last record) cannot be told from a whole sheet: it
// reads every part of the whole one. A line ends at a line feed, with any
// CRs before it, or at a CR that no line feed follows: a sheet whose lines
// end in CR alone, and its cuts, read as the sheet with line feeds and its
// cuts do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/form1.h"
#include "cut_inputs.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"

namespace {

const char kSheet04[] = "schematics/ASCII_04_LMS7002M_Misc.SchDoc";
const char kSheet05[] = "schematics/ASCII_05_LMS7002M_RF1.SchDoc";
const char kSheet13[] = "schematics/ASCII_13_USB3_0_power.SchDoc";
const char kHeader[] = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0";
const char kNoOutputs[] = "no outputs were written; the output files of earlier runs are unchanged";

// Where each line starts, line 1 first, and where the text ends.
std::vector<size_t> LineStarts(const std::string& bytes) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') starts.push_back(i + 1);
  if (starts.back() != bytes.size()) starts.push_back(bytes.size());
  return starts;
}

// The sheet with every line end, LF or CR LF, made a CR alone.
std::string CrOnly(const std::string& sheet) {
  std::string cr_only;
  for (size_t i = 0; i < sheet.size(); ++i) {
    if (sheet[i] != '\n') {
      cr_only += sheet[i];
    } else if (i == 0 || sheet[i - 1] != '\r') {
      cr_only += '\r';
    }
  }
  return cr_only;
}

// The sheet with the line feed of every `every`-th line end, from the
// `first`-th (1 the first), made a CR alone: the CRs right before it go
// with it.
std::string WithLoneCrs(const std::string& sheet, size_t first, size_t every) {
  std::string out;
  size_t line_end = 0;
  for (size_t i = 0; i < sheet.size(); ++i) {
    if (sheet[i] != '\n') {
      out += sheet[i];
      continue;
    }
    ++line_end;
    if (line_end < first || (line_end - first) % every != 0) {
      out += '\n';
      continue;
    }
    while (!out.empty() && out.back() == '\r') out.pop_back();
    out += '\r';
  }
  return out;
}

// The number of the last line of `text`, its lines ending at LF (with the
// CRs before it) or at each CR that no LF follows.
size_t LastLine(const std::string& text) {
  size_t line_ends = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++line_ends;
    if (text[i] != '\r') continue;
    const size_t after = text.find_first_not_of('\r', i);
    if (after == std::string::npos || text[after] != '\n') ++line_ends;
  }
  const bool ends_line = !text.empty() && (text.back() == '\n' || text.back() == '\r');
  return std::max<size_t>(1, ends_line ? line_ends : line_ends + 1);
}

std::string EndsEarlyAt(const std::string& text) { return "the file ends early at line " + std::to_string(LastLine(text)); }

class AltiumCutTest : public CutInputTest {
 protected:
  const std::string& Whole(const std::string& file) {
    std::string& whole = wholes_[file];
    if (whole.empty()) whole = ReadFile(TestDataPath(file));
    return whole;
  }
  // The parts of the whole sheet, as PROCESS places them.
  const std::vector<std::string>& WholeParts(const std::string& file) {
    std::vector<std::string>& parts = whole_parts_[file];
    if (parts.empty()) {
      Process(Whole(file), "sheet.SchDoc");
      EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
      parts = PlacedComponents();
    }
    return parts;
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> log = LogLines();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // The parts the reader alone gives a whole sheet.
  std::vector<std::string> PartsReadAlone(const std::string& whole) {
    EXPECT_FALSE(ReadRefuses(whole));
    std::vector<std::string> parts = PlacedComponents();
    EXPECT_FALSE(parts.empty());
    return parts;
  }
  // The reader alone on `bytes`: whether it refused them, and the parts.
  bool ReadRefuses(const std::string& bytes) {
    ComponentList.clear();
    FileList.clear();
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    ReadAltiumSchematic(bytes);
    return ReadFailed();
  }

 private:
  std::map<std::string, std::string> wholes_;
  std::map<std::string, std::vector<std::string>> whole_parts_;
};

// Cuts of the real sheets, by section. ASCII_04: the first section holds
// lines 2 to 1766 (WEIGHT 1765), the icon storage's header is line 1767,
// its BINARY record line 1768 with its data to line 1847 ("7"), and the
// last section's header line 1848 (WEIGHT 5) with lines 1849 to 1853.
// ASCII_05 is laid out alike (3534 + 1 + 6 records); ASCII_13's last
// header, line 2030, has no WEIGHT and no record.
struct NamedCut {
  const char* name;
  const char* file;
  int line;
  const char* after;  // the cut follows this text on the line; nullptr: the line's end
  bool refused;
};

const NamedCut kNamedCuts[] = {
    {"first section, between records", kSheet04, 900, nullptr, true},
    {"first section, inside a record", kSheet04, 901, "|RECORD=", true},
    {"first section, inside a designator", kSheet04, 510, "|TEXT=R1", true},
    {"first section, after a designator's NAME", kSheet04, 510, "|NAME=Designator", true},
    {"between the first section and the icon storage", kSheet04, 1766, nullptr, false},
    {"icon storage header inside its text", kSheet04, 1767, "|HEADER=Icon", false},
    {"icon storage header without its line end", kSheet04, 1767, "|WEIGHT=1", true},
    {"icon storage header alone", kSheet04, 1767, nullptr, true},
    {"BINARY record before its DATA_LEN", kSheet04, 1768, "Lime Micro", true},
    {"BINARY record inside its DATA_LEN", kSheet04, 1768, "|DATA_LEN=62", true},
    {"BINARY record before its data", kSheet04, 1768, "|DATA=", true},
    {"BINARY record inside its first data line", kSheet04, 1768, "|DATA=789C", true},
    {"BINARY record between its digit and its |>", kSheet04, 1768, "55D", true},
    {"BINARY record after a data line", kSheet04, 1800, nullptr, true},
    {"BINARY record inside a data line", kSheet04, 1820, "A", true},
    {"BINARY record before its last digit", kSheet04, 1846, nullptr, true},
    {"BINARY record whole, without its line end", kSheet04, 1847, "7", false},
    {"between the icon storage and the last section", kSheet04, 1847, nullptr, false},
    {"last section header without its line end", kSheet04, 1848, "|WEIGHT=5", true},
    {"last section header alone", kSheet04, 1848, nullptr, true},
    {"last section one record short", kSheet04, 1852, nullptr, true},
    {"inside the last record of the last section", kSheet04, 1853, "|RECORD=", false},
    {"first section, late", kSheet05, 3400, "|RECORD=", true},
    {"first section, one record short", kSheet05, 3534, nullptr, true},
    {"BINARY record inside its data", kSheet05, 3600, nullptr, true},
    {"last section two records short", kSheet05, 3621, nullptr, true},
    {"inside a UTF-8 character", kSheet13, 157, "0.10\xC2", true},
    {"before a code page's character", kSheet13, 157, "|TEXT=0.10", true},
    {"BINARY record inside its data", kSheet13, 1960, nullptr, true},
    {"before a last header without WEIGHT", kSheet13, 2029, nullptr, false},
    {"inside a last header without WEIGHT", kSheet13, 2030, "|HEADER=Protel", false},
};

// The byte a named cut falls after.
size_t CutOf(const std::string& whole, const NamedCut& cut) {
  const std::vector<size_t> starts = LineStarts(whole);
  const auto line = static_cast<size_t>(cut.line);
  if (!cut.after) return starts[line];
  const size_t found = whole.find(cut.after, starts[line - 1]);
  EXPECT_LT(found, starts[line]) << cut.after << " is not on its line";
  return found + std::char_traits<char>::length(cut.after);
}

// Blank lines of a sheet whose lines end in CR alone are lines too, each CR
// of a run ending one: its cut names the line the same cut of the sheet
// with line feeds names.
TEST_F(AltiumCutTest, BlankLinesOfACrOnlySheetAreCounted) {
  const std::string part = "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R1\n\n\n";
  const std::string sheet = std::string(kHeader) + "|WEIGHT=3\n\n" + part + part;
  for (const std::string& form : {sheet, CrOnly(sheet)}) {
    SCOPED_TRACE(form == sheet ? "line feeds" : "CRs alone");
    ASSERT_TRUE(ReadRefuses(form));
    EXPECT_TRUE(Logged("the file ends early at line 8"));
  }
}

TEST_F(AltiumCutTest, NamedCutsOfRealSheets) {
  for (const NamedCut& cut : kNamedCuts) {
    const std::string& whole = Whole(cut.file);
    const std::vector<std::string>& parts = WholeParts(cut.file);
    const size_t at = CutOf(whole, cut);
    SCOPED_TRACE(std::string(cut.file) + ", " + cut.name + ", cut after byte " + std::to_string(at));
    const std::string bytes = whole.substr(0, at);
    // The cut of the sheet with line feeds, then of it with CRs alone.
    for (const std::string& form : {bytes, CrOnly(bytes)}) {
      SCOPED_TRACE(form.size() == bytes.size() && form == bytes ? "line feeds" : "CRs alone");
      Process(form, "sheet.SchDoc");
      if (cut.refused) {
        ExpectFailedAsCut(form, false);
        EXPECT_TRUE(Logged(EndsEarlyAt(bytes)));
        EXPECT_TRUE(ComponentList.empty());
      } else {
        EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
        EXPECT_EQ(PlacedComponents(), parts);
      }
    }
  }
}

// What a cut of a real sheet at a line's end or inside it must give, from
// the sheet's own lines: refused unless every section it holds is whole.
// After the end of line n, the sheet is whole when a header follows (every
// section of a real sheet holds exactly its WEIGHT). Inside line n, it is
// whole in a section's last record (the sheet's last line among them), and
// in a header before its WEIGHT's first digit; never inside the BINARY
// record's data.
class RealSheetLines {
 public:
  explicit RealSheetLines(const std::string& whole) : whole_(whole), starts_(LineStarts(whole)) {
    bool data = false;
    for (size_t line = 0; line + 1 < starts_.size(); ++line) {
      const std::string text = Line(line);
      data_.push_back(data || text.starts_with("|BINARY="));
      data = data_.back() && text.ends_with("|>");
    }
  }

  bool Refused(size_t cut) const {
    const size_t line =
        static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), cut) - starts_.begin()) - 1;
    if (cut == starts_[line]) return !IsHeader(line);  // after the previous line's end
    if (IsHeader(line)) {
      const size_t weight = Line(line).find("|WEIGHT=");
      return weight != std::string::npos && cut > starts_[line] + weight + 8;
    }
    return data_[line] || !EndsSection(line);
  }

 private:
  std::string Line(size_t line) const {
    std::string text = whole_.substr(starts_[line], starts_[line + 1] - starts_[line]);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  bool IsHeader(size_t line) const { return line + 1 < starts_.size() && Line(line).starts_with("|HEADER="); }
  bool EndsSection(size_t line) const { return line + 2 == starts_.size() || IsHeader(line + 1); }

  const std::string& whole_;
  std::vector<size_t> starts_;
  std::vector<bool> data_;  // the line belongs to a BINARY record
};

// A sample of the cuts the shared harness makes (at line ends and inside
// lines, every one of the last lines), the reader alone on each.
TEST_F(AltiumCutTest, CutsRefusedWhereASectionIsShort) {
  for (const char* file : {kSheet04, kSheet05, kSheet13}) {
    SCOPED_TRACE(file);
    const std::string& whole = Whole(file);
    const std::vector<std::string> parts = PartsReadAlone(whole);
    const RealSheetLines lines(whole);
    const std::vector<size_t> cuts = CutPoints(whole, 150);
    for (const size_t cut : cuts) {
      SCOPED_TRACE("cut after byte " + std::to_string(cut));
      const bool expected = lines.Refused(cut);
      const std::string bytes = whole.substr(0, cut);
      // The same cut of the sheet with CRs alone is seen the same way.
      for (const std::string& form : {bytes, CrOnly(bytes)}) {
        ASSERT_EQ(ReadRefuses(form), expected) << (form == bytes ? "line feeds" : "CRs alone");
        if (expected) {
          EXPECT_EQ(LogLines().back(), EndsEarlyAt(bytes));
        } else {
          EXPECT_EQ(PlacedComponents(), parts);
        }
      }
    }
  }
}

// Sheets written by hand: more records than the WEIGHT, a header without
// one, a WEIGHT or a DATA_LEN that is no count, and numbers past any
// count, which must neither wrap nor stop the read.
TEST_F(AltiumCutTest, HandWrittenSheets) {
  const std::string part =
      "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R1\r\n|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=1k\r\n";
  const std::string header = kHeader;
  const auto weighed = [&](const std::string& weight) { return header + "|WEIGHT=" + weight + "\r\n"; };
  const auto binary = [](const std::string& length, const std::string& data) {
    return "|HEADER=Icon storage|WEIGHT=1\r\n|BINARY=208|NAME=logo.bmp|DATA_LEN=" + length + "|DATA=" + data;
  };
  const struct {
    const char* name;
    std::string sheet;
    bool refused;
  } cases[] = {
      {"more records than the WEIGHT", weighed("1") + part + part, false},
      {"the WEIGHT's records", weighed("2") + part, false},
      {"the WEIGHT's records without the last line end", weighed("2") + part.substr(0, part.size() - 2), false},
      {"LF alone", header + "|WEIGHT=2\n|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R1\n|RECORD=1\n", false},
      {"a header without WEIGHT", header + "\r\n", false},
      {"a header without WEIGHT and its line end", header, false},
      {"WEIGHT=0", weighed("0"), false},
      {"an empty WEIGHT", weighed(""), false},
      {"a WEIGHT with a sign", weighed("+3") + part, false},
      {"a negative WEIGHT", weighed("-3") + part, false},
      {"a WEIGHT after a blank", weighed(" 3") + part, false},
      {"a WEIGHT with letters", weighed("3x") + part, false},
      {"a WEIGHT of letters", weighed("many") + part, false},
      {"a WEIGHT of 2 to the 64th", weighed("18446744073709551616") + part, true},
      {"a WEIGHT of 2 to the 64th and 2", weighed("18446744073709551618") + part, true},
      {"a WEIGHT of 2 to the 64th less 1", weighed("18446744073709551615") + part, true},
      {"a WEIGHT past any count", weighed("99999999999999999999999999999999") + part, true},
      // Every digit of a count is read, past what a text keeps.
      {"WEIGHT=9", weighed("9") + part, true},
      {"a WEIGHT of 700 zeros and a 9", weighed(std::string(700, '0') + "9") + part, true},
      {"a WEIGHT of 700 zeros and a 2", weighed(std::string(700, '0') + "2") + part, false},
      {"a WEIGHT of 600 nines", weighed(std::string(600, '9')) + part, true},
      {"a WEIGHT of 600 zeros and a letter", weighed(std::string(600, '0') + "x") + part, false},
      {"one record short", weighed("3") + part, true},
      {"the header alone", weighed("1"), true},
      {"a section short, and another after it", weighed("5") + part + weighed("1") + part, false},
      {"the second section short", weighed("2") + part + weighed("2") + "|RECORD=1\r\n", true},
      {"a blank line is no record", weighed("3") + part + "\r\n", true},
      {"a line not beginning with '|' is no record", weighed("3") + part + "RECORD=1\r\n", true},
      // A lone CR ends its line: the header is split, and no header is left.
      {"a CR inside the key HEADER", "|HEA\rDER=Protel for|WEIGHT=2\r\n|RECORD=1\r\n", false},
      {"a CR inside the key WEIGHT", header + "|WEI\rGHT=3\r\n" + part, false},
      {"a CR ending a record in a short section", weighed("3") + "|RECORD=1\r|RECORD=1\r\n", true},
      {"a CR ending a record in a whole section", weighed("2") + "|RECORD=1\r|RECORD=1\r\n", false},
      {"BINARY data whole over two lines", weighed("2") + part + binary("3", "AB|>\r\nCDEF\r\n"), false},
      {"BINARY data with CRs before its line end", weighed("2") + part + binary("3", "AB|>\r\r\nCDEF\r\r\r\n"), false},
      {"BINARY data with lone CRs among its digits: they end its lines", weighed("2") + part + binary("3", "AB|>\r\nC\rD\rEF\r\n"),
       true},
      {"BINARY data over lines ending in CR alone", weighed("2") + part + binary("3", "AB|>\rCDEF\r"), false},
      {"BINARY data whole without its line end", weighed("2") + part + binary("3", "AB|>\r\nCDEF"), false},
      {"BINARY data ending in |> at the sheet's end", weighed("2") + part + binary("1", "AB|>\r\n"), false},
      {"BINARY data longer than DATA_LEN", weighed("2") + part + binary("1", "ABCD\r\n"), false},
      {"BINARY data short", weighed("2") + part + binary("3", "AB|>\r\nCD\r\n"), true},
      {"BINARY data short by one digit", weighed("2") + part + binary("3", "AB|>\r\nCDE"), true},
      {"BINARY data cut after its |>", weighed("2") + part + binary("3", "AB|>\r\n"), true},
      {"BINARY record without data", weighed("2") + part + binary("3", ""), true},
      {"BINARY record without DATA_LEN", weighed("2") + part + "|HEADER=Icon storage|WEIGHT=1\r\n|BINARY=208|NAME=a",
       true},
      {"BINARY record with an empty DATA_LEN", weighed("2") + part + binary("", "AB"), true},
      {"BINARY record without DATA_LEN, its line ended",
       weighed("2") + part + "|HEADER=Icon storage|WEIGHT=1\r\n|BINARY=208|NAME=a\r\n", false},
      {"BINARY record with an empty DATA_LEN, its line ended", weighed("2") + part + binary("", "AB\r\n"), false},
      {"BINARY record with a DATA_LEN of letters", weighed("2") + part + binary("x", "AB"), false},
      {"BINARY record with a DATA_LEN past any count", weighed("2") + part + binary("99999999999999999999999", "AB"),
       true},
      {"BINARY record with a DATA_LEN of 700 zeros and a 3, its data whole",
       weighed("2") + part + binary(std::string(700, '0') + "3", "AB|>\r\nCDEF\r\n"), false},
      {"BINARY record with a DATA_LEN of 700 zeros and a 4, its data short",
       weighed("2") + part + binary(std::string(700, '0') + "4", "AB|>\r\nCDEF\r\n"), true},
      {"BINARY data short, another section after it",
       weighed("2") + part + binary("9", "AB\r\n") + header + "|WEIGHT=1\r\n|RECORD=1\r\n", false},
      {"a byte-order mark before a header one record short", "\xEF\xBB\xBF" + weighed("3") + part, true},
      {"a byte-order mark before a whole sheet", "\xEF\xBB\xBF" + weighed("2") + part, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRefuses(c.sheet), c.refused);
    const std::vector<std::string> log = LogLines();
    ASSERT_FALSE(log.empty());
    if (c.refused) {
      EXPECT_EQ(log.back(), EndsEarlyAt(c.sheet));
    } else {
      EXPECT_EQ(log.back().find("the file ends early"), std::string::npos);
    }
    if (c.sheet.find("TEXT=R1") != std::string::npos) {
      EXPECT_EQ(PlacedComponents().size(), 1u);
    }
  }
}

// A record's fields begin at its line's first '|': a line that holds one
// is read as a record and counts as one, whatever stands before its '|'
// (blanks, a tab, a letter, a no-break space, a form feed, a vertical tab);
// so do header and BINARY lines. A line without '|' is none and gives
// nothing. One rule decides both what is read and what is counted.
TEST_F(AltiumCutTest, OtherTextBeforeTheBar) {
  const auto records = [](const std::string& before) {
    return "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R1\r\n" + before +
           "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=1k\r\n|RECORD=34|OWNERINDEX=2|NAME=Designator|TEXT=R2\r\n" +
           before + "|RECORD=41|OWNERINDEX=2|NAME=Comment|TEXT=2k\r\n";
  };
  const std::string header = std::string(kHeader) + "|WEIGHT=";
  const std::string binary = "|BINARY=208|NAME=logo.bmp|DATA_LEN=3|DATA=AB|>\r\nCDEF\r\n";
  const struct {
    const char* name;
    std::string sheet;
    bool refused;
  } cases[] = {
      {"a blank", header + "4\r\n" + records(" "), false},
      {"a tab", header + "4\r\n" + records("\t"), false},
      {"a letter", header + "4\r\n" + records("x"), false},
      {"a no-break space", header + "4\r\n" + records("\xC2\xA0"), false},
      {"a form feed", header + "4\r\n" + records("\f"), false},
      {"a vertical tab", header + "4\r\n" + records("\v"), false},
      {"a key and its value", header + "4\r\n" + records("NAME=Comment "), false},
      {"a letter, one record short", header + "5\r\n" + records("x"), true},
      {"blanks and a tab before the header, one record short", " \t " + header + "5\r\n" + records(" "), true},
      {"a blank before the last header", header + "4\r\n" + records(" ") + " " + header + "1\r\n", true},
      {"a letter before the last header", header + "4\r\n" + records(" ") + "x" + header + "1\r\n", true},
      {"a tab before the BINARY line",
       header + "4\r\n" + records("\t") + "|HEADER=Icon storage|WEIGHT=1\r\n\t" + binary, false},
      {"a tab before the BINARY line, its data short",
       header + "4\r\n" + records("\t") + "|HEADER=Icon storage\r\n\t" + binary.substr(0, binary.size() - 4), true},
      {"a line of blanks and a tab", header + "5\r\n" + records("") + "  \t\r\n", true},
      {"blanks before a text without '|'", header + "5\r\n" + records("") + "  RECORD=1\r\n", true},
      {"a line without '|' gives nothing", header + "4\r\n" + records("") + "NAME=Designator\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRefuses(c.sheet), c.refused);
    if (c.refused) continue;
    std::map<std::string, std::string> comments;
    for (const T_Component& component : ComponentList) comments[component.Designator] = component.Comment;
    EXPECT_EQ(comments, (std::map<std::string, std::string>{{"R1", "1k"}, {"R2", "2k"}}));
  }
}

// The real sheets with CRs alone for line ends, with CR LF, and with a lone
// CR for some line feeds (every other one, and one at a time at a sample
// of them, the last lines among them) read as the sheets themselves: every
// part, with the same values: no lines run together into one record.
TEST_F(AltiumCutTest, AnyLineEndsReadAsTheSheet) {
  for (const char* file : {kSheet04, kSheet05, kSheet13}) {
    SCOPED_TRACE(file);
    const std::string& whole = Whole(file);
    const std::vector<std::string> parts = PartsReadAlone(whole);
    const size_t lines = LineStarts(whole).size() - 1;
    std::string crlf;
    for (const char c : whole) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::vector<std::pair<std::string, std::string>> forms = {
        {"CRs alone", CrOnly(whole)},
        {"CR LF", crlf},
        {"CR LF, every other line end a lone CR", WithLoneCrs(crlf, 1, 2)},
        {"every other line end a lone CR", WithLoneCrs(whole, 1, 2)},
        {"the others a lone CR", WithLoneCrs(whole, 2, 2)},
    };
    for (size_t line_end = 1; line_end <= lines; line_end += line_end + 4 >= lines ? 1 : lines / 40)
      forms.emplace_back("a lone CR at line end " + std::to_string(line_end), WithLoneCrs(whole, line_end, lines + 1));
    for (const auto& [name, sheet] : forms) {
      SCOPED_TRACE(name);
      ASSERT_FALSE(ReadRefuses(sheet));
      EXPECT_EQ(PlacedComponents(), parts);
    }
    Process(CrOnly(whole), "sheet.SchDoc");
    EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
    EXPECT_EQ(PlacedComponents(), WholeParts(file));
  }
}

// A cut sub-sheet fails the whole run, as a cut top sheet does: nothing is
// written, and the log names the sheet. So does a sub-sheet with no line
// end at all, cut inside its first line, wherever in that line: a sheet is
// never a line without its end; one cut before its header's mark is not
// taken for a sheet. A sub-sheet with a line end, or one whose lines end
// in CR alone, adds its parts; its cuts are seen as those of the sheet with
// line feeds.
TEST_F(AltiumCutTest, CutSubSheetFailsTheRun) {
  const std::string& whole = Whole(kSheet04);
  const std::string top = std::string(kHeader) + "|WEIGHT=2\r\n" +
                          "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=TOP1\r\n|RECORD=33|TEXT=sub.SchDoc\r\n";
  const std::vector<size_t> starts = LineStarts(whole);
  const char* const kCut = "is cut";
  const char* const kNotASheet = "is not a sheet of the top sheet's format (Altium Designer schematic)";
  const struct {
    const char* name;
    std::string sub_sheet;
    const char* why;    // nullptr: the run writes its outputs
    int ends_early_at;  // the line a cut names
    size_t components;  // of a run that writes them
  } cases[] = {
      {"cut after line 899", whole.substr(0, starts[900]), kCut, 900, 0},
      {"cut after line 899, its lines ending in CR alone", CrOnly(whole.substr(0, starts[900])), kCut, 900, 0},
      {"cut inside line 900, its lines ending in CR alone", CrOnly(whole.substr(0, starts[899] + 20)), kCut, 900, 0},
      {"cut inside its header's text", whole.substr(0, 67), kCut, 1, 0},
      {"cut before its WEIGHT's digits", whole.substr(0, 77), kCut, 1, 0},
      {"its first line ending in the CR of a CR LF", whole.substr(0, starts[1] - 1) + "\r", kCut, 1, 0},
      {"cut before its header's mark", whole.substr(0, 12), kNotASheet, 0, 0},
      {"empty", "", kNotASheet, 0, 0},
      {"a byte-order mark alone", "\xEF\xBB\xBF", kNotASheet, 0, 0},
      {"one record without its line end", "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R1", kNotASheet, 0, 0},
      {"whole", whole, nullptr, 0, 20},
      {"a header without WEIGHT and its line end", std::string(kHeader) + "\r\n", nullptr, 0, 1},
      {"lines ending in CR alone", CrOnly(whole), nullptr, 0, 20},
  };
  Form1->CheckBox4->SetChecked(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(ScratchFile("sub.SchDoc"), c.sub_sheet);
    Process(top, "top.SchDoc");
    const std::vector<std::string> log = LogLines();
    if (c.why) {
      if (c.ends_early_at != 0) EXPECT_TRUE(Logged("the file ends early at line " + std::to_string(c.ends_early_at)));
      EXPECT_TRUE(Logged("the sub-sheet " + ScratchFile("sub.SchDoc") + " " + c.why));
      EXPECT_EQ(log.back(), kNoOutputs);
      for (const std::string& output : OutputPaths()) EXPECT_FALSE(std::filesystem::exists(output)) << output;
      EXPECT_TRUE(ComponentList.empty());
    } else {
      EXPECT_NE(log.back().find("File reading and Output file generation took"), std::string::npos);
      EXPECT_EQ(ComponentList.size(), c.components);
      for (const std::string& output : OutputPaths()) EXPECT_TRUE(std::filesystem::exists(output)) << output;
    }
  }
}

// The same files as the top sheet fail as a top sheet without parts does,
// or as a cut one where a count is read.
TEST_F(AltiumCutTest, TopSheetWithoutALineEnd) {
  const std::string& whole = Whole(kSheet04);
  const struct {
    const char* name;
    std::string sheet;
    bool cut;
  } cases[] = {
      {"cut inside its header's text", whole.substr(0, 67), false},
      {"cut before its WEIGHT's digits", whole.substr(0, 77), false},
      {"cut inside its WEIGHT's digits", whole.substr(0, 79), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Process(c.sheet, "sheet.SchDoc");
    if (c.cut) {
      ExpectFailedAsCut(c.sheet);
    } else {
      const std::vector<std::string> log = LogLines();
      ASSERT_GE(log.size(), 2u);
      EXPECT_EQ(log[log.size() - 2], "no component to place");
      EXPECT_EQ(log.back(), kNoOutputs);
      for (const std::string& line : log) EXPECT_EQ(line.find("the file ends early"), std::string::npos) << line;
    }
    EXPECT_TRUE(ComponentList.empty());
  }
}

}  // namespace
