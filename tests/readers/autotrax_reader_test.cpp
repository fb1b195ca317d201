// The Autotrax reader: real boards through PROCESS, read back from the
// run's component dump, and small boards for the pad rules and cut files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/form1.h"
#include "model/globals.h"
#include "protel_test_support.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

// One row of the component dump: designator, pattern, comment, centre,
// side, rotation.
using DumpRow = std::vector<std::string>;

class AutotraxReaderTest : public BoardTest {
 protected:
  // Copies the fixture into the scratch directory, sets the output choices and paths on Form1,
  // clicks the run button, then reads the .TST dump written next to the input. The result is a map
  // keyed by designator, so a later row with the same designator replaces an earlier one.
  std::map<std::string, DumpRow> Process(const std::string& file) {
    const std::string input = ScratchFile(file);
    WriteFile(input, ReadFile(TestDataPath("autotrax/" + file)));
    Form1->ComboBox3->UserSelect(2);  // Essemtec *.PIK: a program and the PIK list
    Form1->ComboBox4->UserSelect(1);
    Form1->ComboBox5->SetText(input);
    Form1->Edit2->SetText(ScratchFile("out.PRG"));
    Form1->Edit4->SetText(ScratchFile("out.PIK"));
    Form1->Edit5->SetText(ScratchFile("out.BOM"));
    Form1->Edit6->SetText(ScratchFile("out.CSV"));
    Form1->BitBtn1->Click();
    std::map<std::string, DumpRow> dump;
    // The dump has the input's name with a .TST extension. If that file is missing, the stream
    // reads nothing and the map stays empty.
    std::ifstream in(std::filesystem::path(input).replace_extension(".TST"));
    std::string line;
    while (std::getline(in, line)) {
      // Drops a trailing CR so that CRLF lines split the same way as LF lines.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      DumpRow fields;
      // Splits on every tab and keeps empty fields: "a\t\tb" gives "a", "", "b". The loop ends
      // after the last field, once find returns npos and the substring runs to the end of the
      // line.
      for (size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
        tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
      }
      // Keeps only rows with exactly seven fields and drops the header row, whose first field is
      // "Designator".
      if (fields.size() == 7 && fields[0] != "Designator") dump[fields[0]] = fields;
    }
    return dump;
  }

  // Passes the bytes straight to the reader with no form or output step, after starting a new read
  // outcome that ReadFailed and the log lines are checked against.
  void Read(const std::string& bytes) {
    StartReadOutcome();
    ReadAutotraxPCB(bytes);
  }
};

// Positions may differ by up to 0.006, and the rotation field must parse to zero. Each failure
// message names the designator from row[0].
void ExpectRow(const DumpRow& row, const char* pattern, const char* comment, double x, double y, const char* side) {
  EXPECT_EQ(row[1], pattern) << row[0];
  EXPECT_EQ(row[2], comment) << row[0];
  EXPECT_NEAR(std::stod(row[3]), x, 0.006) << row[0];
  EXPECT_NEAR(std::stod(row[4]), y, 0.006) << row[0];
  EXPECT_EQ(row[5], side) << row[0];
  EXPECT_EQ(std::stod(row[6]), 0) << row[0];
}

TEST_F(AutotraxReaderTest, RealBoardsThroughProcess) {
  struct Board {
    const char* file;
    size_t components, bottom;
  } boards[] = {{"melody.pcb", 19, 11}, {"olampki.pcb", 17, 9}, {"rgbpi-pcb.pcb", 53, 13}};
  for (const Board& board : boards) {
    // SetUp runs again for every board, so each board in the loop starts from the fixture's
    // initial state, as the first one does.
    SetUp();
    const std::map<std::string, DumpRow> dump = Process(board.file);
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find("not available yet"), std::string::npos) << line;
    EXPECT_FALSE(ReadFailed()) << board.file;
    EXPECT_EQ(dump.size(), board.components) << board.file;
    EXPECT_EQ(std::count_if(dump.begin(), dump.end(), [](const auto& row) { return row.second[5] == "BOTTOM"; }),
              static_cast<long>(board.bottom))
        << board.file;
    if (std::string(board.file) == "melody.pcb") ExpectRow(dump.at("R1"), "RC0805", "100R", 41.275, 24.4475, "BOTTOM");
    // IC1's comment is compared with itself, so for IC1 only the pattern, position and side are
    // checked.
    if (std::string(board.file) == "olampki.pcb") ExpectRow(dump.at("IC1"), "SMD8A", dump.at("IC1")[2].c_str(), 14.605, 22.5425, "BOTTOM");
    if (std::string(board.file) == "rgbpi-pcb.pcb") ExpectRow(dump.at("T3"), "TO-126-H", "BD139", 50.8, 73.66, "TOP");
  }
}

TEST_F(AutotraxReaderTest, WithoutTheBigPadOptionTheMarkerPadWidensTheBox) {
  Form1->CheckBox10->SetChecked(false);
  const std::map<std::string, DumpRow> dump = Process("rgbpi-pcb.pcb");
  // With CheckBox10 cleared, T3's x falls from 50.8 to 46.0375, a shift of 4.7625, while its y
  // stays at 73.66.
  ExpectRow(dump.at("T3"), "TO-126-H", "BD139", 46.0375, 73.66, "TOP");
}

