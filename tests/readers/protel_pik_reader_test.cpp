// Protel PIK lists on small files: the unit decided by the first row,
// whole words for the columns, the comment to the end of the line, and the
// lines that are no components.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "test_support.h"

namespace {

using ProtelPikReaderTest = BoardTest;

const char* const kHeader =
    "Designator Footprint Mid X Mid Y Ref X Ref Y Pad X Pad Y TB Rotation Comment\r\n\r\n";

TEST_F(ProtelPikReaderTest, MilFileWithLowerCaseSideAndBlanksInTheComment) {
  ReadProtelPIK(std::string(kHeader) +
                "R1 0805 1000.00mil 500.00mil 100mil 200mil 300mil 400mil t 90.00 10k 1%\r\n"
                "C1\tC0603\t0mil\t0mil\t0mil\t0mil\t0mil\t0mil\tB\t-45\t100nF\r\n");
  ASSERT_EQ(ComponentList.size(), 2u);
  const T_Component& r1 = ComponentList.front();
  EXPECT_EQ(r1.ID, 1);
  EXPECT_EQ(r1.Designator, "R1");
  EXPECT_EQ(r1.Pattern, "0805");
  EXPECT_FLOAT_EQ(r1.MidX, 25.4f);
  EXPECT_FLOAT_EQ(r1.MaxY, 12.7f);
  EXPECT_FLOAT_EQ(r1.RefX, 2.54f);
  EXPECT_FLOAT_EQ(r1.PadY, 10.16f);
  EXPECT_EQ(r1.Layer, "");  // a lower-case letter is no side
  EXPECT_EQ(r1.Rotation, 90);
  EXPECT_EQ(r1.Comment, "10k1%");
  const T_Component& c1 = ComponentList.back();
  EXPECT_EQ(c1.ID, 2);
  EXPECT_EQ(c1.Layer, "BOT");
  EXPECT_FALSE(c1.is_top);
  EXPECT_EQ(c1.Rotation, -45);
  EXPECT_EQ(c1.Comment, "100nF");
}

TEST_F(ProtelPikReaderTest, MillimetreFileFiducialsAndLongWords) {
  ReadProtelPIK(std::string(kHeader) +
                "FID1 FID 25.40mm 1mm 1mm 1mm 1mm 1mm T 0.00 FID\n"
                "IC2 SAW_filter_SAWNICS_no_direction_and_more 4.725mm 7.5501mm 0mm 0mm 0mm 0mm M 360.00 "
                "SAW filter (SAWNICS) TX with a comment longer than thirty-one characters\n"
                "FID2 FID 2mm 3mm 1mm 1mm 1mm 1mm T 0.00 FIDUCIAL\n"
                "F3 X 4mm 5mm 1mm 1mm 1mm 1mm T 0.00 fid\n");
  ASSERT_EQ(ComponentList.size(), 4u);
  EXPECT_FLOAT_EQ(Fiducial1X, 25.4f);
  EXPECT_FLOAT_EQ(Fiducial2X, 2);
  EXPECT_FLOAT_EQ(Fiducial2Y, 3);
  EXPECT_FLOAT_EQ(Fiducial3X, 0);  // "fid" in lower case marks no fiducial
  const T_Component& ic2 = *std::next(ComponentList.begin());
  EXPECT_EQ(ic2.Pattern, "SAW_filter_SAWNICS_no_direction_and_more");
  EXPECT_FLOAT_EQ(ic2.MidY, 7.5501f);
  EXPECT_EQ(ic2.Layer, "MUL");
  EXPECT_EQ(ic2.Comment, "SAWfilter(SAWNICS)TXwithacommentlongerthanthirty-onecharacters");
}

// A line without the ten fields is no component: it is logged and passed
// over, and takes nothing from the row before. A last line without its line
// end and without its ten fields is a part cut off, and said to be.
TEST_F(ProtelPikReaderTest, LinesThatAreNoRowsAreLoggedAndSkipped) {
  ReadProtelPIK("Protel PIK for board.PCB\nmade by hand\n"
                "Designator Footprint Mid X Mid Y Ref X Ref Y Pad X Pad Y TB Rotation Comment\n"
                "R1 0805 1mm 2mm 1mm 2mm 1mm 2mm T 90 1k\n"
                "\n"
                "R2 0805 3mm 4mm 3mm 4mm 3mm 4mm T 180 2k\n"
                "R3 0805 5mm");
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(ComponentList.back().Designator, "R2");
  EXPECT_EQ(ComponentList.back().Rotation, 180);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "PIK line 3 is not a component row (designator, pattern, six positions, side, rotation): skipped");
  EXPECT_EQ(lines[1], "the file ends inside line 7: the part on that line is not placed");
}

