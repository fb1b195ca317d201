// Runs of the output layer in child processes, for tests that kill them
// from outside or run them as another user, and what such tests look at
// afterwards: the files of a folder with their owners and modes, what is
// hidden beside them, and the log's lines on an undone earlier run.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/commit.h"

// The start of the one line a run logs when it puts back what a killed
// commit left.
inline constexpr char kUndoneLine[] = "an interrupted earlier run was undone in ";

// A run started in a child process.
struct RunChild {
  pid_t pid = -1;
  int ready = -1;  // gives a byte when the child has reached its point (SayReady)
  int lines = -1;  // gives the child's log lines once its act returns
};

// How a child's run ended.
struct RunEnd {
  bool killed = false;  // by a signal
  int status = -1;      // the exit status, when not killed (0: the act gave true)
  std::vector<std::string> lines;   // its log's lines
  std::vector<std::string> undone;  // those of them that start with kUndoneLine
};

// Starts `act` in a child process with an empty log: as `user` (its only
// group the same number) unless 0, with XDG_STATE_HOME set to `state`
// unless empty.
RunChild StartRunChild(uid_t user, const std::string& state, const std::function<bool()>& act);

// Called in a child: tells the parent, waiting in WaitReady, that the act
// has reached its point.
void SayReady();

// Waits for the child's SayReady; false when it ended without one.
bool WaitReady(const RunChild& child);

// Waits for the child's end.
RunEnd FinishRunChild(RunChild& child);

// StartRunChild and FinishRunChild.
RunEnd RunInChild(uid_t user, const std::string& state, const std::function<bool()>& act);

// One run that writes each (path, text) in that order, calls
// `before_commit` when given, and commits, its lines logged: what the
// commit did (not written when a file could not even be opened or closed).
OutputCommit CommitOutputs(const std::vector<std::pair<std::string, std::string>>& files,
                           const std::function<void()>& before_commit = {});

// CommitOutputs: whether it wrote them all.
bool WriteOutputs(const std::vector<std::pair<std::string, std::string>>& files,
                  const std::function<void()>& before_commit = {});

// The lines of `lines` that start with kUndoneLine.
std::vector<std::string> UndoneLines(const std::vector<std::string>& lines);

// Whether an undone line on `folder` says only that files were left as
// they are: written again after the kill, or by a run that cannot be told.
bool OnlyLeftAsItIs(const std::string& line, const std::string& folder);

// The outputs an undone line names as ones whose last writer no run can
// tell: each is left, its earlier text under `<name>.earlier`.
std::vector<std::string> UnsureNames(const std::string& line);

// The earlier texts an undone line says are kept, as (output, path) pairs:
// "NAME (its earlier text is kept as PATH)".
std::vector<std::pair<std::string, std::string>> EarlierCopies(const std::string& line);

// Whether `line` names the output `name` in one of its lists.
bool LineNames(const std::string& line, const std::string& name);

// What is wrong with a set that runs killed in turn left, once each user's
// next run has settled it ("" when nothing): it is one board's whole set
// (each file as one of `boards` has it, the same one; `boards[0]` is the
// earlier set, a name missing from it a file new to the folder), or every
// file that holds another text than its earlier one (a cut file among
// them) is named by one of `lines`, and its earlier text is kept in a file
// of a visible name (`<name>.earlier`, …) in `folder` or below one of the
// `keeping` folders (the users' state folders).
std::string OddFilesProblems(const std::string& folder, const std::vector<std::string>& keeping,
                             const std::vector<std::map<std::string, std::string>>& boards,
                             const std::vector<std::string>& lines);

// A file as a test compares it: its bytes, owner, group and mode.
struct FileState {
  std::string text;
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
  bool operator==(const FileState&) const = default;
};

// Each entry of `folder` whose name does not start with '.', by name (a
// folder or other file of that name with its mode only).
std::map<std::string, FileState> VisibleFiles(const std::string& folder);

// The names of the entries in `folder` that start with '.'; with
// `all`, every entry (for the state folder, where every entry is hidden
// from the user).
std::vector<std::string> HiddenEntries(const std::string& folder, bool all = false);

// Why two states of a folder differ, by file, or "" when they do not.
std::string FolderDifference(const std::map<std::string, FileState>& expected,
                             const std::map<std::string, FileState>& found);
