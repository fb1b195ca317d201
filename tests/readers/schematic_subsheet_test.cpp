// Sub-sheets that are not plain files: a pipe once held PROCESS for ever
// (the binary-sheet probe opened it and waited for a writer) and a sheet
// symbol naming /dev/zero grew memory without bound (the probe read a first
// line that never ends). Each schematic reader's PROCESS now finishes, with
// one line naming each such sheet.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/scan_schad/schematic_subsheet.h"
#include "test_support.h"

namespace {

class OddSubSheetTest : public BoardTest {
 protected:
  // A pipe, a folder and the system's endless device, by the names a sheet
  // gives them: the device through enough "../" to reach the root from the
  // scratch folder.
  void MakeOddSheets(const std::string& extension) {
    ASSERT_EQ(mkfifo(ScratchFile("pipe" + extension).c_str(), 0600), 0);
    std::filesystem::create_directory(ScratchFile("folder" + extension));
    device_name_.clear();
    for (const auto& part : Scratch().relative_path()) {
      (void)part;
      device_name_ += "../";
    }
    device_name_ += "dev/zero";
  }
  std::vector<std::string> OddNames(const std::string& extension) const {
    return {"pipe" + extension, "folder" + extension, device_name_};
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::string device_name_;
};

TEST_F(OddSubSheetTest, ProbeOpensOnlyPlainFiles) {
  MakeOddSheets(".sch");
  for (const std::string& name : OddNames(".sch")) {
    SCOPED_TRACE(name);
    const std::string path = ScratchFile(name);
    EXPECT_FALSE(SubSheetIsBinary(path, 0));
    EXPECT_FALSE(SubSheetIsBinary(path, 256));
  }
  // A plain file's first line is still looked at, up to its bound.
  WriteFile(ScratchFile("binary.sch"), "Protel for Windows - Schematic Capture Binary File Version 1.2\n\x01");
  WriteFile(ScratchFile("later.sch"), "first line\nSchematic Capture Binary File\n");
  WriteFile(ScratchFile("long.sch"), std::string(8192, ' ') + "Schematic Capture Binary File\n");
  EXPECT_TRUE(SubSheetIsBinary(ScratchFile("binary.sch"), 0));
  EXPECT_FALSE(SubSheetIsBinary(ScratchFile("later.sch"), 0));
  EXPECT_TRUE(SubSheetIsBinary(ScratchFile("later.sch"), 256));
  EXPECT_FALSE(SubSheetIsBinary(ScratchFile("long.sch"), 0));
}

TEST_F(OddSubSheetTest, ProcessFinishesNamingEachOddSheet) {
  const std::string altium_header = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\r\n";
  const std::string protel_header = "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0\n";
  const struct {
    const char* reader;
    const char* top;
    const char* extension;
    std::string head;
    std::string (*sub_sheet)(const std::string& name);
    std::string tail;
  } cases[] = {
      {"Altium", "top.SchDoc", ".SchDoc",
       altium_header + "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=R1\r\n|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=1k\r\n",
       [](const std::string& name) { return "|RECORD=33|TEXT=" + name + "\r\n"; }, ""},
      {"Protel", "top.sch", ".sch",
       protel_header + "Sheet\n Part 420 340 0 0 1 0 0 'RES2' 'AXIAL0.4'\n  Designator 430 350 0 0 0 0 0 'R1'\n" +
           "  PartType 430 330 0 0 0 0 0 '1k'\n",
       [](const std::string& name) { return " SheetSymbol 1\n  SheetFileName 0 '" + name + "'\n"; }, "EndSheet\n"},
      {"EESchema", "top.sch", ".sch",
       "EESchema Schematic File Version 2\nEELAYER 25 0\nEELAYER END\n$Descr A4 11693 8268\n$EndDescr\n"
       "$Comp\nL R R1\nU 1 1 5B000001\nP 1000 1000\nF 0 \"R1\" H 1000 1000 50 0000 C CNN\n"
       "F 1 \"1k\" V 1000 1000 50 0000 C CNN\nF 2 \"R_0402\" V 1000 1000 50 0001 C CNN\n$EndComp\n",
       [](const std::string& name) { return "$Sheet\nS 100 100 500 500\nF0 \"sub\" 60\nF1 \"" + name + "\" 60\n$EndSheet\n"; },
       "$EndSCHEMATC\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reader);
    std::filesystem::remove_all(Scratch());
    std::filesystem::create_directories(Scratch());
    MakeOddSheets(c.extension);
    std::string top = c.head;
    for (const std::string& name : OddNames(c.extension)) top += c.sub_sheet(name);
    WriteFile(ScratchFile(c.top), top + c.tail);
    Form1->CheckBox4->SetChecked(true);
    ProcessFile(ScratchFile(c.top));
    EXPECT_TRUE(Logged("Reading SubSheets"));
    EXPECT_TRUE(Logged("cannot open file " + ScratchFile("pipe" + std::string(c.extension)) + " (not a plain file)"));
    EXPECT_TRUE(Logged("cannot open file " + ScratchFile("folder" + std::string(c.extension)) + " (it is a folder)"));
    EXPECT_TRUE(Logged("cannot open file " + ScratchFile(device_name_) + " (not a plain file)"));
    ASSERT_FALSE(ComponentList.empty());
    EXPECT_EQ(ComponentList.front().Designator, "R1");
    EXPECT_FALSE(ReadFile(ScratchFile("out.BOM")).empty());
  }
}

}  // namespace
