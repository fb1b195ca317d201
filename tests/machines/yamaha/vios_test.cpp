/*
 * Tests the Yamaha VIOS 1.22 and 1.23 writers, which produce fixed-width CR LF text programs.
 * MountRecords cuts out the lines between the "&B.MNT" and "&B.OPT" markers so that each record's
 * column layout can be checked. Lines from the shared fixture does the splitting. The tests
 * compare whole files with goldens, fix single fields and line widths, check the log lines the
 * writers echo, and read a written file back through the feeder text reader.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "feeders/feeder_file_readers.h"
#include "machines/yamaha/yamaha_test_support.h"
#include "machines/yamaha/yamaha_writers.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

using Writer = void (*)(TStringGrid*);

// Pairs a version name with its writer. LineLengths compares the name with "vios123" to allow the
// exceptions of that format.
struct Version {
  const char* name;
  Writer write;
};
const Version kVersions[] = {{"vios122", WriteYamahaVIOS122}, {"vios123", WriteYamahaVIOS123}};

class YamahaViosTest : public YamahaWriterTest {
 protected:
  std::string Program() { return Output("program.POS"); }
  // The mount records: the lines between "&B.MNT" and "&B.OPT".
  std::vector<std::string> MountRecords() {
    const auto lines = Lines(Program());
    auto first = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("&B.MNT", 0) == 0; });
    auto last = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("&B.OPT", 0) == 0; });
    // If "&B.MNT" is missing, or "&B.OPT" comes before it, there are no records.
    if (first == lines.end() || last < first) return {};
    return {first + 1, last};
  }
};

TEST_F(YamahaViosTest, ReferenceBoardFiles) {
  AddReferenceBoard();
  WriteYamahaVIOS122(nullptr);
  EXPECT_EQ(Program(), MachineGolden("yamaha/reference/vios122.txt"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Yamaha YV100 VIOS 1.22 file...");
  // The writer echoes the board line and each mount record to the log. The board line ends in 20
  // blanks, and the mount lines carry the designator column.
  const std::string tail(20, ' ');
  EXPECT_THAT(LogLines(),
              ElementsAre("generating Yamaha YV100 VIOS 1.22 file...",
                          "  30.00     30.00     0.00     0.00 09000000000001000000FFFFFFFF0000" + tail,
                          "   12.50    -3.25     0.00    90.00 090000FF00010100010" "0FFFFFFFF0000 R1                 ",
                          "   -1.50     0.00     0.00   359.90 090000FF00010100010" "0FFFFFFFF0000 R2                 ",
                          "    0.70    25.40     0.00   270.00 090000FF00010100010" "0FFFFFFFF0001 C1                 "));
  Form1->Memo1->Lines.Clear();
  WriteYamahaVIOS123(nullptr);
  EXPECT_EQ(Program(), MachineGolden("yamaha/reference/vios123.txt"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Yamaha YV100 VIOS file 1.23...");
  // The status bar and the first log line word the 1.23 title differently ("VIOS file 1.23"
  // against "VIOS 1.23 file"), and each is pinned as it stands.
  EXPECT_EQ(LogLines().front(), "generating Yamaha YV100 VIOS 1.23 file...");
  // The five lines are the progress line, the board line and three mounts, as for 1.22.
  EXPECT_EQ(LogLines().size(), 5u);
}

// With "Sort for placement speed" the heads run 7 down to 0 and round
// again; a big-pad part takes head 1 and the cycle goes on from there.
TEST_F(YamahaViosTest, HeadCycleAndBigPad) {
  Form1->CheckBox19->SetChecked(true);
  AddHeadCycleBoard();
  WriteYamahaVIOS122(nullptr);
  EXPECT_EQ(Program(), MachineGolden("yamaha/cases/vios122_heads.txt"));
  WriteYamahaVIOS123(nullptr);
  EXPECT_EQ(Program(), MachineGolden("yamaha/cases/vios123_heads.txt"));
  // The lists are cleared so that the second board is not added on top of the first.
  ComponentList.clear();
  FeederList.clear();
  AddHeadCycleBoard(/*big_pad=*/true);
  WriteYamahaVIOS122(nullptr);
  EXPECT_EQ(Program(), MachineGolden("yamaha/cases/vios122_big_pad.txt"));
  std::string heads;
  for (const auto& record : MountRecords()) heads += record.substr(53, 1);  // after X, Y, 0.00, rotation and code
  // There are ten records because J1 has feeder 0 and is left out. The fourth, C1, is the big-pad
  // part on head 1; the cycle then goes on at 0 and wraps to 7.
  EXPECT_EQ(heads, "7651076543");
}

