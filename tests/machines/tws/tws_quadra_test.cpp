/*
 * Checks the TWS Quadra writer, which writes a binary QPF program to the Edit2 path, a QFF feeder
 * file to the Edit3 path and a QFZ board file named after the program. The fixture points both
 * fields into the scratch folder, can place the reference board's four feeders, and loads hex
 * goldens. The tests compare whole files, pick fields out of fixed-size records, read the QFF back
 * through the feeder-file reader, and check which files appear when one cannot be opened.
 */
#include <gmock/gmock.h>

#include "feeders/feeder_file_readers.h"
#include "machines/hex_golden.h"
#include "machines/machine_test_support.h"
#include "machines/tws/tws_writer.h"
#include "model/globals.h"

namespace {

using testing::ElementsAre;

class TwsQuadraTest : public MachineWriterTest {
 protected:
  void SetUp() override {
    MachineWriterTest::SetUp();
    Form1->Edit2->SetText(ScratchFile("job.QPF"));
    Form1->Edit3->SetText(ScratchFile("job.QFF"));
  }
  // Pick positions as the feeder set-up leaves them.
  void PlaceFeeders() {
    // Positions are indexed by FeederID - 1, so feeders must be numbered 1 to 4; feeder 4 sits on
    // the far side, turned 180 degrees.
    const float x[] = {77.42f, 100.42f, 123.42f, 146.42f};
    for (auto& feeder : FeederList) {
      feeder.PosX = x[feeder.FeederID - 1];
      feeder.PosY = feeder.FeederID == 4 ? 375.9f : -35.9f;
      feeder.Rotation = feeder.FeederID == 4 ? 180.0f : 0.0f;
    }
  }
  std::string Golden(const std::string& name) { return ReadHexGolden(TestDataPath("machines/tws/" + name)); }
  std::string Qpf() { return Output("job.QPF"); }
  std::string Qff() { return Output("job.QFF"); }
};

TEST_F(TwsQuadraTest, ReferenceAndEmptyBoards) {
  WriteTWSQuadra(nullptr);
  EXPECT_EQ(Qpf(), Golden("empty.QPF.hex"));
  // With no board the QFF is only its 24-byte header, and the QFZ is the same before and after the
  // reference board is added.
  EXPECT_EQ(Qff(), std::string("Quadra Feeders File.\n\n\r\x1A", 24));
  EXPECT_EQ(Output("job.QFZ"), Golden("board.QFZ.hex"));

  AddReferenceBoard();
  PlaceFeeders();
  // The log is cleared so that only the second run's lines are compared.
  Form1->Memo1->Lines.Clear();
  WriteTWSQuadra(nullptr);
  EXPECT_EQ(Qpf(), Golden("reference.QPF.hex"));
  EXPECT_EQ(Qff(), Golden("reference.QFF.hex"));
  EXPECT_EQ(Output("job.QFZ"), Golden("board.QFZ.hex"));
  EXPECT_THAT(LogLines(),
              ElementsAre("generating TWS Quadra files...", "Writing TWS Quadra file in Development...",
                          "If you have some machine generated files please contact me, this one is a hard nut to "
                          "crack...",
                          "generating QPF file", "generating QFF file"));
  // The QFZ is named after the program, whatever the input is.
  EXPECT_EQ(PathName, "job");
}

TEST_F(TwsQuadraTest, FieldCases) {
  AddParts({{"R 1", "10K", "0805", 0, 0, 90.7f, 10},
            {"R12345678", "10K", "0805", 0, 0, -90, 10},
            {"R3", "1K", "0603", 0, 0, 0, 300}});
  WriteTWSQuadra(nullptr);
  const std::string qpf = Qpf();
  // Picks a field from a record; records are 104 bytes long and follow a 131-byte header.
  auto field = [&](int record, size_t offset, size_t width) { return qpf.substr(131 + 104 * record + offset, width); };
  // Blanks are removed from "R 1", and the nine-byte designator field is padded with blanks and a
  // final NUL; a nine-character designator fills it completely.
  EXPECT_EQ(field(0, 2, 9), std::string("R1      \0", 9));
  EXPECT_EQ(field(1, 2, 9), "R12345678");
  EXPECT_EQ(field(0, 11, 15), std::string("10K/0805      \0", 15));
  // The angle is a little-endian 16-bit count of whole degrees, cut: 90.7 gives 0x005A and -90
  // gives 0xFFA6.
  EXPECT_EQ(field(0, 34, 2), std::string("\x5A\x00", 2));
  EXPECT_EQ(field(1, 34, 2), std::string("\xA6\xFF", 2));
  EXPECT_EQ(field(0, 36, 2), " A");
  EXPECT_EQ(field(2, 36, 2), "12");
  EXPECT_EQ(field(0, 54, 41), "R1" + std::string(39, ' '));
  // The QFF's first feeder record starts after the 24-byte header with feeder 10 as a 16-bit
  // value; records are 78 bytes, and the second one begins with a zero byte.
  EXPECT_EQ(Qff().substr(24, 2), std::string("\x0A\x00", 2));
  EXPECT_EQ(Qff().substr(24 + 78, 1), std::string(1, '\0'));
  // The whole board produces exactly one warning.
  const auto log = LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; }),
            1);
}

