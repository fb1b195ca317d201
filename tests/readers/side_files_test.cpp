// Every reader's side files (trace ".TST", second trace ".TDT", pad list
// ".PAD", package listing ".PIG") go through the side-file guard: an input
// named like any of them is read and never written over. A new reader adds
// its row to kReaders.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "protel_test_support.h"
#include "test_support.h"

namespace {

struct ReaderUnderTest {
  const char* name;
  const char* fixture;  // under tests/data
  void (*read)(std::string_view bytes);
  bool finish_board_read;  // the run's post-read step follows this reader
};

const ReaderUnderTest kReaders[] = {
    {"Protel", "process/process_demo.PCB", ReadProtelPCB, true},
    {"KiCad", "kicad/LNA915.kicad_pcb", ReadKicadPCB, false},
    {"KiCad legacy", "kicad/legacy/hand_board.brd", ReadKicadBRD, false},
    {"EESchema", "kicad/legacy/hand_top.sch", ReadKicadSchematic, false},
    {"Eagle XML", "eagle/Adafruit_AHT20.brd", ReadEagleXML, false},
    {"Eagle binary", "eagle/binary/Adafruit_BMP085.brd", ReadEagleBRD, false},
    {"GenCAD", "gencad/toorcamp2018badge.cad", ReadGenCAD, false},
    {"P-CAD", "pcad/demo_board.PCB", ReadPcadPCB, false},
    {"PCB CSV", "placement/tomu-pnp.csv", ReadPCBCSV, false},
    {"Protel PIK", "placement/Pick_Place_for_LimeSDR_SAW_1v0.PIK", ReadProtelPIK, false},
    {"Essemtec BRD", "placement/two_parts.brd", ReadEssemtecBRD, false},
    {"OrCAD MIN", "orcad/six_parts.MIN", ReadOrcadMIN, false},
    {"CADSTAR archive", "cadstar/board.CPA", ReadCadstarArchive, false},
    {"CADIF", "cadstar/board.PAF", ReadCadstarPAF, false},
    {"Protel 2.x", "protel2/board.PCB", ReadProtel2PCB, true},
    {"Autotrax", "autotrax/melody.pcb", ReadAutotraxPCB, false},
    {"Tango", "tango/two_sides.PCB", ReadTangoPCB, false},
    {"PADS", "pads/outline_mils.asc", ReadPadsASCII, false},
    {"Altium schematic", "schematics/ASCII_13_USB3_0_power.SchDoc", ReadAltiumSchematic, false},
    {"Protel schematic", "schematics/three_parts.sch", ReadProtelSchematic, false},
};

const char* const kSideExtensions[] = {".TST", ".TDT", ".PAD", ".PIG"};

using SideFileTest = BoardTest;

TEST_F(SideFileTest, NoReaderWritesOverAnInputNamedLikeItsSideFile) {
  for (const ReaderUnderTest& reader : kReaders) {
    const std::string bytes = ReadFile(TestDataPath(reader.fixture));
    ASSERT_FALSE(bytes.empty()) << reader.fixture;
    for (const char* extension : kSideExtensions) {
      SCOPED_TRACE(std::string(reader.name) + " as board" + extension);
      const std::string input = ScratchFile(std::string("board") + extension);
      WriteFile(input, bytes);
      Form1->ComboBox5->SetText(input);
      Form1->Edit2->SetText(ScratchFile("program.PRG"));
      StartReadOutcome();
      reader.read(bytes);
      if (reader.finish_board_read) FinishBoardRead();
      EXPECT_EQ(ReadFile(input), bytes);
      // The board, or its outline for a format whose placements are not read.
      EXPECT_FALSE(ComponentList.empty() && CornerList.empty());
      EXPECT_FALSE(ReadFailed());
      std::filesystem::remove(input);
    }
  }
}

// The KiCad legacy and EESchema reads, like the other line readers, leave
// an empty ".TDT" beside their input, emptying one an earlier read left.
// An EESchema design leaves it through the run, once every sheet is read,
// in either file version.
TEST_F(SideFileTest, KicadLegacyAndEeschemaLeaveAnEmptyTdt) {
  for (const ReaderUnderTest& reader : kReaders) {
    const std::string name = reader.name;
    if (name != "KiCad legacy" && name != "EESchema") continue;
    const std::string fixture = ReadFile(TestDataPath(reader.fixture));
    const std::string header = "EESchema Schematic File Version 1";
    for (const char version : {'1', '2'}) {
      if (name != "EESchema" && version == '2') continue;
      SCOPED_TRACE(name + " version " + version);
      std::string bytes = fixture;
      if (name == "EESchema") {
        ASSERT_EQ(bytes.rfind(header, 0), 0u);
        bytes[header.size() - 1] = version;
      }
      const std::string input = ScratchFile("design" + std::filesystem::path(reader.fixture).extension().string());
      WriteFile(input, bytes);
      WriteFile(ScratchFile("design.TDT"), "left by an earlier read\n");
      Form1->ComboBox5->SetText(input);
      if (name == "EESchema") ProcessFile(input);
      else reader.read(bytes);
      EXPECT_FALSE(ComponentList.empty());
      ASSERT_TRUE(std::filesystem::exists(ScratchFile("design.TDT")));
      EXPECT_EQ(ReadFile(ScratchFile("design.TDT")), "");
      std::filesystem::remove(ScratchFile("design.TDT"));
    }
  }
}

// The KiCad trace: beside an ordinary board it is written; a board saved
// under the trace's name is read in full without one.
TEST_F(SideFileTest, KicadTraceNeverReplacesTheBoard) {
  const std::string bytes = ReadFile(TestDataPath("kicad/LNA915.kicad_pcb"));
  Form1->ComboBox5->SetText(ScratchFile("lna.kicad_pcb"));
  WriteFile(ScratchFile("lna.kicad_pcb"), bytes);
  ReadKicadPCB(bytes);
  EXPECT_NE(ReadFile(ScratchFile("lna.TST")).find("(kicad_pcb"), std::string::npos);
  const size_t components = ComponentList.size();
  ASSERT_GT(components, 0u);

  const std::string as_trace = ScratchFile("board.TST");
  WriteFile(as_trace, bytes);
  Form1->ComboBox5->SetText(as_trace);
  Form1->Memo1->Lines.Clear();
  ReadKicadPCB(bytes);
  EXPECT_EQ(ReadFile(as_trace), bytes);
  EXPECT_EQ(ComponentList.size(), components);
  EXPECT_TRUE(HasLine(LogLines(), "cannot open file " + as_trace + " (it is the input file); nothing was written"));
}

}  // namespace
