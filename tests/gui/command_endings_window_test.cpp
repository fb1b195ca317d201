// How a command ended, as the window tells it: the status bar after each
// ending of PROCESS, of a command that writes the board again and of the
// PCB Viewer's pad file; and, after a PROCESS whose files could not take
// their names, the line naming the files still left from the board before.
#include <QLabel>
#include <cerrno>
#include <filesystem>
#include <set>
#include <sstream>

#include "board_commands_window.h"
#include "model/commit/faults.h"
#include "model/run_limit.h"

namespace {

namespace fs = std::filesystem;

using CommandEndingsWindow = BoardCommandsWindow;

// All cases run in order on one window, so state carries over; each `make` sets up what its case
// needs, such as a fresh PROCESS or another board browsed.
TEST_F(CommandEndingsWindow, TheStatusBarSaysHowEachCommandEnded) {
  const std::string a = CopyBoard("gui/three_parts.PCB", "A.PCB");
  const std::string b = CopyBoard("gui/three_parts.PCB", "B.PCB");
  const std::string not_a_board = ScratchFile("notes.PCB");
  WriteFile(not_a_board, "shopping list\n");
  const std::string no_parts = ScratchFile("empty.PCB");
  // A file holding only a Board record: it reads as a board but lists no parts.
  WriteFile(no_parts, "|RECORD=Board|FILENAME=empty.PCB|VERSION=3.00|ORIGINX=1000mil|ORIGINY=1000mil\n");
  const std::string pad_view = ScratchFile("A.PAD");
  // Reads board A and requires the whole board to be read, the state that most commands need
  // before they write.
  const auto processed = [&] {
    Browse(a);
    Process();
    ASSERT_TRUE(BoardIsReadWhole());
  };
  // Switching to page 0 and then to 9 changes the page even when 9 is already shown, since Qt
  // signals a tab change only when the index differs, so the viewer's handler runs on every call.
  const auto viewer = [this] {
    window_->Tabs()->setCurrentIndex(0);
    QApplication::processEvents();
    window_->Tabs()->setCurrentIndex(9);
    QApplication::processEvents();
  };
  const auto save_feeders = [this] { Click("BitBtn9"); };
  const auto process = [this] { Process(); };
  // Arms a commit failure with ENOSPC (no space left on the device); the loop disarms it with (0,
  // 0) after each command.
  const auto commit_fails = [] { FailOutputStep(OutputStep::Commit, 1, ENOSPC); };
  // Sets a small run limit for the command; RestoreRunLimit in the loop lifts it again.
  const auto small_limit = [] { SetRunLimitForTesting(1, 0); };
  const auto nothing = [] {};
  const struct {
    const char* what;
    std::function<void()> make;    // the state before the command
    std::function<void()> fault;   // put in just before it
    std::function<void()> command;
    std::string status;
  } cases[] = {
      {"Save Feeders before any PROCESS", nothing, nothing, save_feeders, "Save Feeders wrote nothing: no board is read"},
      {"the PCB Viewer before any PROCESS", nothing, nothing, viewer, "PCB Viewer wrote nothing: no board is read"},
      {"PROCESS of a good board", [&] { Browse(a); }, nothing, process, "generating TM220 CSV file..."},
      {"PROCESS refused at the start: two outputs name one file",
       [&] {
         processed();
         // The text bill of materials is given the CSV bill's path, so two outputs name one file.
         Form1->Edit5->SetText(Form1->Edit6->Text());
       },
       nothing, process, "PROCESS refused to start (see the log)"},
      {"PROCESS refused: the PIK list names the input",
       [&] {
         processed();
         // The PIK list is pointed at the board being read.
         Form1->Edit4->SetText(a);
       },
       nothing, process, "PROCESS refused to write over the board file (see the log)"},
      {"PROCESS of a file that is no board", [&] { Browse(not_a_board); }, nothing, process,
       "PROCESS could not read the input (see the log)"},
      {"PROCESS of a missing file",
       [&] {
         Browse(a);
         // After a good Browse, the box is edited as a user would to name a file that does not
         // exist.
         Form1->ComboBox5->UserEdit(ScratchFile("missing.PCB"));
       },
       nothing, process, "PROCESS could not read the input (see the log)"},
      {"PROCESS of a board without parts", [&] { Browse(no_parts); }, nothing, process,
       "PROCESS found no component to place"},
      {"PROCESS stopped by its limit", [&] { Browse(a); }, small_limit, process, "PROCESS stopped (see the log)"},
      {"PROCESS whose files cannot take their names", [&] { Browse(a); }, commit_fails, process,
       "PROCESS could not write the outputs (see the log)"},
      {"Save Feeders after a good PROCESS", processed, nothing, save_feeders, "generating TM220 CSV file..."},
      {"Save Feeders with another board chosen",
       [&] {
         processed();
         Browse(b);
       },
       nothing, save_feeders, "Save Feeders wrote nothing: the lists hold another board"},
      {"Save Feeders with the program named as the board",
       [&] {
         processed();
         Form1->Edit2->SetText(a);
       },
       nothing, save_feeders, "Save Feeders refused to write over the board file (see the log)"},
      {"Save Feeders whose files cannot take their names", processed, commit_fails, save_feeders,
       "Save Feeders could not write the outputs (see the log)"},
      {"Save Feeders stopped by its limit", processed, small_limit, save_feeders, "Save Feeders stopped (see the log)"},
      {"SAVE ORIGIN whose files cannot take their names", processed, commit_fails, [this] { Click("BitBtn7"); },
       "SAVE ORIGIN could not write the outputs (see the log)"},
      {"Update Feeders + Costs with another board chosen",
       [&] {
         processed();
         Browse(b);
       },
       nothing, [this] { Click("BitBtn8"); }, "Update Feeders + Costs wrote nothing: the lists hold another board"},
      {"the Component List's program with another board chosen",
       [&] {
         processed();
         Browse(b);
       },
       nothing, [] { Form1->Button9Click(); }, "Component List wrote nothing: the lists hold another board"},
      {"the PCB Viewer with another board chosen",
       [&] {
         processed();
         Browse(b);
       },
       nothing, viewer, "PCB Viewer wrote nothing: the lists hold another board"},
      {"the PCB Viewer whose pad file is a folder",
       [&] {
         processed();
         // The pad file's path is replaced by a folder, so the viewer cannot write it.
         fs::remove(pad_view);
         fs::create_directory(pad_view);
       },
       nothing, viewer, "PCB Viewer could not write the outputs (see the log)"},
      {"the PCB Viewer whose pad file cannot take its name",
       [&] {
         // The pad file is removed before the PROCESS, so the viewer's write is a new file when it
         // meets the commit fault.
         fs::remove(pad_view);
         processed();
       },
       commit_fails, viewer, "PCB Viewer could not write the outputs (see the log)"},
      {"the PCB Viewer stopped by its limit", processed, small_limit, viewer, "PCB Viewer stopped (see the log)"},
      {"Save CSV over the board file",
       [&] {
         processed();
         // The Save CSV field names board A; the expected status names that same path.
         Form1->Edit33->SetText(a);
       },
       nothing, [this] { Click("Button7"); }, "refused to write over " + a + ", a file the board was read from"},
  };
  // Each case: make, clear the log, set a marker status so an unchanged status fails, arm the
  // fault, run the command, then disarm both faults before the checks so they do not spill into
  // the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    Form1->Memo1->Lines.Clear();
    Form1->StatusBar1->SetSimpleText("before the command");
    c.fault();
    c.command();
    FailOutputStep(OutputStep::Commit, 0, 0);
    RestoreRunLimit();
    EXPECT_EQ(Status(), c.status) << Log();
    // The Qt label must show the same text as the form's status bar.
    EXPECT_EQ(Widget<QLabel>("StatusBar1")->text().toStdString(), c.status);
  }
  // The spreadsheet's question is for a file that could not be opened.
  EXPECT_EQ(Log().find("is it open in Excel?"), std::string::npos) << Log();
}

