// The commands that write a board's outputs again write the board the lists
// hold, under that board's names, all of its outputs or none: not under the
// names of another file chosen since, not without a refused output, and
// still after a PROCESS that read its board whole but could not write it.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "model/commit/faults.h"
#include "production_session.h"
#include "write_again_commands.h"

namespace {

namespace fs = std::filesystem;

const char kNoOutputs[] = "no outputs were written; the output files of earlier runs are unchanged";

class WriteAgainBoard : public ProductionSession {
 protected:
  void SetUp() override {
    ProductionSession::SetUp();
    PickMachine("NeoDen", "NeoDen TM220 *.CSV");
  }
  std::string CopyOf(const std::string& relative, const std::string& name) {
    const std::string path = ScratchFile(name);
    fs::copy_file(TestDataPath(relative), path, fs::copy_options::overwrite_existing);
    return path;
  }
  void Browse(const std::string& board) {
    dialogs_.Answers.push_back({true, board, 0});
    Form1->Browse1->Click();
  }
  void Process() {
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    ASSERT_TRUE(LastLine().starts_with("File reading and Output file generation took")) << Log();
  }
  // PROCESS on `board` chosen by Browse: the files it wrote.
  std::map<std::string, std::string> ProcessChosen(const std::string& board) {
    Browse(board);
    Process();
    return Outputs();
  }
  // The files the output fields name, by path.
  static std::map<std::string, std::string> Outputs() {
    std::map<std::string, std::string> files;
    for (TEdit* field : {Form1->Edit2, Form1->Edit4, Form1->Edit5, Form1->Edit6})
      files[field->Text()] = fs::exists(field->Text()) ? ReadFile(field->Text()) : "(none)";
    return files;
  }
  static void RemoveOutputs() {
    for (TEdit* field : {Form1->Edit2, Form1->Edit4, Form1->Edit5, Form1->Edit6}) fs::remove(field->Text());
  }
  std::string LastLine() const { return LogLines().empty() ? "" : LogLines().back(); }
  long Count(const std::string& line) const {
    const std::vector<std::string> log = LogLines();
    return std::count(log.begin(), log.end(), line);
  }
  long CountStartingWith(const std::string& start) const {
    const std::vector<std::string> log = LogLines();
    return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.starts_with(start); });
  }
  std::string Log() const {
    std::string text;
    for (const std::string& line : LogLines()) text += line + "\n";
    return text;
  }
  // Board A (LNA915, KiCad) and board B (three parts, Protel) side by side.
  const std::string a_ = CopyOf("kicad/LNA915.kicad_pcb", "LNA915.kicad_pcb");
  const std::string b_ = CopyOf("gui/three_parts.PCB", "three_parts.PCB");
};

// Board A's outputs are written, board B is processed, then A is chosen
// again without PROCESS: by Browse (the output names follow A) or typed
// into the input box (they stay B's). Each command leaves every file as it
// was and names both boards in one line. A PROCESS of A then gives the
// commands A's board: "Save Feeders" writes A's set as PROCESS wrote it.
TEST_F(WriteAgainBoard, AnotherInputChosenAfterProcessWritesNothing) {
  const auto a_outputs = ProcessChosen(a_);
  const struct {
    const char* route;
    std::function<void()> choose_a;
  } routes[] = {
      {"Browse", [&] { Browse(a_); }},
      {"typed", [&] { Form1->ComboBox5->UserEdit(a_); }},
  };
  const std::string refusal = "the lists hold the board of " + b_ + ": process " + a_ + " first";
  for (const auto& route : routes) {
    for (const WriteAgainCommand& command : WriteAgainCommands()) {
      SCOPED_TRACE(std::string(route.route) + ", " + command.what);
      Browse(b_);
      Process();
      route.choose_a();
      const auto before = Snapshot();
      Form1->Memo1->Lines.Clear();
      command.run();
      EXPECT_EQ(Snapshot(), before);
      EXPECT_EQ(Count(refusal), 1) << Log();
      if (!command.draws) EXPECT_EQ(LogLines().size(), 1u) << Log();
    }
  }
  Browse(a_);
  Process();
  EXPECT_EQ(Outputs(), a_outputs);
  RemoveOutputs();
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn9->Click();
  EXPECT_EQ(Outputs(), a_outputs) << Log();
}

