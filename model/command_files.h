// The files the running window command has opened for writing, by the
// names they were opened under: what a command left unwritten of an
// earlier command's set is told from these.
#pragma once

#include <string>
#include <vector>

// While one lives, OutputFile::Open notes the names it opens. The
// outermost scope starts the list afresh; the list stays readable after it
// ends, until the next outermost scope begins.
class CommandFilesScope {
 public:
  CommandFilesScope();
  ~CommandFilesScope();
  CommandFilesScope(const CommandFilesScope&) = delete;
  CommandFilesScope& operator=(const CommandFilesScope&) = delete;
};

// A file opened for writing; a name noted before is not noted again.
void NoteCommandFile(const std::string& path);
// The names noted by the last outermost scope, in the order first opened.
const std::vector<std::string>& CommandFiles();
