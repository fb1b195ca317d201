// Where an output's new text waits until its run is over. Every file
// opened through OutputFile is written under a hidden temporary name in the
// folder of the file it replaces (a symbolic link is followed to its file,
// and the link stays), with that file's permission bits, or for a new file
// those an ordinary create gives (0666 less the umask). While a run lasts,
// the temporaries wait: when the run's command returns they take their
// names, and when it stops (a throw, or a run that ends without outputs)
// they are removed, so the files of earlier runs stay exactly as they were.
// A file opened outside any run takes its name when it is closed whole.
#pragma once

#include <string>
#include <vector>

// Opens the temporary that will replace `path`, empty. A name the run has
// opened before gets its own temporary again, emptied: the last text
// written under a name is the one that takes it. Refuses, before anything
// is made, what Open always refused: an existing file that cannot be
// opened for writing (EACCES), something that is not a plain file
// (kNotPlainFileError), and a folder that lets no temporary be made.
// Returns a descriptor and the temporary's number, or -1 with `error` set.
int OpenOutputTemporary(const std::string& path, int& error, int& temporary);

// The temporary's file was closed, `whole` or not. Outside a run a whole
// file takes its name now and a file not written whole is removed, leaving
// the earlier file; false when the file does not take its name (`error`
// says why when the rename failed). Within a run it only notes whether the
// text is whole.
bool CloseOutputTemporary(int temporary, bool whole, int& error);

// Whether `path` could be written by a run, checked as OpenOutputTemporary
// checks it; nothing is left behind. On failure `error` says why.
bool CanOpenOutput(const std::string& path, int& error);

// The name under which the newest text of `path` is found: the run's
// temporary for it while one waits, else `path` itself. Reads within a run
// go through it, so a file the run wrote reads as the run wrote it.
std::string OutputTextName(const std::string& path);

// A file that could not take its name when its run ended.
struct UncommittedOutput {
  std::string path;
  int error;
};

// The temporaries of one command. Runs may sit one inside another; only
// the outermost decides. Leaving the scope without Commit discards.
class OutputRun {
 public:
  OutputRun();
  ~OutputRun();
  OutputRun(const OutputRun&) = delete;
  OutputRun& operator=(const OutputRun&) = delete;
  // Every waiting temporary written whole takes its name, in the order the
  // names were first opened; one not written whole is removed and the
  // earlier file stays. Returns the files whose rename failed: their
  // temporaries are removed and the earlier files stay.
  std::vector<UncommittedOutput> Commit();
};

// Removes every waiting temporary: the run wrote nothing.
void DiscardRunOutputs();

// The number of temporaries waiting, for tests.
size_t WaitingOutputCount();
