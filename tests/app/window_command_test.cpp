// The commands of the window that read a file, apply a table or write files:
// whatever one throws stops that command only, and the log says why, as
// PROCESS does.
#include "app/window_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form1.h"
#include "feeders/feeders.h"
#include "machines/machine_test_support.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "test_support.h"

namespace {

using WindowCommandTest = BoardTest;

// The log throws at the first line the command adds, as running out of
// memory anywhere in it would: the command ends there, and its last line
// says why.
void RunWithTheLogThrowing(void (TForm1::*command)()) {
  Form1->Memo1->Lines.Clear();
  bool armed = true;
  Form1->Memo1->Lines.SetChangeHook([&armed] {
    if (!armed) return;
    armed = false;
    throw std::bad_alloc();
  });
  EXPECT_NO_THROW((Form1->*command)());
  Form1->Memo1->Lines.SetChangeHook({});
  EXPECT_FALSE(armed) << "the command logged nothing, so nothing was thrown";
  const std::vector<std::string> log = Form1->Memo1->Lines.Items();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back() == "no outputs were written; the output files of earlier runs are unchanged"
                ? log[log.size() - 2]
                : log.back(),
            "Processing stopped: std::bad_alloc");
}

TEST_F(WindowCommandTest, CommandsThatReadAFileStopOnWhatTheyThrow) {
  const std::string table = ScratchFile("table.csv");
  WriteFile(table, "A,B\r\n1,2\r\n");
  const std::string program = ScratchFile("program.txt");
  WriteFile(program, "&F a refDesRef R1\r\n");
  Form1->Edit23->SetText(table);
  Form1->Edit24->SetText(table);
  Form1->Edit7->SetText(program);
  Form1->Edit8->SetText(table);
  Form1->ComboBox5->SetText(ScratchFile("board.PIK"));
  const struct {
    const char* what;
    void (TForm1::*command)();
  } commands[] = {
      {"Feeder List: Load", &TForm1::Button2Click},         {"Library: Load", &TForm1::Button5Click},
      {"Fixed Feeders: Open File", &TForm1::Button15Click}, {"Fixed Feeders: Open CSV", &TForm1::Button18Click},
      {"PROCESS", &TForm1::BitBtn1Click},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.what);
    RunWithTheLogThrowing(c.command);
    // PROCESS then ends as a failed read does.
    EXPECT_EQ(LogLines().size(), c.command == &TForm1::BitBtn1Click ? 3u : 2u);
  }
}

TEST_F(WindowCommandTest, ACommandThatEndsWellLogsNothingMore) {
  RunWindowCommand([] { LogLine("done"); });
  EXPECT_EQ(LogLines(), std::vector<std::string>{"done"});
  RunWindowCommand([] { throw std::runtime_error("the table holds no rows"); });
  EXPECT_EQ(LogLines().back(), "Processing stopped: the table holds no rows");
}

// A command that throws after writing leaves every earlier file as it was
// and nothing beside it; one that returns gives its files their names, all
// or none: a file that cannot take its name then is named in the log with
// why, the others are put back, and the last line says nothing was written.
TEST_F(WindowCommandTest, ACommandsFilesTakeTheirNamesOnlyWhenItReturns) {
  const std::string kept = ScratchFile("kept.PRG"), taken = ScratchFile("taken.PIK");
  WriteFile(kept, "earlier program");
  WriteFile(taken, "earlier list");
  auto write = [](const std::string& path, const char* text) {
    OutputFile out;
    ASSERT_TRUE(out.Open(path));
    out.Write(text);
  };
  RunWindowCommand([&] {
    write(kept, "new program");
    write(taken, "new list");
    throw std::runtime_error("stopped while writing");
  });
  EXPECT_EQ(LogLines().back(), "Processing stopped: stopped while writing");
  EXPECT_EQ(ReadFile(kept), "earlier program");
  EXPECT_EQ(ReadFile(taken), "earlier list");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Scratch()), {}), 2);

  RunWindowCommand([&] {
    write(kept, "new program");
    write(taken, "new list");
    // Something takes the program's name while the command runs.
    std::filesystem::remove(kept);
    std::filesystem::create_directories(kept + "/inside");
  });
  const std::vector<std::string> log = LogLines();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "cannot write file " + kept + " (it is a folder)");
  EXPECT_EQ(log.back(), "no outputs were written; the output files of earlier runs are unchanged");
  EXPECT_TRUE(std::filesystem::is_directory(kept));
  EXPECT_EQ(ReadFile(taken), "earlier list");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Scratch()), {}), 2);
}

using AppliedCommandTest = MachineWriterTest;

// The commands that apply a table, write the outputs again or save a grid
// hold a board the user has worked on: one that throws must not take the
// program, and that board, down with it.
TEST_F(AppliedCommandTest, CommandsThatApplyOrWriteStopOnWhatTheyThrow) {
  PrepareDispatcherRuns();
  AddReferenceBoard();
  NoteBoardReadWhole(Form1->ComboBox5->Text());  // the commands that write again need a board
  ChooseMachineRow(15, 1);
  for (TStringGrid* grid : {Form1->StringGrid1, Form1->StringGrid4}) ShowFeederList(grid);
  ShowComponentList(Form1->StringGrid6);
  const struct {
    const char* what;
    void (TForm1::*command)();
  } commands[] = {
      {"Library: Update Feeders + Costs", &TForm1::Button8Click},
      {"Tray setup: Update Feeder", &TForm1::Button13Click},
      {"Fixed Feeders: apply the table", &TForm1::BitBtn12Click},
      {"Feeder List: Save Feeders", &TForm1::BitBtn9Click},
      {"Fixed Feeders: reload", &TForm1::Button4Click},
      {"Fixed Feeders: Save Feeders", &TForm1::BitBtn11Click},
      {"Origin Calculator: write", &TForm1::BitBtn7Click},
      {"Component List: write", &TForm1::Button9Click},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.what);
    RunWithTheLogThrowing(c.command);
  }
}

}  // namespace

// No old log line leaves while a command runs: it would free memory the run
// then counts as room, and one file would stop after a short log yet read
// whole after a long one. A log near its bound makes room first, and keeps
// its bound again once the command is over.
TEST_F(WindowCommandTest, NoOldLogLineLeavesWhileACommandRuns) {
  TStrings& lines = Form1->Memo1->Lines;
  const std::string line(1000, 'x');
  while (lines.Bytes() + TStrings::ItemBytes(line) <= TMemo::kBytes) lines.Add(line);
  uint64_t drops_at_start = 0, drops_at_end = 0;
  RunWindowCommand([&] {
    drops_at_start = lines.FrontDrops();
    for (int i = 0; i < 8000; ++i) LogLine(line);
    // More than the room made, as lines logged around the run's own count.
    for (int i = 0; i < 20000; ++i) lines.Add(line);
    drops_at_end = lines.FrontDrops();
  });
  EXPECT_GT(drops_at_start, 0u) << "the full log made no room";
  EXPECT_EQ(drops_at_end, drops_at_start);
  EXPECT_LE(lines.Bytes(), TMemo::kBytes) << "the log kept no bound after the command";
}
