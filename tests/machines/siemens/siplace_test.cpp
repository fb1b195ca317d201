#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/siemens/siemens_writer.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SiplaceTest : public MachineWriterTest {};

TEST_F(SiplaceTest, ReferenceBoard) {
  AddReferenceBoard();
  WriteSiemensSiplaceNC(nullptr);
  const std::string golden = MachineGolden("siemens/reference.NC");
  EXPECT_EQ(Output("program.POS"), golden);
  // The placement list is a comment in this template: the format says so
  // on every run.
  const auto log = LogLines();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 3),
              ElementsAre("generating Siemens NC file...", "Writing Siemens Siplace NC file in Development...",
                          "Contact the author if you can help with fixes..."));
  for (size_t i = 3; i < log.size(); ++i) EXPECT_THAT(golden, HasSubstr("\r\n" + log[i] + "\r\n"));
}

TEST_F(SiplaceTest, EmptyListIsTemplateAndClosingLines) {
  AddParts({{"J1", "CONN", "HDR3", 0, 0, 0, 1, true}});
  WriteSiemensSiplaceNC(nullptr);
  const std::string file = Output("program.POS");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 36 + 6);
  EXPECT_THAT(file, HasSubstr(std::string(144, '=') + "\r\n\t\t\t\t\t]*/\r\n"));
}

// Segments run 1 to 12 and start again; micrometres and hundredths of a
// degree are cut, never rounded; names are brought to 17 and 5 from the
// left.
TEST_F(SiplaceTest, SegmentsUnitsAndNames) {
  std::vector<TestPart> parts;
  for (int i = 1; i <= 13; ++i) parts.push_back({"R" + std::to_string(i), "10k", "0805", 0, 0, 0, 1});
  parts.push_back({"R 99", "100 nF 5%", "0603x", 12.7f, -0.0004f, 270, 100});
  AddParts(parts);
  WriteSiemensSiplaceNC(nullptr);
  std::string file = Output("program.POS");
  EXPECT_THAT(file, HasSubstr("914    0 12 [ 3200  1600]"));
  EXPECT_THAT(file, HasSubstr("' ' 0805' 914    0  1 [ 3200  1600][  -71654   800000  18000][       0        0      0]"
                              "[3  0   1 150 1][      0       0    0] 'R13']"));
  EXPECT_THAT(file, HasSubstr("['" + std::string(8, ' ') + "100 nF 5%' '0603x' 914    0  2 [ 3200  1600][  -71654   800000  18000][   "
                              "12699        0  27000][3  0  100 150 1][      0       0    0] 'R99']"));
  Form1->CheckBox21->SetChecked(true);
  Form1->CheckBox18->SetChecked(true);
  WriteSiemensSiplaceNC(nullptr);
  file = Output("program.POS");
  EXPECT_THAT(file, HasSubstr("['" + std::string(4, ' ') + "100nF5%_0603x' '0603x' 914    0  2 "));
  EXPECT_THAT(file, HasSubstr("'R99_100nF5%_0603x']"));
}

// A quote or a comment's end inside a text would end the field or the
// list: each is written as "_" with one warning naming the part.
TEST_F(SiplaceTest, QuotesAndCommentEnds) {
  AddParts({{"R'1", "1/4W*/x", "0805", 0, 0, 0, 1}});
  WriteSiemensSiplaceNC(nullptr);
  const std::string file = Output("program.POS");
  EXPECT_THAT(file, HasSubstr("['" + std::string(10, ' ') + "1/4W__x' ' 0805'"));
  EXPECT_THAT(file, HasSubstr(" 'R_1']\r\n"));
  const auto log = LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: part R'1:", 0) == 0; }),
            2);
}

}  // namespace
