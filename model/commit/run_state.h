// The temporaries waiting for their run's end, shared by the files that
// make them (temporaries.cpp) and give them their names
// (commit.cpp).
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/lock_wait.h"
#include "model/commit/target.h"

struct OutputTemporary {
  std::string given;  // the name the writer opened
  OutputTarget target;
  // Kept open until the commit: an unnamed temporary has no other handle.
  int fd = -1;
  std::string name;  // the temporary's own path, once it has one
  bool in_run = false;
  bool whole = true;
};

struct OutputRunState {
  std::map<int, OutputTemporary> waiting;  // by number, in the order they were made
  int next = 0;
  int run_depth = 0;
  std::vector<UncommittedOutput> failed;  // files the run could not write
  std::set<std::string> settled;          // folders whose killed commits were put back this run
  FolderWaits waits;                      // the run's waits for other runs' locks
  std::set<std::string> swept;            // folders cleared of temporaries no run holds this run
  std::vector<std::string> notes;         // lines for the log from settling folders, not yet taken
  // The folders the run's outputs lie in, each walked once, by the path as
  // the outputs spell it up to their names.
  std::map<std::string, ResolvedOutput> walked;
};

OutputRunState& OutputState();

// Adds a line for the log unless `lines` has it already: two steps that
// meet one thing (another user's file under a record's name, found when
// the folder is settled and again when the record is placed) say it once.
inline void NoteOnce(std::vector<std::string>& lines, std::string line) {
  if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
}

// Closes and removes a temporary.
void DropTemporary(OutputTemporary& temporary);

// Gives each temporary written whole its file's name, all or none
// (model/commit/commit.cpp). The caller then drops the temporaries.
OutputCommit CommitTemporaries(const std::vector<OutputTemporary*>& files);
