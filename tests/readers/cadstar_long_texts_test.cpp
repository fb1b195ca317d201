// CADSTAR archives and CADIF files whose library gives one long text (a
// footprint name, a value, a designator) that many parts, pads or outline
// lines take. A copy counts one item for each 32 bytes against the budget
// of the assembly, so the parts past it go without and the run goes on; a
// text that can be shared is hashed once for the record that gives it.
#include <algorithm>

#include "app/form1.h"
#include "model/globals.h"
#include "model/shared_text.h"
#include "model/text_file.h"
#include "readers/board_readers.h"
#include "readers/pcad_test_support.h"
#include "readers/read_outcome.h"
#include "readers/scan_cadstar/cadif_read.h"
#include "test_support.h"

namespace {

class LongTextsTest : public BoardTest {
 protected:
  void Read(const std::string& text, const std::string& name) {
    Form1->ComboBox5->SetText(ScratchFile(name));
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    if (name.ends_with(".PAF")) {
      ReadCadstarPAF(text);
    } else {
      ReadCadstarArchive(text);
    }
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// A text whose copies count `cost` against the budget.
std::string TextCosting(char letter, size_t cost) { return std::string(32 * cost, letter); }

std::string Pads(int count) {
  std::string pads;
  for (int i = 1; i <= count; ++i) pads += "(PAD " + std::to_string(i) + " (PT " + std::to_string(i * 1000) + " 0) PC1 TOP)\n";
  return pads;
}

std::string Outline(int corners) {
  std::string outline = "(OUTLINE";
  for (int i = 0; i < corners; ++i) outline += " (PT " + std::to_string(i * 1000) + " 0)";
  return outline + ")\n";
}

// Definition `id` named `footprint` with the given pad and outline lines,
// part PA1 of value `value`, and components R1, R2, ... of both, the first
// named `first` where it is given.
std::string Archive(const std::string& id, const std::string& footprint, const std::string& library,
                    const std::string& value, int count, const std::string& first = "") {
  std::string s = "(CADSTARPCB \"t.cpa\"\n(HEADER (FORMAT \"CADSTAR\" 11 0))\n(LIBRARY\n(SYMDEF " + id + " \"" +
                  footprint + "\" \"\" (PT 0 0)\n" + library + ")\n)\n(PARTS\n(PART PA1 \"" + value +
                  "\" (VERSION 1))\n)\n(LAYOUT\n";
  for (int i = 1; i <= count; ++i) {
    const std::string designator = i == 1 && !first.empty() ? first : "R" + std::to_string(i);
    s += "(COMP COMP" + std::to_string(i) + " \"" + designator + "\" PA1 " + id + " (PT " + std::to_string(i * 100000) +
         " 0))\n";
  }
  return s + ")\n)\n";
}

const std::string kArchiveLimit = "Warning: more than 2000000 pads and outline items to place; ";

size_t PartsWithPads() {
  size_t count = 0;
  for (const T_Component& c : ComponentList) count += !PadsOf(c.Designator).empty();
  return count;
}

// Twenty parts fit the budget exactly where each costs 100,000; the 21st is
// the first to go without. A part past the budget keeps a short name.
TEST_F(LongTextsTest, ArchiveCopiesCountTheirBytesAgainstThePlacementBudget) {
  struct Case {
    const char* description;
    std::string board;
    size_t placed;
    std::string first_left;
    const char* pattern_left;  // of the parts past the budget
    const char* comment_left;
  };
  const Case cases[] = {
      {"a footprint name of every part", Archive("SD1", TextCosting('F', 99'998), Pads(2), "10K", 25), 20, "R21",
       "blank", "blank"},
      {"a value of every part", Archive("SD1", "0805", Pads(2), TextCosting('V', 99'998), 25), 20, "R21", "blank",
       "blank"},
      // 1,000 pads of 2,000 each: the budget whole; R2's one pad is past it.
      {"a designator in each pad", Archive("SD1", "0805", Pads(1000), "10K", 2, TextCosting('D', 1999)), 1, "R2",
       "0805", "10K"},
      {"a designator past the budget alone", Archive("SD1", "0805", Pads(1001), "10K", 2, TextCosting('D', 1999)),
       0, TextCosting('D', 1999), "0805", "10K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Read(c.board, "board.CPA");
    ASSERT_EQ(ComponentList.size(), c.board.find("COMP25") != std::string::npos ? 25u : 2u);
    EXPECT_EQ(PartsWithPads(), c.placed);
    EXPECT_TRUE(Logged(kArchiveLimit + c.first_left + " and the parts after it keep their place without them"));
    const T_Component& left = *std::next(ComponentList.begin(), static_cast<long>(c.placed));
    EXPECT_EQ(left.Pattern, c.pattern_left);
    EXPECT_EQ(left.Comment, c.comment_left);
    EXPECT_FALSE(ReadFailed()) << "the run goes on";
  }
}

// Each case would hash its 10,000-byte text at least 300 times if every pad
// or outline line took it on its own. A designator is copied into each pad
// (and counted against the budget), so that case has one pad.
TEST_F(LongTextsTest, ArchiveTextGivenOnceIsHashedOnceForItsRecord) {
  const std::string long_text(10'000, 'L');
  const std::string library = Pads(300) + Outline(301);
  struct Case {
    const char* description;
    std::string board;
    size_t pads;
  };
  const Case cases[] = {
      {"a footprint name", Archive("SD1", long_text, library, "10K", 3), 900},
      {"a definition's identifier", Archive(long_text, "0805", library, "10K", 3), 900},
      {"a designator", Archive("SD1", "0805", Pads(1) + Outline(301), "10K", 1, long_text), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    const size_t before = SharedText::BytesLookedUp();
    Read(c.board, "board.CPA");
    ASSERT_EQ(PadList.size(), c.pads);
    ASSERT_EQ(TrackList.size(), 300 * ComponentList.size());
    EXPECT_LT(SharedText::BytesLookedUp() - before, 10 * long_text.size());
  }
}

std::string Cadif(const std::string& pattern, const std::string& value, int count) {
  std::string s = "(CADIF \"t.paf\"\n(cadifVersion 4 0 \"CADIF\")\n(package PK1 (name \"" + pattern +
                  "\")\n)\n(part PA1 (name \"" + value + "\")\n  (packRef PK1)\n)\n";
  for (int i = 1; i <= count; ++i)
    s += "(component C" + std::to_string(i) + " (name \"R" + std::to_string(i) +
         "\")\n  (compDefn (partRef PA1) (packAltRef PK1))\n)\n";
  return s + ")\n";
}

TEST_F(LongTextsTest, CadifCopiesCountTheirBytesAgainstTheBudget) {
  struct Case {
    const char* description;
    std::string file;
  };
  const Case cases[] = {
      {"a footprint name", Cadif(TextCosting('F', 100'000), "10K", 25)},
      {"a value", Cadif("0805", TextCosting('V', 100'000), 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Read(c.file, "board.PAF");
    ASSERT_EQ(ComponentList.size(), 25u);
    size_t named = 0;
    for (const T_Component& component : ComponentList) named += component.Pattern != "blank";
    EXPECT_EQ(named, 20u);
    EXPECT_EQ(ComponentList.back().Comment, "blank");
    EXPECT_TRUE(Logged("Error in COMPONENT: more than 64000000 bytes of long values and footprint names to copy; R21 "
                       "and the long names after it are left \"blank\""));
  }
  // Short names are no copies to count: they reach every part, past the budget too.
  Read(Cadif("0805", "10K", 3), "board.PAF");
  for (const T_Component& component : ComponentList) EXPECT_EQ(component.Pattern, "0805");
}

// A log line for each outline line or record that repeats a long register
// shows it short; the line that read it shows it whole.
TEST_F(LongTextsTest, LinesRepeatingALongTextShowItShort) {
  const std::string long_text(10'000, 'L');
  const std::string shown = std::string(64, 'L') + "...";
  struct Case {
    const char* description;
    std::string file;
    const char* name;
    std::string whole_line;
    std::string repeated_line;
    int repeats;
  };
  const Case cases[] = {
      {"a pad's side word on each outline line",
       Archive("SD1", "0805", "(PAD 1 (PT 0 0) PC1 " + long_text + ")\n" + Outline(4), "10K", 1), "board.CPA",
       "PAD: 1  0.00  0.00 PC1 " + long_text, "TRACK: " + shown + "  0.00  0.00  0.01  0.00", 1},
      {"a part's value at each detailName",
       "(CADIF \"t.paf\"\n(cadifVersion 4 0 \"CADIF\")\n(part PA1 (name \"" + long_text +
           "\")\n  (packRef PK1)\n)\n(package P1 (name \"F\") (detailName))\n(package P2 (name \"F\") (detailName))\n)\n",
       "board.PAF", "PART PK1 PA1 " + long_text + " ", "PART PA1 " + shown + "  ", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Read(c.file, c.name);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.whole_line), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.repeated_line), c.repeats);
  }
}

// The trace's component rows show a long value or footprint name that
// parts share whole at the first part that has it and cut short after; a
// second long text, and the first one again after it, are told apart.
TEST_F(LongTextsTest, TraceShowsASharedLongTextWholeOnce) {
  const std::string value(10'000, 'V'), other = std::string(9'999, 'V') + "W", name(5'000, 'N');
  const std::string cut_value = std::string(64, 'V') + "...", cut_name = std::string(64, 'N') + "...";
  std::string file = Archive("SD1", name, "", value, 3);
  const std::string second_part = "(PART PA2 \"" + other + "\" (VERSION 1))\n";
  file.insert(file.find(")\n(LAYOUT"), second_part);
  const std::string third = "(COMP COMP3 \"R3\" PA1";
  file.replace(file.find(third), third.size(), "(COMP COMP3 \"R3\" PA2");
  file.insert(file.rfind(")\n)\n"), "(COMP COMP4 \"R4\" PA1 SD1 (PT 400000 0))\n");
  Read(file, "board.CPA");
  ASSERT_EQ(ComponentList.size(), 4u);
  const std::string trace = ReadFile(ScratchFile("board.TST"));
  for (const std::string& row : {"COMPONENT R1 " + name + " " + value + " ", "COMPONENT R2 " + cut_name + " " + cut_value + " ",
                                 "COMPONENT R3 " + cut_name + " " + other + " ", "COMPONENT R4 " + cut_name + " " + cut_value + " "})
    EXPECT_NE(trace.find("\r\n" + row), std::string::npos) << row.substr(0, 90);
}

// A record's lead form is its whole text: made once and given once, to the
// package its first leadForm word follows, however many such words it holds.
TEST_F(LongTextsTest, CadifLeadFormIsTakenOncePerRecord) {
  const std::string first = "(package PK1 (name \"A\") (leadForm gull) (leadForm j)";
  LineReader lines("  (package PK2 (name \"B\") (leadForm flat))\n)\n");
  OutputFile trace;
  cadstar::CadifRead read(lines, trace);
  cadstar::ReadCadifPackageRecord(read, first);
  ASSERT_EQ(read.PackageList.size(), 2u);
  EXPECT_EQ(read.PackageList[0].LeadForm,
            "package PK1 name \"A\" leadForm gull leadForm j   package PK2 name \"B\" leadForm flat ");
  EXPECT_EQ(read.PackageList[1].LeadForm, "");
}

}  // namespace
