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
#include "model/commit/faults.h"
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
  // A NeoDen run on one board, then a second board typed in that keeps the
  // first one's output names.
  void ProcessABoardThenTypeAnother() {
    PickMachine("NeoDen", "NeoDen TM220 *.CSV");
    Form1->CheckBox5->SetChecked(true);
    BrowseToCopyOf("kicad/LNA915.kicad_pcb");
    Form1->BitBtn1->Click();
    ASSERT_TRUE(IsTimingLine(LastLogLine()));
    Form1->CheckBox5->SetChecked(false);  // the next board keeps these names
    Form1->ComboBox5->UserEdit(CopyOf("gui/three_parts.PCB", "three_parts.PCB"));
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
    ASSERT_NO_FATAL_FAILURE(ProcessABoardThenTypeAnother());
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

// Case 7: a run that cannot write every output whole writes none: a write
// that fails (a full disk), a temporary that cannot be made, a file that
// cannot take its name at the commit, at each file of the run in turn.
// Every earlier file, hidden ones too, stays byte-identical, no temporary
// is left, the failed file is named with why, and the last line says that
// nothing was written; no line names files as written.
TEST_F(NoOutputLost, RunThatCannotWriteEveryOutputWritesNone) {
  ASSERT_NO_FATAL_FAILURE(ProcessABoardThenTypeAnother());
  const struct Case {
    const char* what;
    OutputStep step;
    int error;
    const char* line_start;
    const char* why;
  } cases[] = {
      {"a full disk", OutputStep::Write, ENOSPC, "cannot write file ", " (no space left on device)"},
      {"no temporary", OutputStep::Make, EDQUOT, "cannot open file", " (disk quota exceeded)"},
      {"a refused rename", OutputStep::Commit, EPERM, "cannot write file ", " (operation not permitted)"},
  };
  for (const Case& c : cases) {
    // The run after the last failure writes the second board.
    const auto before = Snapshot();
    int failed_runs = 0;
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(std::string(c.what) + " at file " + std::to_string(nth));
      Form1->Memo1->Lines.Clear();
      FailOutputStep(c.step, nth, c.error);
      Form1->BitBtn1->Click();
      if (OutputFaultArmed(c.step)) break;  // the run has fewer steps of this kind
      ++failed_runs;
      EXPECT_EQ(LastLogLine(), kNoOutputs) << Log();
      EXPECT_TRUE(Snapshot() == before) << Log();
      bool named = false;
      for (const std::string& line : LogLines()) {
        // In the writer's own words where it has them ("cannot open file: ").
        named |= line.rfind(c.line_start, 0) == 0 && line.find(c.why) != std::string::npos;
        EXPECT_EQ(line.find("; written: "), std::string::npos) << line;
        EXPECT_FALSE(IsTimingLine(line));
      }
      EXPECT_TRUE(named) << Log();
    }
    FailOutputStep(c.step, 0, 0);
    // The trace, the dump, the text and CSV bills, the program and the PIK list.
    EXPECT_GE(failed_runs, 4) << c.what;
  }
}

// Case 8: a commit that fails after earlier files took their new text, and
// whose putting back fails too, ends on the files that hold the new board.
TEST_F(NoOutputLost, CommitThatCannotPutBackNamesTheFilesHoldingTheNewBoard) {
  PickMachine("NeoDen", "NeoDen TM220 *.CSV");
  BrowseToCopyOf("kicad/LNA915.kicad_pcb");
  Form1->BitBtn1->Click();
  ASSERT_TRUE(IsTimingLine(LastLogLine()));
  // The earlier set differs from what the next PROCESS writes: a file that
  // holds the same text either way needs no putting back.
  for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
    if (entry.path().extension() != ".kicad_pcb") WriteFile(entry.path().string(), ReadFile(entry.path().string()) + "earlier\n");
  Form1->Memo1->Lines.Clear();
  FailOutputStep(OutputStep::Commit, 3, EIO);
  FailOutputStep(OutputStep::PutBack, 1, EIO);
  Form1->BitBtn1->Click();
  FailOutputStep(OutputStep::PutBack, 0, 0);
  const std::string last = LastLogLine();
  EXPECT_EQ(last.rfind("the earlier files could not all be put back; these files hold the new board: ", 0), 0u) << Log();
  EXPECT_EQ(std::count(last.begin(), last.end(), ','), 0) << last;  // the second file only: the first was put back
}

}  // namespace
