/*
 * Compares the Sanyo TCM3000Z, TCM3500Z and HSP4797 writers and the Universal HSP4785 writer with
 * golden text programs, and checks their logs, status text, empty sections and name widths. Each
 * writer replaces program.POS, so every check reads the file right after its own writer runs.
 */
#include <gmock/gmock.h>


#include "machines/machine_test_support.h"
#include "machines/sanyo/sanyo_writers.h"

namespace {

using testing::HasSubstr;

using Writer = void (*)(TStringGrid*);

class SanyoTest : public MachineWriterTest {};

TEST_F(SanyoTest, ReferenceBoard) {
  // Each model's writer, golden file, first log line and status bar text; the HSP4785's log and
  // status texts differ.
  const struct {
    Writer write;
    const char* golden;
    const char* log;
    const char* status;
  } models[] = {
      {WriteSanyoTCM3000Z, "sanyo/tcm3000z.NCZ", "generating Sanyo TCM3500Z NCZ file...",
       "generating Sanyo TCM3500Z NCZ file..."},
      {WriteSanyoTCM3500Z, "sanyo/tcm3500z.NCZ", "generating Sanyo TCM3500Z NCZ file...",
       "generating Sanyo TCM3500Z NCZ file..."},
      {WriteSanyoHSP4797, "sanyo/hsp4797.pca", "generating Sanyo HSP4797 pca file...",
       "generating Sanyo HSP4797 pca file..."},
      {WriteUniversalHSP4785, "sanyo/hsp4785.pca",
       "generating Universal GSM HSP 4785 pca file in roughed up prototype form...",
       "generating Universal GSM HSP 4785 pca file..."},
  };
  AddReferenceBoard();
  for (const auto& model : models) {
    SCOPED_TRACE(model.golden);
    // The log is cleared per model so the size check counts only this model's lines.
    Form1->Memo1->Lines.Clear();
    model.write(nullptr);
    EXPECT_EQ(Output("program.POS"), MachineGolden(model.golden));
    // The progress line, then the four feeder rows and the three placement
    // rows as the file holds them.
    const auto log = LogLines();
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0], model.log);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), model.status);
    const std::string file = Output("program.POS");
    // Each logged row must appear as a whole file line, ending in CR LF.
    for (size_t i = 1; i < log.size(); ++i) EXPECT_THAT(file, HasSubstr("\n" + log[i] + "\r\n"));
  }
}

// Nothing to place and no feeders: the sections follow one another.
TEST_F(SanyoTest, EmptyLists) {
  WriteSanyoTCM3000Z(nullptr);
  // With no feeders or placements the TCM3000Z writes :PLT1, :PLT2 and :M-DAT01 back to back, then
  // its zero rows.
  EXPECT_THAT(Output("program.POS"), HasSubstr("\r\n:PLT1\r\n:PLT2\r\n:M-DAT01\r\n00.00,00.00,000.00,"));
  EXPECT_THAT(Output("program.POS"), HasSubstr(",+00,        \r\n000.00,000.00,000.00,000,00,+0.00,E,"));
  WriteSanyoHSP4797(nullptr);
  // The HSP4797's first feeder section holds just a comma line.
  EXPECT_THAT(Output("program.POS"), HasSubstr("\r\n:FDR-01\r\n,\r\n:FDR-02\r\n"));
  WriteUniversalHSP4785(nullptr);
  EXPECT_THAT(Output("program.POS"), HasSubstr("\r\n:FDR-01\r\n,\r\n+000.000,+000.000,+000.00,000"));
}

// Position names: TCM3000Z and HSP4785 exactly 8, TCM3500Z and HSP4797 at
// most 20; feeder part names lose their blanks except in the HSP4785,
// which pads or cuts them to 14.
TEST_F(SanyoTest, NameWidths) {
  // A 25-character designator, a part name of digits and blanks longer than any field, a footprint
  // with a blank, X of 1234.5 and feeder 12.
  AddParts({{"ABCDEFGHIJKLMNOPQRSTUVWXY", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5", "SOT 23",
             1234.5f, 0, 0, 12},
            {"U 1", "10 k", "0805", 0, 0, 0, 7}});
  WriteSanyoTCM3000Z(nullptr);
  std::string file = Output("program.POS");
  // The TCM3000Z cuts the part name to 32 characters; the footprint keeps its blank and is padded
  // to 25.
  EXPECT_THAT(file, HasSubstr("\r\n12,12345678901234567890123456789012,0,000,-,SOT 23" + std::string(19, ' ') + "\r\n"));
  EXPECT_THAT(file, HasSubstr("\r\n7,10k" + std::string(29, ' ') + ",0,000,-,0805"));
  // X is written with two decimals, as 1234.50.
  EXPECT_THAT(file, HasSubstr("\r\n1234.50,000.00,000.00,12,00,"));
  EXPECT_THAT(file, HasSubstr(",00,00,ABCDEFGH,+00,"));
  // "U 1" loses its blank and is padded to eight.
  EXPECT_THAT(file, HasSubstr(",00,00,U1      ,+00,"));
  WriteSanyoTCM3500Z(nullptr);
  file = Output("program.POS");
  EXPECT_THAT(file, HasSubstr(",00,00,ABCDEFGHIJKLMNOPQRST,+00,"));
  // The TCM3500Z writes the short designator without padding.
  EXPECT_THAT(file, HasSubstr(",00,00,U1,+00,"));
  WriteSanyoHSP4797(nullptr);
  EXPECT_THAT(Output("program.POS"), HasSubstr(",00,00,ABCDEFGHIJKLMNOPQRST,+00,\r\n"));
  WriteUniversalHSP4785(nullptr);
  file = Output("program.POS");
  EXPECT_THAT(file, HasSubstr("\r\n1 2 3 4 5 6 7 ,0,000,00\r\n10 k" + std::string(10, ' ') + ",0,000,00\r\n"));
  EXPECT_THAT(file, HasSubstr(",-,ABCDEFGH,00000,"));
}

}  // namespace
