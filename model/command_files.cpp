#include "model/command_files.h"

#include <algorithm>

namespace {

struct CommandFileList {
  std::vector<std::string> names;
  int depth = 0;
};

CommandFileList& List() {
  static CommandFileList list;
  return list;
}

}  // namespace

CommandFilesScope::CommandFilesScope() {
  if (List().depth++ == 0) List().names.clear();
}

CommandFilesScope::~CommandFilesScope() { --List().depth; }

void NoteCommandFile(const std::string& path) {
  // Outside a command (a writer under test, a file closed on its own) no
  // one asks, and the list would only grow.
  std::vector<std::string>& names = List().names;
  if (List().depth == 0 || std::find(names.begin(), names.end(), path) != names.end()) return;
  names.push_back(path);
}

const std::vector<std::string>& CommandFiles() { return List().names; }