TEST_F(YamahaViosTest, MountRecordFields) {
  struct Case {
    Writer write;
    TestPart part;
    bool extended;
    std::string record;
  };
  // 1.22 prints two decimals and 1.23 prints three. The last four hex digits are one less than the
  // feeder number: feeder 27 gives 001A and feeder 300 gives 012B. "U 7" loses its blank, and the
  // 22-character name is cut to 20 in 1.23.
  const Case cases[] = {
      {WriteYamahaVIOS122, {"R1", "10k", "0805", 12.5f, -3.25f, 90, 1}, false,
       "   12.50    -3.25     0.00    90.00 090000FF000101000100FFFFFFFF0000 R1                 "},
      {WriteYamahaVIOS123, {"R1", "10k", "0805", 12.5f, -3.25f, 90, 1}, false,
       " 12.500  -3.250    0.000   90.000 090000FF000101000100FFFFFFFF0000 R1                   "},
      {WriteYamahaVIOS122, {"U 7", "LM358", "SO 8", 0, 0, -45.5f, 27}, false,
       "    0.00     0.00     0.00   -45.50 090000FF000101000100FFFFFFFF001A U7                 "},
      {WriteYamahaVIOS122, {"R1", "10k", "0805", 0, 0, 0, 300}, true,
       "    0.00     0.00     0.00     0.00 090000FF000101000100FFFFFFFF012B R1_10k_0805        "},
      {WriteYamahaVIOS123, {"CONNECTOR_LONG_NAME_42", "x", "y", -1234.5f, 0, 0, 1}, false,
       "-1234.500   0.000    0.000    0.000 090000FF000101000100FFFFFFFF0000 CONNECTOR_LONG_NAME_ "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    ComponentList.clear();
    FeederList.clear();
    AddParts({c.part});
    // The option is set in every round so that one case's setting does not carry into the next.
    Form1->CheckBox18->SetChecked(c.extended);
    c.write(nullptr);
    EXPECT_THAT(MountRecords(), ElementsAre(c.record));
  }
}

// Header and board lines are 88 characters, feeder and mark lines 40, but
// for the end markers, the empty lines of 1.23 and its wider first
// bad-mark line.
TEST_F(YamahaViosTest, LineLengths) {
  AddReferenceBoard();
  for (const auto& [name, write] : kVersions) {
    SCOPED_TRACE(name);
    write(nullptr);
    const auto lines = Lines(Program());
    // "End_of_BD" divides the 88-character lines above it from the 40-character lines after it.
    const auto end_of_bd = std::find(lines.begin(), lines.end(), "End_of_BD");
    ASSERT_NE(end_of_bd, lines.end());
    for (auto line = lines.begin(); line != lines.end(); ++line) {
      if (line->rfind("End_of_", 0) == 0 && line->size() == 9) continue;
      if (line->empty() && std::string(name) == "vios123") continue;
      if (std::string(name) == "vios123" && line == lines.begin() + 9) {
        EXPECT_EQ(line->size(), 92u);
        continue;
      }
      EXPECT_EQ(line->size(), line < end_of_bd ? 88u : 40u) << *line;
    }
  }
}

TEST_F(YamahaViosTest, NamesAndPanel) {
  AddParts({{"R1", "1 0k", "SO 8", 0, 0, 0, 1}});
  const std::string long_name(100, 'N');
  Form1->ComboBox5->SetText(ScratchFile(long_name + ".PCB"));
  SetPanel("0", "4", "10", "10", "0", "0", "0", "0");
  WriteYamahaVIOS122(nullptr);
  std::string program = Program();
  // The PCB name comes from the input file name, so 100 N's are cut to 80.
  EXPECT_THAT(program, StartsWith("PCBNAME=" + long_name.substr(0, 80) + "\r\n"));
  // Feeder 1 is printed as number 0, and blanks are dropped from pattern and comment: "&F   0=SO8"
  // is 10 characters plus 30 blanks, and "10k" is 3 plus 37, each 40 wide.
  EXPECT_THAT(program, HasSubstr("&F   0=SO8" + std::string(30, ' ') + "\r\n10k" + std::string(37, ' ') + "\r\n"));
  // "&B.ORG" is 6 characters plus 82 blanks, making the 88-character board width.
  EXPECT_THAT(program, HasSubstr("&B.ORG" + std::string(82, ' ') + "\r\n&B.BRD"));

  Form1->CheckBox21->SetChecked(true);
  SetPanel("1", "1", "10", "10", "0", "7.5", "0", "0");
  WriteYamahaVIOS123(nullptr);
  program = Program();
  // With CheckBox21 set, the comment line shows the combined name "10k[SO8]", 8 characters plus 32
  // blanks.
  EXPECT_THAT(program, HasSubstr("\r\n10k[SO8]" + std::string(32, ' ') + "\r\n"));
  EXPECT_THAT(program, HasSubstr("\r\n   7.50      7.50     0.00     0.00 09000000000001000000FFFFFFFF0000 Circuit1  " +
                                 std::string(9, ' ') + "\r\n&B.BRD"));
}

// The feeder-file reader takes every line from "End_of_BD" to the end of
// the file: the "&F" records and the marks.
TEST_F(YamahaViosTest, ReadsBackThroughTheFeederTextReader) {
  AddHeadCycleBoard();
  const std::pair<Writer, size_t> versions[] = {{WriteYamahaVIOS122, 110}, {WriteYamahaVIOS123, 103}};
  for (const auto& [write, lines] : versions) {
    write(nullptr);
    ReadFeederText(Program());
    EXPECT_EQ(FeederTextComponents.size(), lines);
  }
}

TEST_F(YamahaViosTest, ProgramThatCannotBeOpened) {
  AddReferenceBoard();
  Form1->Edit2->SetText(ScratchFile("missing/program.txt"));
  WriteYamahaVIOS122(nullptr);
  // A program that cannot be opened leaves only the error line, with no progress line before it.
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], StartsWith("cannot open file " + ScratchFile("missing/program.txt")));
}

}  // namespace
