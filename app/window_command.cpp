#include "app/window_command.h"

#include <exception>
#include <initializer_list>
#include <string>

#include "app/form1.h"
#include "model/output_temporaries.h"
#include "model/run_limit.h"
#include "model/text_file.h"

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

}  // namespace

bool CommitCommandOutputs() {
  RunLimitQuiet quiet;
  const OutputCommit commit = CommitRunOutputs();
  if (commit.Written()) return true;
  // A command whose only file failed to open has said so, and had nothing
  // else to leave unwritten.
  if (commit.failed.empty() && commit.discarded == 0) return false;
  for (const UncommittedOutput& file : commit.failed) LogClosingLine(CannotWriteFileLine(file.path, file.error));
  if (commit.holding_new.empty()) {
    LogClosingLine("no outputs were written; the output files of earlier runs are unchanged");
    return false;
  }
  std::string names;
  for (const std::string& name : commit.holding_new) names += (names.empty() ? "" : ", ") + name;
  LogClosingLine("the earlier files could not all be put back; these files hold the new board: " + names);
  return false;
}

void RunWindowCommand(const std::function<void()>& command, const std::function<void()>& after_stop) {
  RunScope run(InheritedBytes());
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
      LogClosingLine(std::string("Processing stopped: ") + error.what());
      if (after_stop) after_stop();
    } catch (...) {
    }
  }
}
