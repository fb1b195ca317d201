// The files a board was read from and the good outputs of the last board
// are never written over: an output named like a sub-sheet is refused by
// PROCESS and by every command that writes the outputs again, and those
// commands write nothing at all while the lists hold no board read whole
// (before any PROCESS, after a failed read, after a limit stop).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "model/run_limit.h"
#include "test_support.h"
#include "write_again_commands.h"

namespace {

const char kNoOutputs[] = "no outputs were written; the output files of earlier runs are unchanged";
const char kNoBoard[] = "no board is read: process a board first";

class BoardFilesKept : public BoardTest {
 protected:
  bool ReadWhole() const {
    return !LogLines().empty() && LogLines().back().starts_with("File reading and Output file generation took");
  }
  // Whether a line of the log passes `test`.
  bool Logs(const std::function<bool(const std::string&)>& test) const {
    const std::vector<std::string> log = LogLines();
    return std::any_of(log.begin(), log.end(), test);
  }
  bool Logged(const std::string& line) const {
    return Logs([&](const std::string& logged) { return logged == line; });
  }
  std::string Log() const {
    std::string text;
    for (const std::string& line : LogLines()) text += line + "\n";
    return text;
  }
};

// A top sheet with one part and three sub-sheets, each with a part: "s.sch",
// and two named like files written beside the top sheet, "top.PAD" (the
// viewer's pad file) and "top.BRD" (the Panasonic POS board file).
class SubSheetNamedAsOutput : public BoardFilesKept {
 protected:
  static std::string Part(const std::string& name) {
    return "$Comp\nL R " + name + "\nU 1 1 5B000001\nP 1000 1000\nF 0 \"" + name +
           "\" H 1000 1000 50 0000 C CNN\nF 1 \"1k\" V 1000 1000 50 0000 C CNN\n$EndComp\n";
  }
  static std::string Sheet(const std::string& name) {
    return "$Sheet\nS 100 100 500 500\nF0 \"" + name + "\" 60\nF1 \"" + name + "\" 60\n$EndSheet\n";
  }
  void SetUp() override {
    BoardFilesKept::SetUp();
    Form1->CheckBox4->SetChecked(true);  // "Read Schematic subsheets"
    const std::string head = "EESchema Schematic File Version 2\n";
    WriteFile(top_, head + Part("R1") + Sheet("s.sch") + Sheet("top.PAD") + Sheet("top.BRD") + "$EndSCHEMATC\n");
    WriteFile(sub_, head + Part("S1") + "$EndSCHEMATC\n");
    WriteFile(pad_sheet_, head + Part("P1") + "$EndSCHEMATC\n");
    WriteFile(brd_sheet_, head + Part("B1") + "$EndSCHEMATC\n");
  }
  // Whether the log refuses `path` as a file the board was read from.
  bool Refused(const std::string& path) const {
    return Logs([&](const std::string& line) {
      return line.starts_with("cannot open ") && line.find(" " + path + " ") != std::string::npos &&
             line.find("(the board was read from it)") != std::string::npos;
    });
  }
  const std::string top_ = ScratchFile("top.sch"), sub_ = ScratchFile("s.sch");
  const std::string pad_sheet_ = ScratchFile("top.PAD"), brd_sheet_ = ScratchFile("top.BRD");
};

// An output named like a sub-sheet: PROCESS reads the sheet, then refuses
// to write over it, writes nothing and empties the lists. The output
// fields are refused once the sheets are read; a file a machine names on
// its own (the Panasonic board file) when it is opened.
TEST_F(SubSheetNamedAsOutput, ProcessRefusesItAndWritesNothing) {
  ProcessFile(top_);
  ASSERT_TRUE(ReadWhole()) << Log();
  ASSERT_EQ(ComponentList.size(), 4u);
  const int panasonic = Form1->ComboBox3->Items.IndexOf("Panasonic");
  Form1->ComboBox3->UserSelect(panasonic);
  const int msr = Form1->ComboBox4->Items.IndexOf("Panasonic MSR *.POS");
  const auto panasonic_msr = [&] {
    ChooseRunFiles(top_, panasonic, msr);
    Form1->Edit3->SetText(ScratchFile("out.SET"));
  };
  const auto field = [&](TEdit* edit) {
    return [this, edit] {
      ChooseRunFiles(top_);
      edit->SetText(sub_);
    };
  };
  const std::string refused = " (the board was read from it); nothing was written";
  const struct {
    const char* what;
    std::function<void()> choose;
    std::string refused;
    std::string line;  // the field's line, before any file is opened
  } cases[] = {
      {"the machine program", field(Form1->Edit2), sub_, "cannot open file " + sub_ + refused},
      {"the PIK list", field(Form1->Edit4), sub_, "cannot open file " + sub_ + refused},
      {"the text bills", field(Form1->Edit5), sub_, "cannot open file " + sub_ + refused},
      {"the CSV bills", field(Form1->Edit6), sub_, "cannot open file " + sub_ + " is it open in Excel?" + refused},
      {"the Panasonic board file", panasonic_msr, brd_sheet_, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.choose();
    const auto before = Snapshot();
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    EXPECT_EQ(LogLines().back(), kNoOutputs) << Log();
    EXPECT_TRUE(Refused(c.refused)) << Log();
    if (!c.line.empty()) EXPECT_TRUE(Logged(c.line)) << Log();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(ComponentList.empty());
    EXPECT_FALSE(BoardIsReadWhole());
  }
}

// After a good PROCESS, each command that writes the outputs again, with the
// machine program named like the sub-sheet (the viewer's pad file is named
// like another): the sheet stays as it was, and so does every other file.
TEST_F(SubSheetNamedAsOutput, EveryWriteAgainCommandRefusesIt) {
  for (const WriteAgainCommand& command : WriteAgainCommands()) {
    SCOPED_TRACE(command.what);
    ProcessFile(top_);
    ASSERT_TRUE(ReadWhole()) << Log();
    Form1->Edit2->SetText(sub_);
    const auto before = Snapshot();
    Form1->Memo1->Lines.Clear();
    command.run();
    EXPECT_EQ(Snapshot(), before) << Log();
    EXPECT_TRUE(Refused(command.draws ? pad_sheet_ : sub_)) << Log();
    if (!command.draws) EXPECT_EQ(LogLines().back(), kNoOutputs) << Log();
    // With its program named apart from the sheet, the same command writes
    // the board: the refusal came from the name alone.
    Form1->Edit2->SetText(ScratchFile("out.PRG"));
    Form1->Memo1->Lines.Clear();
    command.run();
    EXPECT_FALSE(Logged(kNoOutputs)) << Log();
  }
}

// The three ways to have no board read whole: a fresh program, a failed
// read and a limit stop, each after a good board wrote its outputs (and the
// viewer its pad file). Each command then writes nothing, says so in one
// line, and the counts of the lists are back at 0.
TEST_F(BoardFilesKept, WriteAgainCommandsWithoutABoardWriteNothing) {
  const std::string board = ScratchFile("LNA915.kicad_pcb");
  const std::string whole = ReadFile(TestDataPath("kicad/LNA915.kicad_pcb"));
  const struct {
    const char* state;
    std::function<void()> make;
  } states[] = {
      {"in a fresh program",
       [&] {
         BoardTest::SetUp();
         ChooseRunFiles(board);
       }},
      {"after a failed read",
       [&] {
         WriteFile(board, whole.substr(0, whole.size() / 2));
         ProcessFile(board);
         EXPECT_TRUE(Logs([](const std::string& line) { return line.starts_with("the file ends early at line "); }))
             << Log();
       }},
      {"after a limit stop",
       [&] {
         SetRunLimitForTesting(16 << 10, 0);
         ProcessFile(board);
         RestoreRunLimit();
         EXPECT_TRUE(Logs([](const std::string& line) {
           return line.starts_with("Processing stopped: the run would hold more than ");
         })) << Log();
       }},
  };
  for (const auto& state : states) {
    SCOPED_TRACE(state.state);
    WriteFile(board, whole);
    ProcessFile(board);
    ASSERT_TRUE(ReadWhole()) << Log();
    ASSERT_GT(NumberOfComponents, 0);
    Form1->PageControl1->UserSelectPage(Form1->TabSheet5);
    ASSERT_TRUE(std::filesystem::exists(ScratchFile("LNA915.PAD")));
    Form1->Memo1->Lines.Clear();
    state.make();
    EXPECT_EQ(LogLines().empty() ? "" : LogLines().back(), state.state[0] == 'i' ? "" : kNoOutputs);
    EXPECT_FALSE(BoardIsReadWhole());
    EXPECT_EQ(NumberOfComponents, 0);
    EXPECT_EQ(NumberOfFeeders, 0);
    EXPECT_EQ(NoSMTComponents, 0);
    EXPECT_EQ(NoSMTFeeders, 0);
    const auto before = Snapshot();
    for (const WriteAgainCommand& command : WriteAgainCommands()) {
      SCOPED_TRACE(command.what);
      Form1->Memo1->Lines.Clear();
      command.run();
      EXPECT_EQ(Snapshot(), before);
      const std::vector<std::string> log = LogLines();
      EXPECT_EQ(std::count(log.begin(), log.end(), kNoBoard), 1) << Log();
      if (!command.draws) EXPECT_EQ(log.size(), 1u) << Log();
    }
  }
}

}  // namespace
