#include "model/process_run.h"

#include "app/form1.h"
#include "app/window_command.h"
#include "machines/writer_call.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/commit/commit.h"
#include "model/run_limit.h"
#include "platform/hosts.h"

void EmptyBoardGrids() {
  for (TStringGrid* grid : {Form1->StringGrid1, Form1->StringGrid6, Form1->StringGrid4}) {
    grid->SetRowCount(2);
    grid->SetRowCells(1, {});
  }
}

void EndRunWithoutOutputs() {
  // Half a board must not reach "Save Feeders" or the viewer, and the grids
  // must not go on showing the board before, as if it were this one.
  ClearBoardLists();
  FeederListBackup.clear();
  EmptyBoardGrids();
  // The reader's trace and side files and any output begun go with it.
  EndRunWritingNothing();
}

void EndRunWritingNothing() {
  DiscardRunOutputs();
  // A killed commit put back while the run began is said all the same.
  for (const std::string& line : TakeCommitNotes()) LogClosingLine(line);
  LogClosingLine("no outputs were written; the output files of earlier runs are unchanged");
}

void TForm1::BitBtn1Click() {
  const auto end_without_outputs = [](CommandEnding ending) {
    EndRunWithoutOutputs();
    ShowCommandEnding("PROCESS", ending);
  };
  RunWindowCommand([this, &end_without_outputs] {
    // The files an earlier PROCESS could not write are this run's now.
    ForgetUnwrittenProcessSet();
    ProcessRun run;
    // The reader's side files, the dump and the outputs are one call: a
    // file that cannot be opened is reported with all the run wrote before.
    WriterCall call;
    if (const std::optional<CommandEnding> refusal = StartProcessRun(run)) {
      end_without_outputs(*refusal);
      return;
    }
    if (!ReadInputFile(run)) {
      end_without_outputs(CommandEnding::ReadFailed);
      return;
    }
    if (!CheckOutputsAgainstFilesRead()) {
      end_without_outputs(CommandEnding::RefusedOverBoardFile);
      return;
    }
    CleanComponentList(run);
    if (CheckBox6->Checked()) ClassifyComponents();
    CollectFiducials();
    RemoveNotFitted();
    ApplyComponentTypeFilter();
    SortComponentList();
    if (ComponentList.empty()) {
      // Empty lists over the good ones of an earlier run help no one.
      LogLine("no component to place");
      end_without_outputs(CommandEnding::NoComponent);
      return;
    }
    RunOutputSequence();
    // A file read after the checks above (an output the machine names on
    // its own) was refused on opening: the rest must not stand without it.
    if (RunRefusedOutputOverFileRead()) {
      end_without_outputs(CommandEnding::RefusedOverBoardFile);
      return;
    }
    // The board is read whole whether or not its files can take their
    // names: after a commit that fails on a full disk, "Save Feeders" writes
    // it once room is made.
    NoteBoardReadWhole(run.InputPath);
    // The completion line only once every output has its new text.
    std::vector<std::string> holding_new;
    if (!CommitCommandOutputs(&holding_new)) {
      NoteProcessSetUnwritten(holding_new);
      ShowCommandEnding("PROCESS", CommandEnding::NotWritten);
      return;
    }
    LogClosingLine(Format("File reading and Output file generation took: %i ms",
                   static_cast<int>(GetTickCount() - run.StartTick)));
  }, [&end_without_outputs] { end_without_outputs(CommandEnding::Stopped); });  // after any throw, as a failed read ends
}