// Editors save the last row without its line end: with its ten fields it
// is a row like any other.
TEST_F(ProtelPikReaderTest, LastRowWithoutItsLineEndIsReadUnlessShort) {
  const std::string r1 = std::string(kHeader) + "R1 0805 1mm 2mm 1mm 2mm 1mm 2mm T 90.00 1k\r\n";
  const struct {
    const char* description;
    std::string list;
    const char* last_placed;
    const char* comment;  // of that part
    const char* logged;   // or nothing
  } cases[] = {
      {"one row", std::string(kHeader) + "R1 0805 1mm 2mm 1mm 2mm 1mm 2mm T 90.00 1k", "R1", "1k", nullptr},
      {"blanks after the comment", r1 + "C1 0603 3mm 4mm 3mm 4mm 3mm 4mm B 0.00 100nF    ", "C1", "100nF", nullptr},
      {"no comment", r1 + "C1 0603 3mm 4mm 3mm 4mm 3mm 4mm B 180", "C1", "", nullptr},
      {"nine fields", r1 + "C1 0603 3mm 4mm 3mm 4mm 3mm 4mm B", "R1", "1k",
       "the file ends inside line 4: the part on that line is not placed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    ReadProtelPIK(c.list);
    ASSERT_FALSE(ComponentList.empty());
    EXPECT_EQ(ComponentList.back().Designator, c.last_placed);
    EXPECT_EQ(ComponentList.back().Comment, c.comment);
    EXPECT_EQ(LogLines(), c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
  }
}

// The line below the header is a row when it holds every field of one,
// and passed over as the blank line or title it usually is otherwise.
TEST_F(ProtelPikReaderTest, TheLineBelowTheHeaderIsARowOnlyWhenItHoldsOne) {
  const std::string header = "Designator Footprint Mid X Mid Y Ref X Ref Y Pad X Pad Y TB Rotation Comment\r\n";
  const std::string rows =
      "R1 0805 100mil 200mil 100mil 200mil 100mil 200mil T 90.00 1k\r\n"
      "C1 0603 300mil 400mil 300mil 400mil 300mil 400mil B 0.00 100nF\r\n";
  const struct {
    const char* description;
    std::string second_line;
    std::vector<std::string> designators;
  } cases[] = {
      {"blank", "\r\n", {"R1", "C1"}},
      {"the first row", "U1 SO8 1000mil 2000mil 1000mil 2000mil 1000mil 2000mil T 180.00 LM358\r\n",
       {"U1", "R1", "C1"}},
      {"a title", "Pick and place list for board.PCB\r\n", {"R1", "C1"}},
      {"the units of each column", "-- -- (mil) (mil) (mil) (mil) (mil) (mil) - (deg) --\r\n", {"R1", "C1"}},
      {"ten words ending in a letter and a number", "Printed by the board editor on sheet size A 4\r\n",
       {"R1", "C1"}},
      {"a row without its rotation", "U1 SO8 1000mil 2000mil 1000mil 2000mil 1000mil 2000mil T LM358\r\n",
       {"R1", "C1"}},
      {"a row without its side", "U1 SO8 1000mil 2000mil 1000mil 2000mil 1000mil 2000mil 180.00 LM358\r\n",
       {"R1", "C1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    ComponentList.clear();
    Form1->Memo1->Lines.Clear();
    ReadProtelPIK(header + c.second_line + rows);
    std::vector<std::string> designators;
    for (const T_Component& part : ComponentList) designators.push_back(part.Designator);
    EXPECT_EQ(designators, c.designators);
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
    // R1 stands at 100 mil whatever the line above it: the first row decides
    // mils, on the second line or the third.
    for (const T_Component& part : ComponentList)
      if (part.Designator == "R1") EXPECT_FLOAT_EQ(part.MidX, 2.54f);
  }

  // A list of one row below its header, in mils: that row decides.
  ComponentList.clear();
  ReadProtelPIK(header + "R1 0805 100mil 200mil 100mil 200mil 100mil 200mil T 90.00 1k");
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_FLOAT_EQ(ComponentList.front().MidY, 5.08f);
}

// The unit is the one glued to the first row's Mid X: blank lines above
// it move it down, and its comment may name any unit.
TEST_F(ProtelPikReaderTest, TheFirstRowsMidXGivesTheUnit) {
  const std::string header = "Designator Footprint Mid X Mid Y Ref X Ref Y Pad X Pad Y TB Rotation Comment\r\n";
  const struct {
    const char* description;
    std::string list;
    float r1_mid_x;
  } cases[] = {
      {"mils below two blank lines",
       header + "\r\n\r\nR1 0805 100mil 200mil 100mil 200mil 100mil 200mil T 90 1k\r\n"
                "C1 0603 300mil 400mil 300mil 400mil 300mil 400mil B 0 100nF\r\n",
       2.54f},
      {"mils below a title, a blank line and a line that is no row",
       header + "Pick and place list\r\n\r\n-- -- (mil) --\r\n"
                "R1 0805 100mil 200mil 100mil 200mil 100mil 200mil T 90 1k\r\n",
       2.54f},
      {"millimetres whose first comment names mils",
       header + "\r\nR1 0805 100mm 200mm 100mm 200mm 100mm 200mm T 90 10mil gap\r\n"
                "C1 0603 3mm 4mm 3mm 4mm 3mm 4mm B 0 100nF\r\n",
       100},
      {"millimetres whose first row follows the header at once",
       header + "R1 0805 100mm 200mm 100mm 200mm 100mm 200mm T 90 mil\r\n", 100},
      {"plain numbers are millimetres", header + "\r\nR1 0805 100 200 100 200 100 200 T 90 mil\r\n", 100},
      {"a unit in capitals is no mil", header + "\r\nR1 0805 100MIL 200mil 100mil 200mil 100mil 200mil T 90 1k\r\n",
       100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    ComponentList.clear();
    ReadProtelPIK(c.list);
    ASSERT_FALSE(ComponentList.empty());
    EXPECT_EQ(ComponentList.front().Designator, "R1");
    EXPECT_FLOAT_EQ(ComponentList.front().MidX, c.r1_mid_x);
  }
}

TEST_F(ProtelPikReaderTest, AppendsToTheList) {
  ComponentList.emplace_back().Designator = "earlier sheet";
  ReadProtelPIK(std::string(kHeader) + "R1 0805 1mm 2mm 1mm 2mm 1mm 2mm T 90 1k\n");
  ASSERT_EQ(ComponentList.size(), 2u);
  EXPECT_EQ(ComponentList.back().ID, 1);
}

}  // namespace