// The names a line lists after its colon, as a set.
std::set<std::string> NamesAfter(const std::string& line, const std::string& start) {
  // Returns an empty set if the line lacks `start`; otherwise splits the rest at commas and drops
  // leading spaces, so "x, y" gives {"x", "y"}.
  std::set<std::string> names;
  if (!line.starts_with(start)) return names;
  std::stringstream list(line.substr(start.size()));
  for (std::string name; std::getline(list, name, ',');) names.insert(name.substr(name.find_first_not_of(' ')));
  return names;
}

// A board processed, changed, processed again with its files failing at
// the commit, then written again once there is room: the first command
// that writes part of the set names the files of it still left from the
// first board, which only PROCESS makes (the component dump, the traces,
// the pad list), and those files still hold the first board. Another
// command then mixes nothing new and says nothing more.
TEST_F(CommandEndingsWindow, AfterAFailedCommitTheCommandsNameTheFilesLeftFromTheBoardBefore) {
  const std::string board = CopyBoard("gui/three_parts.PCB", "board.PCB");
  const std::string first = ReadFile(board);
  std::string second = first;
  // 10 is the length of "TEXT=100NF": the second board differs only in this value, so any file
  // written from it contains "220".
  second.replace(second.find("TEXT=100NF"), 10, "TEXT=220NF");
  const std::string start = "the last PROCESS could not write its files; these still hold the board before it: ";
  // Takes the names from the first log line that starts with `start`; with no such line the set is
  // empty.
  const auto line_names = [&] {
    for (const std::string& line : LogLines())
      if (line.starts_with(start)) return NamesAfter(line, start);
    return std::set<std::string>{};
  };
  const auto files = [&] {
    std::map<std::string, std::string> written = Snapshot();
    // Leaves out the board itself and anything under a config folder, so only output files are
    // compared.
    std::erase_if(written, [&](const auto& file) { return file.first == board || file.first.find("/config/") != std::string::npos; });
    return written;
  };
  const std::string pad_view = ScratchFile("board.PAD");
  const auto viewer = [this] {
    window_->Tabs()->setCurrentIndex(0);
    QApplication::processEvents();
    window_->Tabs()->setCurrentIndex(9);
    QApplication::processEvents();
  };
  const struct {
    const char* what;
    std::vector<std::function<void()>> commands;
  } orders[] = {
      {"Save Feeders, then Save Feeders", {[this] { Click("BitBtn9"); }, [this] { Click("BitBtn9"); }}},
      {"the PCB Viewer, then Save Feeders, then SAVE ORIGIN",
       {viewer, [this] { Click("BitBtn9"); }, [this] { Click("BitBtn7"); }}},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.what);
    // Each order starts by writing back and processing the first board, since the order before it
    // left the second board in place.
    WriteFile(board, first);
    Browse(board);
    Process();
    const auto set_of_first = files();
    WriteFile(board, second);
    // The second PROCESS fails at its commit, so every output must still hold the first board,
    // which the assert checks.
    FailOutputStep(OutputStep::Commit, 1, ENOSPC);
    Process();
    FailOutputStep(OutputStep::Commit, 0, 0);
    ASSERT_EQ(files(), set_of_first);

    std::set<std::string> left;
    // `left` starts as all the files of the first board's set.
    for (const auto& [path, text] : set_of_first) left.insert(path);
    for (size_t i = 0; i < order.commands.size(); ++i) {
      SCOPED_TRACE(i);
      const auto before = files();
      Form1->Memo1->Lines.Clear();
      order.commands[i]();
      const auto after = files();
      std::set<std::string> mixed;
      // Files of `left` that this command changed are moved to `mixed`, so the next command only
      // counts files that are still left.
      for (const std::string& path : Differing(before, after))
        if (left.erase(path) > 0) mixed.insert(path);
      // Where the command wrote files of the set, the others are named.
      EXPECT_EQ(line_names(), mixed.empty() ? std::set<std::string>{} : left) << Log();
      // Files not written keep the first board's text, byte for byte.
      for (const std::string& path : left) EXPECT_EQ(after.at(path), set_of_first.at(path)) << path;
      for (const std::string& path : mixed)
        if (path != pad_view) EXPECT_NE(after.at(path).find("220"), std::string::npos) << path;
    }
  }
}

}  // namespace