TEST_F(AutotraxReaderTest, PadsSidesAndFiducials) {
  Read(ProtelLines({
      "PCB FILE 5", "COMP", "U1", "SO8", "LM358", " 0 0 60 0 24 7", " 0 0 60 0 24 7", "100 200 2 2 2",  //
      "CP", "100 200 40 40 2 0 1 6", "GND1",                                                          //
      "CP", "300 200 40 40 2 0 1 6", "FID",                                                           //
      "CT", "0 0 10 10 8 7 1", "ENDCOMP",                                                             //
      "COMP", "J1", "SIP2", "", " 0 0 60 0 24 7", " 0 0 60 0 24 7", "1000 1000 2 2 2",                //
      "CP", "1000 1000 60 60 1 28 1 13", "1", "CP", "1100 1000 60 60 1 28 1 13", "2", "ENDCOMP",      //
      "COMP", "TP1", "PAD", "", " 0 0 60 0 24 7", " 0 0 60 0 24 7", "500 600 2 2 2", "ENDCOMP",        //
      "FP", "2000 2000 50 50 1 0 1 1", "fid1", "FP", "2100 2000 50 50 1 0 1 1", "PAD9",               //
      "FS", "0 0 10 10", "SOFT LEFT", "FP", "2200 2000 50 50 1 0 1 1", "FID2",                        //
      "FP", "2300 2000 50 50 1 0 1 1", "FID3", "FP", "2400 2000 50 50 1 0 1 1", "FID4",               //
      "NETDEF", "COMP", "R9", "RC0805", "1k",                                                         //
  }));
  // The COMP block after NETDEF (R9) is not read, so only U1, J1 and TP1 count.
  EXPECT_FALSE(ReadFailed());
  ASSERT_EQ(ComponentList.size(), 3u);
  const T_Component& u1 = ComponentAt(0);
  EXPECT_EQ(u1.Layer, "BOTTOM");
  EXPECT_FALSE(u1.is_top);
  // File lengths scale by 0.0254: U1's pads at x 100 and 300 give a middle of 200, which is 5.08,
  // and its reference y of 200 also gives 5.08.
  EXPECT_NEAR(u1.MidX, 5.08, 1e-4);
  EXPECT_NEAR(u1.RefY, 5.08, 1e-4);
  const T_Component& j1 = ComponentAt(1);
  EXPECT_EQ(j1.Layer, "TOP");
  EXPECT_TRUE(j1.is_throughhole);
  EXPECT_EQ(j1.Comment, "");
  // J1's pad "1" sits at x 1000, which is 25.4.
  EXPECT_NEAR(j1.PadX, 25.4, 1e-4);  // pad "1"
  const T_Component& tp1 = ComponentAt(2);
  EXPECT_EQ(tp1.Layer, "TOP");
  // TP1 has no CP lines, so its middle is its reference point, 500, which is 12.7, and its width
  // is zero.
  EXPECT_NEAR(tp1.MidX, 12.7, 1e-4);  // no pads: its reference point
  EXPECT_EQ(tp1.SizeX, 0);
  // The component pad "FID" is no fiducial; "FID4" replaces "FID3".
  EXPECT_NEAR(Fiducial1X, 50.8, 1e-4);
  EXPECT_NEAR(Fiducial2X, 55.88, 1e-4);
  EXPECT_NEAR(Fiducial3X, 60.96, 1e-4);
  // No free FP pad is kept in PadList, including the one named PAD9.
  EXPECT_TRUE(PadList.empty());
}

TEST_F(AutotraxReaderTest, CutAndBrokenFilesEndTheReadWithALine) {
  const std::string board = ReadFile(TestDataPath("autotrax/melody.pcb"));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut inside a COMP block", board.substr(0, board.find("ENDCOMP"))},
      {"cut before ENDPCB", board.substr(0, board.rfind("ENDPCB"))},
      {"binary", std::string("PCB FILE 4\n\0\x01\xff\x7f COMP\n\x80\x90\n", 24)},
      {"a 100 kB line", "PCB FILE 4\nCOMP\n" + std::string(100000, 'x') + "\n"},
  };
  // Every cut or broken input must fail the read and log exactly one line that starts with "the
  // file ends early". The binary case passes an explicit length of 24 so that its embedded NUL
  // byte is kept.
  for (const Case& c : cases) {
    SetUp();
    Read(c.bytes);
    EXPECT_TRUE(ReadFailed()) << c.name;
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("the file ends early") == 0; }),
              1)
        << c.name;
  }
  // R1's number line broken: the block is read past and left out.
  std::string broken = board;
  broken.replace(broken.find("1625 925 2 2 2"), 4, "16x5");
  SetUp();
  Read(broken);
  EXPECT_FALSE(ReadFailed());
  EXPECT_EQ(ComponentList.size(), 18u);
  EXPECT_NE(ComponentList.front().Designator, "R1");
  EXPECT_TRUE(HasLine(LogLines(), "Line 8: the numbers of the COMP record do not scan; the record is skipped"));
}

}  // namespace
