/*
 * Runs the five writers listed in kMembers through one fixture, by plain function pointers with a
 * null grid. The reference board must match per-writer golden POS, BRD and SET files and one
 * shared MNG file. AddCasesBoard builds a small board whose panel can be varied. Other tests cover
 * an empty panel, long texts, characters that would break a field, and side files made unopenable
 * by creating a folder at their path. The tests then check which files exist or were emptied, and
 * what the log says.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "machines/machine_test_support.h"
#include "machines/panasonic/panasonic_writers.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Writer = void (*)(TStringGrid*);

// The name serves both as the SCOPED_TRACE label and as the prefix of the member's golden file
// names.
struct Member {
  const char* name;
  Writer write;
};

const Member kMembers[] = {
    {"mv2f", WritePanasonicMV2F}, {"mmcg3", WritePanasonicMMCG3}, {"msh2", WritePanasonicMSH2},
    {"msr", WritePanasonicMSR},   {"mv2v", WritePanasonicMV2V},
};

class PanasonicPosTest : public MachineWriterTest {
 protected:
  // The board of the format's own cases: a float position that truncates,
  // a comment with a blank, a pattern with a blank, a part without a feeder.
  void AddCasesBoard(const std::string& boards_x, const std::string& boards_y) {
    // R9 has feeder 0 and gets no placement line in the MSH2 log below. C1's Y of 0.0009 truncates
    // to Y0.
    AddParts({
        {"R1", "10k", "0805", 12.7f, 25.4f, 90.5f, 1},
        {"C1", "100n 50V", "SOT-23 5L", -1.5f, 0.0009f, 270, 2},
        {"R9", "1k", "0603", 3, 3, 0, 0},
    });
    Fiducial1X = -1.5f;
    Fiducial1Y = 0;
    Fiducial2X = 98.5f;
    Fiducial2Y = 78.5f;
    // The board counts are passed as text, so EmptyPanel can give "none" for the Y count.
    SetPanel(boards_x, boards_y, "100", "80", "2", "10", "0.00", "0.00");
  }
};

// Every file of every member for the reference board, byte for byte.
TEST_F(PanasonicPosTest, ReferenceBoardFiles) {
  AddReferenceBoard();
  for (const Member& member : kMembers) {
    SCOPED_TRACE(member.name);
    // Every scratch file except the input board is removed, so a file left by the previous member
    // cannot satisfy the next member's checks.
    for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
      if (entry.path().filename() != "board.PCB") std::filesystem::remove(entry.path());
    member.write(nullptr);
    const std::string golden = std::string("panasonic/reference/") + member.name;
    EXPECT_EQ(Output("program.POS"), MachineGolden(golden + ".POS"));
    EXPECT_EQ(Output("board.BRD"), MachineGolden(golden + ".BRD"));
    // Every member must write the same MNG file.
    EXPECT_EQ(Output("board.MNG"), MachineGolden("panasonic/reference/board.MNG"));
    EXPECT_EQ(Output("setup.SET"), MachineGolden(golden + ".SET"));
  }
}

TEST_F(PanasonicPosTest, CasesBoardFiles) {
  AddCasesBoard("1", "1");
  WritePanasonicMV2F(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("panasonic/cases/mv2f_1x1.POS"));
  EXPECT_EQ(Output("board.BRD"), MachineGolden("panasonic/cases/mv2f.BRD"));
  EXPECT_EQ(Output("setup.SET"), MachineGolden("panasonic/cases/mv2f.SET"));
  // For MSR and MV2V only the POS file is compared again; their BRD and SET files are not
  // rechecked here.
  WritePanasonicMSR(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("panasonic/cases/msr_1x1.POS"));
  WritePanasonicMV2V(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("panasonic/cases/mv2v_1x1.POS"));
  // Going by the golden file name, these two fields turn the 1 by 1 panel into 3 by 2 for the next
  // MV2F run.
  Form1->Edit18->SetText("3");
  Form1->Edit20->SetText("2");
  WritePanasonicMV2F(nullptr);
  EXPECT_EQ(Output("program.POS"), MachineGolden("panasonic/cases/mv2f_3x2.POS"));
}

// The log: progress, each placement line, the SET progress, each set-up line.
TEST_F(PanasonicPosTest, LogFollowsTheFiles) {
  AddCasesBoard("1", "1");
  WritePanasonicMSH2(nullptr);
  EXPECT_THAT(LogLines(), ElementsAre("generating Panasonic MSH2 POS file...",
                                      "N4X12699Y25399W90Z1PN()C(R1      )M0T0/0;",
                                      "N5X-1500Y0W270Z2PN()C(C1      )M0T0/0;",
                                      "generating Panasonic MSH2 SET  files...",
                                      "Z1PC(0805            )PN(10k                 )SZ0VH0KM0PQ0;",
                                      "Z2PC(SOT-23 5L       )PN(100n50V             )SZ0VH0KM0PQ0;"));
  // The status bar keeps the POS progress text, not the later SET one.
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Panasonic MSH2 POS file...");
  EXPECT_EQ(PathName, "setup");
}

// No board in the panel: only the M100 and M200 lines, numbered 1 and 2.
TEST_F(PanasonicPosTest, EmptyPanel) {
  AddCasesBoard("3", "none");
  WritePanasonicMV2F(nullptr);
  const std::string pos = Output("program.POS");
  // BLOCK counts four lines: M100, M200 and the two placements. R9, having no feeder, is not
  // counted.
  EXPECT_THAT(pos, HasSubstr("BLOCK=00004\r\n"));
  EXPECT_THAT(pos, HasSubstr("%NCDATA\r\nN1X0Y0W0Z1PN()C()M100T0/0;\r\nN2X0Y0W0Z1PN()C()M200T0/7;\r\nN3X12699"));
}

TEST_F(PanasonicPosTest, NamesWithPartNameOptionAndLongTexts) {
  // Each text is longer than its field, so each of them is cut.
  AddParts({{"R123456789", "10 k ohm resistor, thin film", "0805-LONG-PATTERN-NAME", 1, 1, 0, 1}});
  Form1->CheckBox21->SetChecked(true);
  WritePanasonicMV2V(nullptr);
  // "10 k ohm resistor, thin film" loses its blanks and is cut to 20 characters,
  // "10kohmresistor,thinf". The designator is cut to 8 characters, "R1234567".
  EXPECT_THAT(Output("program.POS"), HasSubstr("PN(10kohmresistor,thinf)C(R1234567)"));
  // The pattern is cut to 16 characters, "0805-LONG-PATTER". With CheckBox21, this writer's PN
  // holds only the comment, with no pattern in brackets.
  EXPECT_THAT(Output("setup.SET"), HasSubstr("Z1PC(0805-LONG-PATTER)PN(10kohmresistor,thinf)SZ0VH0;"));
}

// A failing side file stops the run: the POS file opened before stays
// empty, and the line says so; the MSR, which writes its side files first,
// leaves none.
TEST_F(PanasonicPosTest, FailingBoardFile) {
  AddReferenceBoard();
  // A folder at the BRD path makes the first side file fail.
  std::filesystem::create_directory(ScratchFile("board.BRD"));
  WritePanasonicMV2F(nullptr);
  const std::string brd_line = "cannot open BRD file " + ScratchFile("board.BRD") + " (it is a folder)";
  EXPECT_THAT(LogLines(), ElementsAre("generating Panasonic MV2F POS file...",
                                      brd_line + "; emptied: " + ScratchFile("program.POS")));
  EXPECT_TRUE(Exists("program.POS"));
  EXPECT_EQ(Output("program.POS"), "");
  // Neither the MNG file nor the SET file is created, so MV2F stops at the BRD file.
  EXPECT_FALSE(Exists("board.MNG"));
  EXPECT_FALSE(Exists("setup.SET"));

  std::filesystem::remove(ScratchFile("program.POS"));
  Form1->Memo1->Lines.Clear();
  WritePanasonicMSR(nullptr);
  // MSR fails before opening the POS file, so its log line says nothing was written, and no POS
  // file is left.
  EXPECT_THAT(LogLines(), ElementsAre(brd_line + "; nothing was written"));
  EXPECT_FALSE(Exists("program.POS"));
}

TEST_F(PanasonicPosTest, FailingManifestAndSetupFile) {
  AddReferenceBoard();
  std::filesystem::create_directory(ScratchFile("board.MNG"));
  WritePanasonicMMCG3(nullptr);
  EXPECT_EQ(LogLines().back(),
            "cannot open MNG file " + ScratchFile("board.MNG") + " (it is a folder); written: " + ScratchFile("board.BRD") +
                "; emptied: " + ScratchFile("program.POS"));
  EXPECT_EQ(Output("program.POS"), "");
  std::filesystem::remove(ScratchFile("board.MNG"));

  Form1->Edit3->SetText(ScratchFile("missing/setup.SET"));
  Form1->Memo1->Lines.Clear();
  WritePanasonicMSH2(nullptr);
  // A SET failure lists the POS, BRD and MNG files as written. The POS file is not emptied, and it
  // still matches the MSH2 golden.
  EXPECT_EQ(LogLines().back(), "cannot open MSH2 SET file " + ScratchFile("missing/setup.SET") +
                                   " (no such folder); written: " + ProgramPath() + ", " + ScratchFile("board.BRD") +
                                   ", " + ScratchFile("board.MNG"));
  EXPECT_EQ(Output("program.POS"), MachineGolden("panasonic/reference/msh2.POS"));
  Form1->Memo1->Lines.Clear();
  WritePanasonicMV2F(nullptr);
  // MV2F reports the same missing SET path with the plain "cannot open file" wording.
  EXPECT_THAT(LogLines().back(), testing::StartsWith("cannot open file " + ScratchFile("missing/setup.SET") + " ("));
}

// A bracket or a line break inside a field would end it early.
TEST_F(PanasonicPosTest, FieldBreakingCharacters) {
  AddParts({{"R(1)", "10k;1%", "0805\n", 1, 1, 0, 1}});
  WritePanasonicMV2V(nullptr);
  // The brackets, the ";" and the line break each become "_". The comment "10k_1%" is padded with
  // 14 blanks to 20 characters, and "R_1_" is padded to 8.
  EXPECT_THAT(Output("program.POS"), HasSubstr("PN(10k_1%" + std::string(14, ' ') + ")C(R_1_    )"));
  EXPECT_THAT(Output("setup.SET"), HasSubstr("Z1PC(0805_" + std::string(11, ' ') + ")PN(10k_1%"));
  const auto log = LogLines();
  // Three warnings are expected, one for each changed field: the designator, the comment and the
  // pattern.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.rfind("warning: part R(1)", 0) == 0; }),
            3);
}

}  // namespace