// The input box may name the board's file another way: "dir/./B" is B.
// The commands write it, and the titles inside come from the name the
// board was read by, not from the box's text.
TEST_F(WriteAgainBoard, TheSameFileNamedAnotherWayIsWrittenUnderTheBoardsName) {
  const auto written = ProcessChosen(b_);
  RemoveOutputs();
  Form1->ComboBox5->UserEdit((fs::path(b_).parent_path() / "." / fs::path(b_).filename()).string());
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn9->Click();
  EXPECT_EQ(Outputs(), written) << Log();
}

// Another machine chosen on the Options page after PROCESS B: "Save
// Feeders" writes that machine's program for B, as its own PROCESS does.
TEST_F(WriteAgainBoard, AnotherMachineWritesItsProgramForTheBoard) {
  PickMachine("Test", "Excel PCB CSV *.CSV");
  Browse(b_);
  Process();
  const std::string program = Form1->Edit2->Text();
  const std::string expected = ReadFile(program);
  PickMachine("NeoDen", "NeoDen TM220 *.CSV");
  Browse(b_);
  Process();
  PickMachine("Test", "Excel PCB CSV *.CSV");
  ASSERT_EQ(Form1->Edit2->Text(), program);
  fs::remove(program);
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn9->Click();
  EXPECT_EQ(fs::exists(program) ? ReadFile(program) : "(none)", expected) << Log();
}

// One output refused because it names a file the board was read from: the
// writer's own check of the input, in the frame (the PIK field) and in the
// GCPlace writer (its CAD file beside a GenCAD board named *.CAD). The rest
// of the set must not stand without it: every file stays as it was.
TEST_F(WriteAgainBoard, AnOutputNamingTheInputLeavesEveryFile) {
  Browse(b_);
  Process();
  for (const WriteAgainCommand& command : WriteAgainCommands()) {
    if (command.draws) continue;
    SCOPED_TRACE(command.what);
    Form1->Edit4->SetText(b_);
    // Files the set would write other than as they stand.
    for (TEdit* field : {Form1->Edit2, Form1->Edit5, Form1->Edit6}) WriteFile(field->Text(), "an earlier run's\n");
    const auto before = Snapshot();
    Form1->Memo1->Lines.Clear();
    command.run();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CountStartingWith("refused to write over the input file: " + b_), 1) << Log();
    EXPECT_EQ(LastLine(), kNoOutputs) << Log();
  }
  // The CAD file is the GCPlace program's side file: PROCESS meets it.
  const std::string gencad = CopyOf("gencad/fomu-pvt.cad", "fomu.CAD");
  PickMachine("Test", "GCPlace *.CAD");
  Browse(gencad);
  const auto before = Snapshot();
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1->Click();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(LastLine(), kNoOutputs) << Log();
}

// A PROCESS that reads its board whole but cannot write it (the disk fills
// while a file is written; a file's rename fails) puts nothing in place,
// says so on the status bar, and leaves its board to the commands: once
// the disk has room, "Save Feeders" writes the whole set.
TEST_F(WriteAgainBoard, SaveFeedersWritesTheBoardOfAFailedCommit) {
  const auto written = ProcessChosen(b_);
  const struct {
    const char* what;
    OutputStep step;
    int error;
  } faults[] = {
      {"disk full", OutputStep::Write, ENOSPC},
      {"failed rename", OutputStep::Commit, EXDEV},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.what);
    RemoveOutputs();
    const auto before = Snapshot();
    FailOutputStep(fault.step, 1, fault.error);
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    FailOutputStep(fault.step, 0, 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(LastLine(), kNoOutputs) << Log();
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), "PROCESS could not write the outputs (see the log)");
    EXPECT_TRUE(BoardIsReadWhole());
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn9->Click();
    EXPECT_EQ(Outputs(), written) << Log();
  }
}

}  // namespace
