#include "app/window_command.h"

#include <malloc.h>

#include <exception>
#include <initializer_list>
#include <string>

#include "app/folder_wait.h"
#include "app/form1.h"
#include "model/globals.h"
#include "model/commit/commit.h"
#include "model/path_key.h"
#include "model/process_run.h"
#include "model/run_limit.h"
#include "model/text_file.h"
#include "model/text_helpers.h"

namespace {

// What a command that reads no file works on: the board of the last
// PROCESS and every grid cell it may read (more than it reads, never less).
uint64_t InheritedBytes() {
  uint64_t bytes = LastBoardBytesRead();
  if (Form1)
    for (const TStringGrid* grid : {Form1->StringGrid1, Form1->StringGrid2, Form1->StringGrid3, Form1->StringGrid4,
                                    Form1->StringGrid5, Form1->StringGrid6, Form1->StringGrid7})
      bytes += grid->TextBytes();
  return bytes;
}

// Around the outermost command. No old log line leaves while its run lasts:
// what such a line frees would count as room for the run, and the same file
// would stop or read whole depending on the log before it. So the log makes
// room for all the run may add before the run is counted, and keeps its
// bound again once the run is over. Then the memory the run freed goes back
// to the system; the C library would otherwise keep it for the next run,
// and a window left open after a stop would hold hundreds of megabytes.
class OutermostCommandMemory {
 public:
  OutermostCommandMemory() {
    if (depth_++ > 0 || !Form1) return;
    Form1->Memo1->Lines.MakeRoom(kRunLogLimit);
    Form1->Memo1->Lines.HoldOldest(true);
  }
  ~OutermostCommandMemory() {
    if (--depth_ > 0) return;
    if (Form1) Form1->Memo1->Lines.HoldOldest(false);
    malloc_trim(0);
  }
  OutermostCommandMemory(const OutermostCommandMemory&) = delete;
  OutermostCommandMemory& operator=(const OutermostCommandMemory&) = delete;

 private:
  static inline thread_local int depth_ = 0;
};

}  // namespace

bool CommitCommandOutputs() {
  RunLimitQuiet quiet;
  const OutputCommit commit = CommitRunOutputs();
  for (const std::string& line : commit.lines) LogClosingLine(line);
  if (commit.Written()) return true;
  // A command whose only file failed to open has said so, and had nothing
  // else to leave unwritten.
  if (commit.failed.empty() && commit.discarded == 0 && commit.lines.empty()) return false;
  for (const UncommittedOutput& file : commit.failed) LogClosingLine(CannotWriteFileLine(file.path, file.error));
  if (commit.holding_new.empty() && commit.unsettled.empty()) {
    LogClosingLine("no outputs were written; the output files of earlier runs are unchanged");
    return false;
  }
  std::string line = "the earlier files could not all be put back";
  if (!commit.holding_new.empty()) line += "; these files hold the new board: " + JoinNames(commit.holding_new);
  if (!commit.unsettled.empty())
    line += "; the next run into their folder puts back these, cut short: " + JoinNames(commit.unsettled);
  LogClosingLine(line);
  return false;
}

void RunWindowCommand(const std::function<void()>& command, const std::function<void()>& after_stop) {
  OutermostCommandMemory memory;  // its end runs last, after the run and its outputs have ended
  RunScope run(InheritedBytes());
  FolderWaitInWindow folder_wait;
  // The command's files wait under temporary names until it returns.
  OutputRun outputs;
  try {
    command();
    CommitCommandOutputs();
  } catch (const std::exception& error) {
    // A button press must never take the program down; what failed is said,
    // and saying it can stop nothing. Nothing it wrote takes a name: the
    // earlier files stay as they were.
    RunLimitQuiet quiet;
    try {
      DiscardRunOutputs();
      for (const std::string& line : TakeCommitNotes()) LogClosingLine(line);
      LogClosingLine(std::string("Processing stopped: ") + error.what());
      if (after_stop) after_stop();
    } catch (...) {
    }
  }
}

bool HasBoardForOutputs() {
  if (!BoardIsReadWhole()) {
    LogLine("no board is read: process a board first");
    return false;
  }
  const std::string chosen = Form1->ComboBox5->Text();
  if (NamesOneFile(chosen, BoardInputName())) return true;
  LogLine("the lists hold the board of " + BoardInputName() + ": process " + chosen + " first");
  return false;
}

std::string BoardInputPath() { return BoardIsReadWhole() ? BoardInputName() : Form1->ComboBox5->Text(); }

void RunBoardOutputCommand(const std::function<void()>& command) {
  RunWindowCommand([&command] {
    if (!HasBoardForOutputs()) return;
    command();
    // An output named a file the board was read from and was refused: the
    // rest of the set must not stand without it.
    if (RunRefusedOutputOverFileRead()) EndRunWritingNothing();
  });
}
