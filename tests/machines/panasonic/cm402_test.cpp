/*
 * Checks the Panasonic CM402 program writer. It compares whole files for the reference board at
 * three board counts, checks the rows it logs and how a turn maps to the two angle columns, and
 * checks how names and quotes are written. It also checks the report for a path that cannot be
 * opened. Board counts go in through Edit18 and Edit20, and name options through CheckBox18 and
 * CheckBox21.
 */
#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/panasonic/panasonic_writers.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class PanasonicCm402Test : public MachineWriterTest {};

TEST_F(PanasonicCm402Test, ReferenceBoardFiles) {
  struct Case {
    const char* boards_x;
    const char* boards_y;
    const char* golden;
  };
  const Case cases[] = {{"2", "3", "panasonic/reference/cm402.POS"},
                        {"2", "2", "panasonic/cases/cm402_2x2.POS"},
                        {"0", "3", "panasonic/cases/cm402_0_boards.POS"}};
  AddReferenceBoard();
  // The reference board is added once; the cases differ only in the board counts typed, so only
  // panel data change between them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Form1->Edit18->SetText(c.boards_x);
    Form1->Edit20->SetText(c.boards_y);
    WritePanasonicCM402(nullptr);
    EXPECT_EQ(Output("program.POS"), MachineGolden(c.golden));
  }
}

// Only the rows from components and feeders reach the log.
TEST_F(PanasonicCm402Test, LogHoldsComponentAndFeederRows) {
  // A single part at (1, 2), turned 180° on feeder 3, keeps each logged row easy to read.
  AddParts({{"C 7", "1u", "0603", 1, 2, 180, 3}});
  WritePanasonicCM402(nullptr);
  const auto log = LogLines();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "generating Panasonic CM402 PRG file...");
  // The block column holds the rotation plus 90: 180° gives 270.000.
  EXPECT_EQ(log[1], "1 1 1.000 2.000 270.000 3 0 \"C 7\" 0 0 1000 0 0");
  EXPECT_THAT(log[2], StartsWith("3 1u 3 \"\" \"Tue 31/May/2011, 02:01:23\" \"\" 0 "));
  EXPECT_EQ(log[3], "3 \"1u\" 3 0 0.000 -90 0 0 0 3");
  EXPECT_THAT(log[4], StartsWith("3 1.00 0.50 0.35 110 "));
  // No panel typed (boards 1 x 1 by default on the form): 8 marks first.
  EXPECT_EQ(log[5], "9 1 1.000 2.000 90.000 3 0 1 1 1 3 1 1 1 0 0 \"C 7\" 0 0 1000 0 0 0");
}

TEST_F(PanasonicCm402Test, Angles) {
  struct Case {
    float rotation;
    const char* block;
    const char* position;
  };
  const Case cases[] = {{0, "90.000", "90.000"},
                        {90, "180.000", "0.000"},
                        {180, "270.000", "90.000"},
                        {270, "0.000", "0.000"},
                        {45, "135.000", "135.000"}};
  // The block column is (rotation + 90) mod 360 and the position column (rotation + 90) mod 180:
  // 180° gives 270.000 and 90.000, while 45° gives 135.000 in both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    // Emptied first so each case writes R1 alone.
    ComponentList.clear();
    FeederList.clear();
    AddParts({{"R1", "1k", "0603", 0, 0, c.rotation, 1}});
    WritePanasonicCM402(nullptr);
    const std::string pos = Output("program.POS");
    EXPECT_THAT(pos, HasSubstr(std::string("\r\n1 1 0.000 0.000 ") + c.block + " 1 0 \"R1\""));
    EXPECT_THAT(pos, HasSubstr(std::string(" 1 0.000 0.000 ") + c.position + " 1 0 1 1 1 1 1 1 1 0 0 \"R1\""));
  }
}

// Designators honour CheckBox18; part names honour CheckBox21 and lose
// their blanks; chip names keep the pattern; a quote becomes "_".
TEST_F(PanasonicCm402Test, NamesAndQuotes) {
  // A quote in the designator and blanks in the comment and pattern test each replacement in one
  // part.
  AddParts({{"R\"1", "10 k", "08 05", 0, 0, 0, 1}});
  Form1->CheckBox21->SetChecked(true);
  WritePanasonicCM402(nullptr);
  const std::string pos = Output("program.POS");
  EXPECT_THAT(pos, HasSubstr(" 1 0 \"R_1\" 0 0 1000 0 0\r\n"));
  // With CheckBox21 the part name is the comment and the bracketed pattern, both without blanks.
  EXPECT_THAT(pos, HasSubstr("\r\n1 10k[0805] 1 \"\""));
  EXPECT_THAT(pos, HasSubstr("\r\n1 \"10k[0805]\" 1 0 0.000"));
  // The chip column keeps the pattern as typed, blank included.
  EXPECT_THAT(pos, HasSubstr(" 10000 \"08 05\" 1 0 "));
  const auto log = LogLines();
  // One warning, for the quote.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; }),
            1);
  // CheckBox18 adds the comment and pattern to the designator, with the quote still "_" and the
  // blanks dropped.
  Form1->CheckBox18->SetChecked(true);
  WritePanasonicCM402(nullptr);
  EXPECT_THAT(Output("program.POS"), HasSubstr(" 1 0 \"R_1_10k_0805\" 0 0 1000 0 0\r\n"));
}

TEST_F(PanasonicCm402Test, UnopenableFile) {
  AddReferenceBoard();
  Form1->Edit2->SetText(ScratchFile("missing/program.POS"));
  WritePanasonicCM402(nullptr);
  // The report is the only log line: the path, then " (".
  EXPECT_THAT(LogLines(), ElementsAre(testing::StartsWith("cannot open file " + ScratchFile("missing/program.POS") + " (")));
}

}  // namespace