// What the writer puts in the feeder file, the feeder-file reader shows.
TEST_F(TwsQuadraTest, FeederFileReadsBack) {
  AddReferenceBoard();
  PlaceFeeders();
  WriteTWSQuadra(nullptr);
  TStringGrid* grid = Form1->StringGrid1;
  // Reads the QFF back into the main grid, with feeders starting at row 1.
  ReadTWSQuadra(Qff(), grid);
  const struct {
    const char *number, *comment, *x, *y, *comment_pattern;
  } expected[] = {{"1", "10k", "77.42", "-35.90", "10k/0805"},
                  {"2", "100nF", "100.42", "-35.90", "100nF/0603"},
                  {"3", "CONN", "123.42", "-35.90", "CONN/HDR3"},
                  {"4", "NF", "146.42", "375.90", "NF/SO8"}};
  int row = 1;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.number);
    EXPECT_EQ(grid->Cell(0, row), e.number);
    // The comment column holds a leading blank, then the value padded to 14 characters.
    EXPECT_EQ(grid->Cell(2, row), " " + std::string(e.comment) + std::string(14 - strlen(e.comment), ' '));
    // Positions come back with two decimals.
    EXPECT_EQ(grid->Cell(5, row), e.x);
    EXPECT_EQ(grid->Cell(6, row), e.y);
    EXPECT_EQ(grid->Cell(13, row), e.comment_pattern);
    ++row;
  }
}

// No feeder file and no board file follow a program that could not be
// opened; a feeder file that cannot be opened is reported.
TEST_F(TwsQuadraTest, UnopenableFiles) {
  AddReferenceBoard();
  // With the program path in a missing folder, neither of the other files is written, and the
  // failure is the only log line.
  Form1->Edit2->SetText(ScratchFile("missing/job.QPF"));
  WriteTWSQuadra(nullptr);
  EXPECT_FALSE(Exists("job.QFF"));
  EXPECT_FALSE(Exists("missing/job.QFZ"));
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0].rfind("cannot open file " + ScratchFile("missing/job.QPF"), 0), 0u);

  Form1->Memo1->Lines.Clear();
  Form1->Edit2->SetText(ScratchFile("job.QPF"));
  // When only the feeder file's folder is missing, the program and the QFZ are still written, and
  // the QFF failure is logged once.
  Form1->Edit3->SetText(ScratchFile("missing/job.QFF"));
  WriteTWSQuadra(nullptr);
  EXPECT_TRUE(Exists("job.QPF"));
  EXPECT_TRUE(Exists("job.QFZ"));
  const auto log = LogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [&](const std::string& l) {
                            return l.rfind("cannot open file " + ScratchFile("missing/job.QFF"), 0) == 0;
                          }),
            1);
}

}  // namespace
