// Protel schematics cut short. A sheet's end mark is the EndSheet line
// that closes its sheet section: a sheet cut anywhere before it fails the
// run, as the top sheet or as a sub-sheet, and the sheet that has it reads
// as it always did, with or without its last line end, in either line-end
// form.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "cut_inputs.h"
#include "model/globals.h"
#include "readers/read_outcome.h"

namespace {

const char kNoOutputs[] = "no outputs were written; the output files of earlier runs are unchanged";
const char kSuccess[] = "File reading and Output file generation took";
const char kUntick[] = "the run stops; to read the top sheet alone, untick \"Read Schematic subsheets\"";
const char kEndsEarly[] = "the file ends early at line ";

// The sheet as saved (LF) and with every LF a CR.
std::vector<std::pair<const char*, std::string>> LineEndForms(const std::string& lf) {
  std::string cr = lf;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  return {{"LF", lf}, {"CR only", cr}};
}

// Where the sheet's own EndSheet line stops, without its line end: every
// shorter cut is cut, every longer one the whole sheet.
size_t EndOfEndSheetLine(const std::string& sheet) {
  const size_t at = sheet.rfind("EndSheet");
  EXPECT_NE(at, std::string::npos);
  return at + std::string("EndSheet").size();
}

std::string Ending(const std::string& bytes) {
  const size_t line = bytes.find_last_of("\r\n", bytes.empty() ? 0 : bytes.size() - 2);
  return bytes.substr(line == std::string::npos ? 0 : line + 1);
}

class ProtelSheetCutTest : public CutInputTest {
 protected:
  bool Logged(const std::string& line) const {
    const std::vector<std::string> log = LogLines();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  bool Succeeded() const { return LogLines().back().find(kSuccess) != std::string::npos; }
  void ExpectNothingWritten() {
    EXPECT_EQ(LogLines().back(), kNoOutputs);
    for (const std::string& output : OutputPaths()) EXPECT_FALSE(std::filesystem::exists(output)) << output;
  }
};

// The top sheet alone, cut after every byte.
TEST_F(ProtelSheetCutTest, TopSheetCutBeforeItsEndSheetLineFails) {
  Form1->CheckBox4->SetChecked(false);
  const std::string sheet = ReadFile(TestDataPath("schematics/three_parts.sch"));
  for (const auto& [form, whole] : LineEndForms(sheet)) {
    SCOPED_TRACE(form);
    Process(whole, "top.sch");
    ASSERT_TRUE(Succeeded());
    const std::vector<std::string> parts = PlacedComponents();
    ASSERT_EQ(parts.size(), 3u);
    const std::string bom = ReadFile(ScratchFile("out.BOM"));
    const size_t end = EndOfEndSheetLine(whole);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      const std::string bytes = whole.substr(0, cut);
      SCOPED_TRACE("cut after byte " + std::to_string(cut) + ", ending \"" + Ending(bytes) + "\"");
      Process(bytes, "top.sch");
      if (cut >= end) {
        ASSERT_TRUE(Succeeded());
        EXPECT_EQ(PlacedComponents(), parts);
        EXPECT_EQ(ReadFile(ScratchFile("out.BOM")), bom);
      } else if (Logged("scanning Protel98 Schematic file...")) {
        ExpectFailedAsCut(bytes);
      } else {
        ExpectNothingWritten();  // too little of line 1 to be a Protel sheet
      }
    }
  }
}

// The same sheet as a sub-sheet, itself naming a sub-sheet of its own: each
// cut fails the run, naming the cut sheet.
TEST_F(ProtelSheetCutTest, SubSheetCutBeforeItsEndSheetLineFailsTheRun) {
  Form1->CheckBox4->SetChecked(true);
  const std::string header = "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0\n";
  const std::string top = header + "Sheet\n SheetSymbol 1\n  SheetFileName 0 'sub.sch'\n EndSheetSymbol\n" +
                          " Part 1 2 3 4 5 6 7 'RES2' 'AXIAL0.4'\n  Designator 0 0 0 0 0 0 0 'T1'\n" +
                          "  PartType 0 0 0 0 0 0 0 '1k'\nEndSheet\n";
  WriteFile(ScratchFile("power.sch"), header + "Sheet\n Part 1 2 3 4 5 6 7 'REG' 'TO220'\n" +
                                          "  Designator 0 0 0 0 0 0 0 'P1'\n  PartType 0 0 0 0 0 0 0 '7805'\nEndSheet\n");
  const std::string sub = ScratchFile("sub.sch");
  const std::string sheet = ReadFile(TestDataPath("schematics/three_parts.sch"));
  for (const auto& [form, whole] : LineEndForms(sheet)) {
    SCOPED_TRACE(form);
    WriteFile(sub, whole);
    Process(top, "top.sch");
    ASSERT_TRUE(Succeeded());
    const std::vector<std::string> parts = PlacedComponents();
    ASSERT_EQ(parts.size(), 5u);
    const size_t end = EndOfEndSheetLine(whole);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      const std::string bytes = whole.substr(0, cut);
      SCOPED_TRACE("cut after byte " + std::to_string(cut) + ", ending \"" + Ending(bytes) + "\"");
      WriteFile(sub, bytes);
      Process(top, "top.sch");
      if (cut >= end) {
        ASSERT_TRUE(Succeeded());
        EXPECT_EQ(PlacedComponents(), parts);
        continue;
      }
      const std::vector<std::string> log = LogLines();
      ASSERT_GE(log.size(), 3u);
      if (bytes.find("Protel for Windows") != std::string::npos) {
        EXPECT_TRUE(Logged(kEndsEarly + std::to_string(LastLineNumber(bytes))));
        EXPECT_EQ(log[log.size() - 3], "the sub-sheet " + sub + " is cut");
      } else {
        EXPECT_EQ(log[log.size() - 3], "the sub-sheet " + sub + " is not a sheet of the top sheet's format (Protel 98 schematic)");
      }
      EXPECT_EQ(log[log.size() - 2], kUntick);
      ExpectNothingWritten();
    }
  }
}

}  // namespace
