// Runs that used to lose or corrupt files without a word on screen: names
// left over from another board, designer texts taken for file names, two
// outputs in one file, a board named like its own trace, a cut-off board.
// After each, no earlier file has changed unless the run wrote it under the
// input's own name, and the log's last line tells what happened.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "app/form1.h"
#include "model/globals.h"
#include "platform/keys.h"
#include "production_session.h"

namespace {

const char kNoOutputs[] = "no outputs were written; the output files of earlier runs are unchanged";

class NoOutputLost : public ProductionSession {
 protected:
  // The bytes of the files the output fields name.
  static std::map<std::string, std::string> Outputs() {
    std::map<std::string, std::string> files;
    for (TEdit* field : {Form1->Edit2, Form1->Edit4, Form1->Edit5, Form1->Edit6})
      files[field->Text()] = ReadFile(field->Text());
    return files;
  }
  // The whole log, for failure messages.
  std::string Log() const {
    std::string text;
    for (const std::string& line : LogLines()) text += line + "\n";
    return text;
  }
  std::string LastLogLine() const { return LogLines().empty() ? "" : LogLines().back(); }
  bool Logged(const std::string& line) const {
    for (const std::string& l : LogLines())
      if (l == line) return true;
    return false;
  }
  static bool IsTimingLine(const std::string& line) {
    return line.rfind("File reading and Output file generation took: ", 0) == 0;
  }
  std::string CopyOf(const std::string& relative, const std::string& name) {
    const std::string path = ScratchFile(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file(TestDataPath(relative), path, std::filesystem::copy_options::overwrite_existing);
    return path;
  }
};

// Case 1: board B typed over board A keeps A's files and gets its own.
TEST_F(NoOutputLost, TypedSecondBoardGetsItsOwnOutputNames) {
  PickMachine("NeoDen", "NeoDen TM220 *.CSV");
  BrowseToCopyOf("kicad/LNA915.kicad_pcb");
  Form1->BitBtn1->Click();
  ASSERT_TRUE(IsTimingLine(LastLogLine()));
  const auto after_a = Snapshot();

  const std::string b = CopyOf("gui/three_parts.PCB", "three_parts.PCB");
  Form1->ComboBox5->UserEdit(b);
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1->Click();

  EXPECT_TRUE(IsTimingLine(LastLogLine())) << LastLogLine();
  for (const auto& [path, bytes] : after_a) EXPECT_EQ(ReadFile(path), bytes) << path;
  for (const char* extension : {".PIK", ".BOM", ".CSV"}) {
    const std::string output = ScratchFile(std::string("three_parts") + extension);
    EXPECT_NE(ReadFile(output).find("10.00k"), std::string::npos) << output << "\n" << Log();
  }
  EXPECT_EQ(Form1->Edit5->Text(), ScratchFile("three_parts.BOM"));
}

// Case 2: a fresh start, a typed path and Enter: the outputs go beside the
// board, not into files named after the fields' designer texts.
TEST_F(NoOutputLost, FreshStartNamesOutputsFromTheTypedBoard) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::create_directories(Scratch() / "cwd");
  std::filesystem::current_path(Scratch() / "cwd");
  const std::string board = CopyOf("gui/three_parts.PCB", "boards/three_parts.PCB");
  Form1->ComboBox5->UserEdit(board);
  Form1->OnKeyDown(VK_RETURN);
  Form1->BitBtn1->Click();
  const bool cwd_empty = std::filesystem::is_empty(Scratch() / "cwd");
  std::filesystem::current_path(before);

