// A read that ends inside an open structure is a failed read, named by the
// line the file ends at; a complete file is not, however it ends.
#include "readers/read_outcome.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/form1.h"
#include "protel_test_support.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

using ReadOutcomeTest = BoardTest;

const char kProtelBoard[] =
    "|RECORD=Board|FILENAME=x|VERSION=3.00\r\n"
    "|RECORD=Component|ID=1|PATTERN=0805|LAYER=TOP|X=2000mil|Y=1500mil|ROTATION=0.000\r\n";
const char kKicadBoard[] =
    "(kicad_pcb (version 4) (host pcbnew 4.0.7)\n"
    "  (module Lib:R_0805 (layer F.Cu) (tedit 5A8D15A1) (tstamp 5A5581E9)\n"
    "    (at 10 20)\n"
    "    (fp_text reference R1 (at 0 1.6) (layer F.SilkS))\n"
    "    (fp_text value 10k (at 0 -1.6) (layer F.Fab))\n"
    "  )\n"
    ")\n";

TEST_F(ReadOutcomeTest, FileCutInsideAnOpenStructureEndsEarly) {
  const std::string protel = kProtelBoard;
  const std::string kicad = kKicadBoard;
  struct Case {
    const char* name;
    void (*read)(std::string_view);
    std::string bytes;
    const char* ends_early;  // the line logged, or nullptr for a good read
  } cases[] = {
      {"Protel whole", ReadProtelPCB, protel, nullptr},
      {"Protel ending in an empty line", ReadProtelPCB, protel + "\r\n", nullptr},
      // Every record ends with its line end; without one it was cut off,
      // wherever the cut fell.
      {"Protel record cut short", ReadProtelPCB, protel.substr(0, protel.size() - 20),
       "the file ends early at line 2"},
      {"Protel record without its line end", ReadProtelPCB, protel.substr(0, protel.size() - 2),
       "the file ends early at line 2"},
      {"Protel text after the last record", ReadProtelPCB, protel + "end", nullptr},
      {"KiCad whole", ReadKicadPCB, kicad, nullptr},
      {"KiCad without a last line end", ReadKicadPCB, kicad.substr(0, kicad.size() - 1), nullptr},
      {"KiCad footprint still open", ReadKicadPCB, kicad.substr(0, kicad.find("  )\n")),
       "the file ends early at line 5"},
      {"KiCad board still open, cut mid-line", ReadKicadPCB, kicad.substr(0, kicad.size() - 3),
       "the file ends early at line 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->ComboBox5->SetText(ScratchFile("board.brd"));
    Form1->Memo1->Lines.Clear();
    StartReadOutcome();
    c.read(c.bytes);
    EXPECT_EQ(ReadFailed(), c.ends_early != nullptr);
    if (c.ends_early) {
      EXPECT_TRUE(HasLine(LogLines(), c.ends_early));
    }
  }
}

// No real board is taken for a cut-off one.
TEST_F(ReadOutcomeTest, EveryRealKicadBoardReadsToItsEnd) {
  const std::filesystem::path folder = std::filesystem::path(TestDataPath("kicad/LNA915.kicad_pcb")).parent_path();
  int boards = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".kicad_pcb") continue;
    SCOPED_TRACE(entry.path().filename().string());
    Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
    StartReadOutcome();
    ReadKicadPCB(ReadFile(entry.path().string()));
    EXPECT_FALSE(ReadFailed());
    ++boards;
  }
  EXPECT_GT(boards, 0);
}

TEST_F(ReadOutcomeTest, LastLineNumberCountsAsTheLineReaderDoes) {
  EXPECT_EQ(LastLineNumber(""), 0);
  EXPECT_EQ(LastLineNumber("a"), 1);
  EXPECT_EQ(LastLineNumber("a\n"), 1);
  EXPECT_EQ(LastLineNumber("a\r\nb"), 2);
  EXPECT_EQ(LastLineNumber("a\nb\n\x1a" "c\nd\n"), 2);  // Ctrl-Z ends the text
}

TEST_F(ReadOutcomeTest, BracketsCountOutsideQuotesThatEndWithTheirLine) {
  EXPECT_EQ(BracketBalance("(a \"(b\" (c)"), 1);
  EXPECT_FALSE(BracketsLeftOpen("(a\n (b \")\")\n)\n"));
  EXPECT_TRUE(BracketsLeftOpen("(a\n (b)\n"));
  // A stray quote hides the brackets of its own line only.
  EXPECT_FALSE(BracketsLeftOpen("(a \"open\n)\n"));
}

// P-CAD writes a quote in a text as \" and a backslash as \\; the other
// bracketed formats have no escapes and keep their count.
TEST_F(ReadOutcomeTest, BackslashEscapesCountOnlyWhereAskedFor) {
  struct Case {
    const char* text;
    int plain, escaped;
  } cases[] = {
      {"(compValue \"12\\\" ruler\")", 1, 0},
      {"(attr \"T\" \"1\\\")))\" (isVisible False))", -2, 0},
      {"(sourceLibrary \"C:\\\\\") (numPins 8)", 0, 0},  // the last quote ends the text
      {"(a \\\"b\" (c))", 0, 0},  // outside a text a backslash is nothing
      {"(a \"b\\", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BracketBalance(c.text), c.plain);
    EXPECT_EQ(BracketBalance(c.text, QuoteEscapes::kBackslash), c.escaped);
  }
  const std::string file = "(netlist\n (compInst \"J1\"\n  (compValue \"12\\\" ruler\")\n )\n)\n";
  EXPECT_FALSE(BracketsLeftOpen(file, QuoteEscapes::kBackslash));
  EXPECT_TRUE(BracketsLeftOpen(file));
  EXPECT_TRUE(BracketsLeftOpen(file.substr(0, file.size() - 2), QuoteEscapes::kBackslash));
}

TEST_F(ReadOutcomeTest, StartForgetsTheFailureOfTheReadBefore) {
  ReportReadFailed("the reader says why");
  EXPECT_TRUE(ReadFailed());
  EXPECT_TRUE(HasLine(LogLines(), "the reader says why"));
  StartReadOutcome();
  EXPECT_FALSE(ReadFailed());
}

}  // namespace
