// The APS Novastar program's feeder banks and its database script: inserts
// of every feeder and of the placed parts, board texts kept as literals,
// and a script that cannot be written.
#include <gmock/gmock.h>

#include <filesystem>

#include "machines/aps/aps_writer.h"
#include "machines/machine_test_support.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class APSNovastarTest : public MachineWriterTest {};

TEST(APSNovastarFeederAddress, BanksInMachineOrder) {
  const struct {
    int feeder;
    const char* address;
  } cases[] = {{1, "10.01"},   {3, "10.03"},   {12, "10.12"},  {13, "02.01"},  {27, "02.15"},
               {36, "02.24"},  {37, "18.01"},  {72, "18.36"},  {73, "26.01"},  {121, "34.01"},
               {181, "42.01"}, {253, "50.01"}, {336, "50.84"}, {337, "58.01"}, {436, "58.100"}};
  for (const auto& c : cases) EXPECT_EQ(APSNovastarFeederAddress(c.feeder), c.address) << c.feeder;
}

TEST_F(APSNovastarTest, ScriptCountsCommitAndThroughHoleFeeder) {
  AddReferenceBoard();
  WriteAPSNovastarPRG(nullptr);
  const std::string script = Output("board.SQL");
  // 46 head lines, a 50-line insert per feeder (4, J1's feeder among them),
  // a 22-line insert per placed part (3, J1 not among them), the commit.
  EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 46 + 4 * 50 + 3 * 22 + 1);
  EXPECT_THAT(script, HasSubstr("   ,\"CONN\"\r\n"));
  EXPECT_THAT(script, Not(HasSubstr("\"J1\"")));
  EXPECT_THAT(script, testing::EndsWith("   );\r\nCommit;\r\n"));
}

TEST_F(APSNovastarTest, BoardTextsStayOneLiteral) {
  AddParts({{"R\"1", "10\"k\"); DROP TABLE T_Feeder; --", "0805", 0, 0, 0, 1}, {"R 12", "1k", "0805", 0, 0, 0, 2}});
  WriteAPSNovastarPRG(nullptr);
  const std::string script = Output("board.SQL");
  EXPECT_THAT(script, HasSubstr("   ,\"10\"\"k\"\"); DROP TABLE T_Feeder; --\"\r\n   );"));
  EXPECT_THAT(script, HasSubstr("   ,\"R\"\"1\"\r\n   );"));
  EXPECT_THAT(script, HasSubstr("   ,\"R12\"\r\n   );"));
}

TEST_F(APSNovastarTest, ExtendedDesignatorAndValueFootprint) {
  AddParts({{"R1", "10k", "0805", 0, 0, 0, 1}});
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
  WriteAPSNovastarPRG(nullptr);
  const std::string script = Output("board.SQL");
  EXPECT_THAT(script, HasSubstr("   ,\"10k[0805]\"\r\n   );"));
  EXPECT_THAT(script, HasSubstr("   ,\"R1_10k_0805\"\r\n   );"));
}

TEST_F(APSNovastarTest, ScriptThatCannotBeOpenedLeavesTheProgram) {
  AddReferenceBoard();
  std::filesystem::create_directory(ScratchFile("board.SQL"));
  WriteAPSNovastarPRG(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("aps/reference.PRG"));
  EXPECT_EQ(LogLines().back(), "cannot open SQL file " + ScratchFile("board.SQL") + " (it is a folder); written: " +
                                   ProgramPath());
}

}  // namespace
