#include "app/window_command.h"

#include <malloc.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "app/folder_wait.h"
#include "app/form1.h"
#include "model/command_files.h"
#include "model/globals.h"
#include "model/commit/commit.h"
#include "model/name_list.h"
#include "model/path_key.h"
#include "model/process_run.h"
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

// The files of the last PROCESS's set that could not take their names and
// that no command has written since: they hold the board before it.
std::vector<std::string>& UnwrittenProcessSet() {
  static std::vector<std::string> files;
  return files;
}

bool NamesOneOf(const std::string& file, const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [&file](const std::string& name) { return NamesOneFile(file, name); });
}

// A command has written its files: where some of them were of that set,
// the folder now holds the new board beside the earlier one's other files,
// which no command but PROCESS can make again (the component dump is
// written before the list is cleaned and sorted, the traces while the
// board is read). The line names those still there.
void ReportUnwrittenProcessFiles() {
  std::vector<std::string>& left = UnwrittenProcessSet();
  const size_t before = left.size();
  std::erase_if(left, [](const std::string& file) { return NamesOneOf(file, CommandFiles()); });
  if (left.size() == before) return;
  std::vector<std::string> earlier;
  for (const std::string& file : left) {
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) earlier.push_back(file);
  }
  if (earlier.empty()) return;
  LogLine("the last PROCESS could not write its files; these still hold the board before it: " + JoinNames(earlier));
}

}  // namespace

std::string CommandEndingText(const std::string& command, CommandEnding ending) {
  switch (ending) {
    case CommandEnding::RefusedAtStart: return command + " refused to start (see the log)";
    case CommandEnding::RefusedOverBoardFile: return command + " refused to write over the board file (see the log)";
    case CommandEnding::ReadFailed: return command + " could not read the input (see the log)";
    case CommandEnding::NoComponent: return command + " found no component to place";
    case CommandEnding::NoBoard: return command + " wrote nothing: no board is read";
    case CommandEnding::OtherBoard: return command + " wrote nothing: the lists hold another board";
    case CommandEnding::NotWritten: return command + " could not write the outputs (see the log)";
    case CommandEnding::StoppedWaiting: return command + " stopped waiting for another run (see the log)";
    case CommandEnding::Stopped: return command + " stopped (see the log)";
  }
  return command + " wrote nothing";
}

void ShowCommandEnding(const std::string& command, CommandEnding ending) {
  // A command that wrote nothing because its wait was stopped was stopped,
  // and one whose wait lasted the bound stopped waiting, whichever step met
  // the wait.
  if (ending == CommandEnding::RefusedAtStart || ending == CommandEnding::NotWritten) {
    if (FolderWaitStopped()) ending = CommandEnding::Stopped;
    else if (FolderWaitRanOut()) ending = CommandEnding::StoppedWaiting;
  }
  SetStatus(CommandEndingText(command, ending));
}

bool CommitCommandOutputs(std::vector<std::string>* holding_new) {
  RunLimitQuiet quiet;
  const OutputCommit commit = CommitRunOutputs();
  for (const std::string& line : commit.lines) LogClosingLine(line);
  if (commit.Written()) return true;
  if (holding_new) {
    holding_new->insert(holding_new->end(), commit.holding_new.begin(), commit.holding_new.end());
    holding_new->insert(holding_new->end(), commit.unsettled.begin(), commit.unsettled.end());
  }
  // A command whose only file failed to open has said so, and had nothing
  // else to leave unwritten.
  if (commit.failed.empty() && commit.discarded == 0 && commit.lines.empty()) return false;
  // Each file is named once: one that failed and could not be put back
  // either is named with what it holds, and why it failed.
  const auto failure = [&commit](const std::string& path) {
    return std::find_if(commit.failed.begin(), commit.failed.end(),
                        [&path](const UncommittedOutput& file) { return file.path == path; });
  };
  const auto with_why = [&](const std::vector<std::string>& paths) {
    std::vector<std::string> named;
    for (const std::string& path : paths) {
      const auto failed = failure(path);
      named.push_back(failed == commit.failed.end() ? path
                                                    : path + " (" + OpenFailureReason(path, failed->error) + ")");
    }
    return JoinNames(named);
  };
  for (const UncommittedOutput& file : commit.failed)
    if (!NamesOneOf(file.path, commit.holding_new) && !NamesOneOf(file.path, commit.unsettled))
      LogClosingLine(CannotWriteFileLine(file.path, file.error));
  if (commit.holding_new.empty() && commit.unsettled.empty()) {
    LogClosingLine("no outputs were written; the output files of earlier runs are unchanged");
    return false;
  }
  std::string line = "the earlier files could not all be put back";
  if (!commit.holding_new.empty()) line += "; these files hold the new board: " + with_why(commit.holding_new);
  if (!commit.unsettled.empty())
    line += "; the next run into their folder puts back these, cut short: " + with_why(commit.unsettled);
  LogClosingLine(line);
  return false;
}

void RunWindowCommand(const std::function<void()>& command, const std::function<void()>& after_stop) {
  OutermostCommandMemory memory;  // its end runs last, after the run and its outputs have ended
  RunScope run(InheritedBytes());
  FolderWaitInWindow folder_wait;
  CommandFilesScope files;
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

bool HasBoardForOutputs(CommandEnding* why) {
  if (!BoardIsReadWhole()) {
    LogLine("no board is read: process a board first");
    if (why) *why = CommandEnding::NoBoard;
    return false;
  }
  const std::string chosen = Form1->ComboBox5->Text();
  if (NamesOneFile(chosen, BoardInputName())) return true;
  LogLine("the lists hold the board of " + BoardInputName() + ": process " + chosen + " first");
  if (why) *why = CommandEnding::OtherBoard;
  return false;
}

std::string BoardInputPath() { return BoardIsReadWhole() ? BoardInputName() : Form1->ComboBox5->Text(); }

bool CommitBoardOutputs(const std::string& name) {
  if (!CommitCommandOutputs()) {
    ShowCommandEnding(name, CommandEnding::NotWritten);
    return false;
  }
  ReportUnwrittenProcessFiles();
  return true;
}

void RunBoardOutputCommand(const std::string& name, const std::function<void()>& command) {
  RunWindowCommand(
      [&] {
        CommandEnding why = CommandEnding::NoBoard;
        if (!HasBoardForOutputs(&why)) {
          ShowCommandEnding(name, why);
          return;
        }
        Form1->NameOutputsForBoard(BoardInputName());
        command();
        // An output named a file the board was read from and was refused:
        // the rest of the set must not stand without it.
        if (RunRefusedOutputOverFileRead()) {
          EndRunWritingNothing();
          ShowCommandEnding(name, CommandEnding::RefusedOverBoardFile);
          return;
        }
        CommitBoardOutputs(name);
      },
      [&name] { ShowCommandEnding(name, CommandEnding::Stopped); });
}

void NoteProcessSetUnwritten(const std::vector<std::string>& holding_new) {
  std::vector<std::string>& left = UnwrittenProcessSet();
  left.clear();
  for (const std::string& file : CommandFiles())
    if (!NamesOneOf(file, holding_new)) left.push_back(file);
}

void ForgetUnwrittenProcessSet() { UnwrittenProcessSet().clear(); }