  EXPECT_TRUE(cwd_empty);
  EXPECT_TRUE(IsTimingLine(LastLogLine())) << LastLogLine();
  for (const char* extension : {".PIK", ".BOM", ".CSV"}) {
    const std::string output = ScratchFile(std::string("boards/three_parts") + extension);
    EXPECT_NE(ReadFile(output).find("10.00k"), std::string::npos) << output << "\n" << Log();
  }
}

// Case 3: two fields naming one file stop the run before anything is
// opened; the line names both fields.
TEST_F(NoOutputLost, TwoOutputsNamingOneFileStopTheRun) {
  struct Case {
    const char* model;
    TEdit* field;
    TEdit* same_as;
    std::string line;  // the fields' captions, as the log names them
  } cases[] = {
      {"NeoDen TM220 *.CSV", Form1->Edit5, Form1->Edit4, "\"Protel Extended *.PIK\" and \"Text *.BOM\""},
      {"Excel PCB CSV *.CSV", Form1->Edit2, Form1->Edit5, "\"Excel PCB CSV *.CSV\" and \"Text *.BOM\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    PickMachine(c.model[0] == 'N' ? "NeoDen" : "Test", c.model);
    BrowseToCopyOf("kicad/LNA915.kicad_pcb");
    Form1->BitBtn1->Click();
    ASSERT_TRUE(IsTimingLine(LastLogLine()));
    const auto before = Snapshot();

    c.field->UserEdit(c.same_as->Text());
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    EXPECT_EQ(LastLogLine(), kNoOutputs);
    EXPECT_TRUE(Logged(c.line + " name the same file " + c.same_as->Text() + "; nothing was written"));
    EXPECT_EQ(Snapshot(), before);
  }
}

// Case 4: a KiCad board saved as ".TST" is read, and neither the reader's
// trace nor the component dump replaces it.
TEST_F(NoOutputLost, KicadBoardNamedLikeItsTraceStaysIntact) {
  PickMachine("NeoDen", "NeoDen TM220 *.CSV");
  const std::string board = BrowseToCopyOf("kicad/LNA915.kicad_pcb");
  const std::string named_tst = ScratchFile("LNA915.TST");
  std::filesystem::rename(board, named_tst);
  Form1->ComboBox5->UserEdit(named_tst);
  Form1->BitBtn1->Click();

  EXPECT_EQ(ReadFile(named_tst), ReadFile(TestDataPath("kicad/LNA915.kicad_pcb")));
  EXPECT_EQ(ComponentList.size(), 25u);
  EXPECT_TRUE(IsTimingLine(LastLogLine())) << LastLogLine();
  EXPECT_NE(ReadFile(ScratchFile("LNA915.BOM")).find("SWITCH"), std::string::npos);
}

// Case 5: a board cut off in the middle is a failed read: the good outputs
// of the earlier run stay, the grids are emptied, and the log says so.
TEST_F(NoOutputLost, CutOffBoardLeavesEarlierOutputsAndEmptiesTheGrids) {
  PickMachine("NeoDen", "NeoDen TM220 *.CSV");
  const std::string board = BrowseToCopyOf("kicad/fomu-pvt.kicad_pcb");
  Form1->BitBtn1->Click();
  ASSERT_TRUE(IsTimingLine(LastLogLine()));
  ASSERT_GT(Form1->StringGrid1->RowCount(), 2);
  const std::string full = ReadFile(board);
  WriteFile(board, full.substr(0, 200000));
  const auto before = Snapshot();
  ASSERT_NE(before.at(Form1->Edit5->Text()), "");

  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1->Click();

  bool ends_early = false;
  for (const std::string& line : LogLines()) ends_early |= line.rfind("the file ends early at line ", 0) == 0;
  EXPECT_TRUE(ends_early);
  EXPECT_EQ(LastLogLine(), kNoOutputs);
  EXPECT_FALSE(Logged("Success"));
  // The outputs and the reader's trace of the earlier run, and nothing more.
  EXPECT_EQ(Snapshot(), before);
  for (TStringGrid* grid : {Form1->StringGrid1, Form1->StringGrid6, Form1->StringGrid4}) {
    EXPECT_EQ(grid->RowCount(), 2) << grid->Name();
    EXPECT_EQ(grid->Cell(0, 1), "") << grid->Name();
  }
}

// Case 6: a board given the earlier board's output names stops while its
// outputs are being written: every file of the earlier run is as it was,
// with nothing beside it, at whichever file the run stopped.
TEST_F(NoOutputLost, RunStoppedWhileWritingLeavesEveryEarlierFile) {
  const struct Case {
    const char* while_writing;
    const char* line;  // the line whose logging throws
  } cases[] = {
      {"the CSV bills, the text bills written", "generating CSV file..."},
      {"the program, both bills written", "%, No.of component(1-65534)"},
      {"the PIK list, the program written", "generating PIK file..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.while_writing);
    PickMachine("NeoDen", "NeoDen TM220 *.CSV");
    Form1->CheckBox5->SetChecked(true);
    BrowseToCopyOf("kicad/LNA915.kicad_pcb");
    Form1->BitBtn1->Click();
    ASSERT_TRUE(IsTimingLine(LastLogLine()));
    Form1->CheckBox5->SetChecked(false);  // the next board keeps these names
    Form1->ComboBox5->UserEdit(CopyOf("gui/three_parts.PCB", "three_parts.PCB"));
    const auto before = Snapshot();

    Form1->Memo1->Lines.Clear();
    bool thrown = false;
    Form1->Memo1->Lines.SetChangeHook([&] {
      const auto& lines = Form1->Memo1->Lines.Items();
      if (thrown || lines.empty() || lines.back().rfind(c.line, 0) != 0) return;
      thrown = true;
      throw std::runtime_error("stopped by the test");
    });
    Form1->BitBtn1->Click();
    Form1->Memo1->Lines.SetChangeHook({});

    ASSERT_TRUE(thrown) << Log();
    const std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Processing stopped: stopped by the test");
    EXPECT_EQ(log.back(), kNoOutputs);
    EXPECT_EQ(Snapshot(), before);
    // Half a board never reaches "Save Feeders" or the viewer.
    EXPECT_TRUE(ComponentList.empty());
  }
}

}  // namespace
