// Quotes and backslashes in the texts of a .kicad_pcb. KiCad writes a quote
// inside a quoted text as \" and a backslash as \\. Before, the reader took
// no escape: "Jumper 1/4\"" read as 'Jumper 1/4\', "NF\\DNP" as 'NF\\DNP'
// and "C1\\" as 'C1\\', and the run still ended "Success".
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

class KicadQuotedTextTest : public BoardTest {
 protected:
  void Read(const std::string& bytes) {
    ClearBoardLists();
    Form1->ComboBox5->SetText(ScratchFile("board.kicad_pcb"));
    ReadKicadPCB(bytes);
  }
  std::vector<std::pair<std::string, std::string>> DesignatorsAndValues() const {
    std::vector<std::pair<std::string, std::string>> parts;
    for (const T_Component& c : ComponentList) parts.emplace_back(c.Designator, c.Comment);
    return parts;
  }
};

// tomu saved by KiCad 6 with one of ", \, ü, (1), ), ', µ and ${VALUE}
// added to each reference and one of ' "q"', ' a\b', ' µF', ' (NF)',
// ' ${REFERENCE}', ' x)', ' éè' and "'" to each value, in turn: every text
// as KiCad holds it.
TEST_F(KicadQuotedTextTest, EveryReferenceAndValueAsKicadHoldsIt) {
  Read(ReadFile(TestDataPath("kicad/escapes/tomu.special-references.kicad_pcb")));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"P3\xC3\xBC", "USB-PCB \xC2\xB5" "F"},
      {"XX1\"", "Button solder mask removal \"q\""},
      {"C1\\", "1uF, 10V, X5R, 0402 a\\b"},
      {"C2(1)", "1uF, 10V, X5R, 0402 (NF)"},
      {"C3)", "4.7uF, 6.3V, X5R, 0402 ${REFERENCE}"},
      {"D1'", "LED Green 0402  x)"},
      {"D2\xC2\xB5", "LED, Red, 0402 \xC3\xA9\xC3\xA8"},
      {"R1${VALUE}", "100 Ohm, 1%, 1/16W, 0402'"},
      {"R2\xC3\xBC", "100 Ohm, 1%, 1/16W, 0402 \xC2\xB5" "F"},
      {"R3\"", "15 Ohm, 1%, 1/16W, 0402 \"q\""},
      {"R4\\", "15 Ohm, 1%, 1/16W, 0402 a\\b"},
      {"U1(1)", "EFM32HG309 (NF)"},
      {"SWD headers)", "DEBUG ${REFERENCE}"},
      {"Reset'", "RESET_PAD x)"},
      {"Serial headers\xC2\xB5", "USART0 \xC3\xA9\xC3\xA8"},
      {"USB power${VALUE}", "5V_PAD'"},
      {"3.3V\xC3\xBC", "3V_PAD \xC2\xB5" "F"},
  };
  EXPECT_EQ(DesignatorsAndValues(), expected);
}

// The same board with C1's value "Jumper 1/4"" and C2's "NF\DNP": those two
// values read whole, and everything else as on the board saved untouched.
TEST_F(KicadQuotedTextTest, QuoteAndBackslashInValuesChangeNothingElse) {
  Read(ReadFile(TestDataPath("kicad/locked/tomu.unlocked.kicad_pcb")));
  auto expected = DesignatorsAndValues();
  const std::vector<T_Component> plain(ComponentList.begin(), ComponentList.end());
  for (auto& [designator, value] : expected) {
    if (designator == "C1") value = "Jumper 1/4\"";
    if (designator == "C2") value = "NF\\DNP";
  }
  Read(ReadFile(TestDataPath("kicad/escapes/tomu.quote-values.kicad_pcb")));
  EXPECT_EQ(DesignatorsAndValues(), expected);
  ASSERT_EQ(ComponentList.size(), plain.size());
  auto part = plain.begin();
  for (const T_Component& c : ComponentList) {
    EXPECT_EQ(c.MidX, part->MidX);
    EXPECT_EQ(c.MidY, part->MidY);
    EXPECT_EQ(c.Pattern, part->Pattern);
    ++part;
  }
}

// The BOM of a PROCESS run carries the values whole.
TEST_F(KicadQuotedTextTest, BomCarriesTheValuesWhole) {
  ProcessCopyOf("kicad/escapes/tomu.quote-values.kicad_pcb", "tomu.kicad_pcb");
  const std::string bom = ReadFile(ScratchFile("out.BOM"));
  EXPECT_NE(bom.find("Jumper 1/4\""), std::string::npos) << bom;
  EXPECT_NE(bom.find("NF\\DNP"), std::string::npos) << bom;
  EXPECT_EQ(bom.find("NF\\\\DNP"), std::string::npos) << bom;
}

// Escapes belong to quoted texts only: KiCad 3 to 5 leave a part number
// with backslashes unquoted, and it reads as written (paracard-template's
// mounting holes are "MTG\PTH\125\SQ").
TEST_F(KicadQuotedTextTest, UnquotedBackslashesStayAsWritten) {
  Read(ReadFile(TestDataPath("kicad/paracard-template.kicad_pcb")));
  const auto mounting = std::count_if(ComponentList.begin(), ComponentList.end(),
                                      [](const T_Component& c) { return c.Comment == "MTG\\PTH\\125\\SQ"; });
  EXPECT_GT(mounting, 0);
}

// Escapes in every quoted text the reader keeps (footprint, reference,
// value, pad name, KiCad 8 properties); any other backslash stays.
TEST_F(KicadQuotedTextTest, EscapesInEveryKeptText) {
  struct Case {
    const char* footprint;  // the lines of one footprint
    const char* designator;
    const char* value;
    const char* pattern;
    const char* pad;
  } cases[] = {
      {"(footprint \"Lib:R \\\"big\\\"\" (layer \"F.Cu\")\n"
       "  (at 10 10)\n"
       "  (fp_text reference \"R\\\\1\" (at 0 0) (layer \"F.SilkS\"))\n"
       "  (fp_text value \"1\\\\4\\\" W\" (at 0 0) (layer \"F.Fab\"))\n"
       "  (pad \"A\\\"1\" smd rect (at 0 0) (size 1 1) (layers \"F.Cu\"))\n"
       ")\n",
       "R\\1", "1\\4\" W", "R \"big\"", "A\"1"},
      // A backslash before any other character is part of the text.
      {"(footprint \"R_0805\" (layer \"F.Cu\")\n"
       "  (at 10 10)\n"
       "  (property \"Reference\" \"R\\n2\" (at 0 0) (layer \"F.SilkS\"))\n"
       "  (property \"Value\" \"\\\"10k\\\"\\t\" (at 0 0) (layer \"F.Fab\"))\n"
       "  (pad \"\\\\\" smd rect (at 0 0) (size 1 1) (layers \"F.Cu\"))\n"
       ")\n",
       "R\\n2", "\"10k\"\\t", "R_0805", "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.footprint);
    Read(std::string("(kicad_pcb (version 20240108) (generator \"pcbnew\")\n") + c.footprint +
         "(gr_rect (start 0 0) (end 20 20) (layer \"Edge.Cuts\") (width 0.1))\n)\n");
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_EQ(ComponentList.front().Designator, c.designator);
    EXPECT_EQ(ComponentList.front().Comment, c.value);
    EXPECT_EQ(ComponentList.front().Pattern, c.pattern);
    ASSERT_FALSE(PadList.empty());
    EXPECT_EQ(PadList.front().Name, c.pad);
  }
}

}  // namespace
