// Every command of the window that reads a file, applies a table, saves a
// grid, runs the board through the outputs or draws the board view runs
// here, as one run of the run limit (model/run_limit.h): whatever it throws
// (the limit's stop, a file too large for memory, a fault of the program)
// stops that command only. The program stays open, and the log's last line
// says why: "Processing stopped: " and the reason; `after_stop`, when
// given, then ends the command's work (PROCESS empties the half-read
// board).
// The files the command writes wait under temporary names
// (model/commit/commit.h): they take their names when it returns, all
// of them or none, and are removed when it throws, so a stopped command
// changes no file. A wait for another run's lock on an output folder is
// shown while the command runs, and may be stopped (app/folder_wait.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

// How a command that wrote nothing ended, in the few words the status bar
// shows for it: never the text of a step that did not finish.
enum class CommandEnding {
  RefusedAtStart,        // an output cannot be written, or two name one file
  RefusedOverBoardFile,  // an output names a file the board was read from
  ReadFailed,            // the input could not be read
  NoComponent,           // the board holds nothing to place
  NoBoard,               // the lists hold no board read whole
  OtherBoard,            // the input box names another file than the board's
  NotWritten,            // a file could not be written: none was
  StoppedWaiting,        // another run held an output folder for all the time a run waits
  Stopped,               // the run's limit, or any other throw
};
// The status bar's text for `command` ("PROCESS", "Save Feeders", ...)
// ended so: "Save Feeders wrote nothing: no board is read".
std::string CommandEndingText(const std::string& command, CommandEnding ending);
void ShowCommandEnding(const std::string& command, CommandEnding ending);

// Gives the command's files their names now, all or none, and says so when
// none took it: each file that failed at the commit and why, then "no
// outputs were written; the output files of earlier runs are unchanged",
// or, when earlier files could not be put back, which files hold the new
// board (added to `holding_new` when given). A run that failed to write a
// file before commits nothing. These lines never stop the run. True when
// every file took its name.
bool CommitCommandOutputs(std::vector<std::string>* holding_new = nullptr);

void RunWindowCommand(const std::function<void()>& command, const std::function<void()>& after_stop = nullptr);

// The commands that write a board's outputs again from the lists ("Save
// Feeders", "Reload Feeder List", "Update Feeders + Costs", "SAVE ORIGIN",
// the tray pages' updates, the Component List's program) run here, under
// the name the status bar gives them: as RunWindowCommand runs a command,
// but only when the lists hold a board read whole and the input box still
// names the file it was read from. Before any PROCESS, or after one whose
// read failed or stopped, they would write an empty board over the good
// files of the last; with another file chosen, the last board under the
// new file's names. They write nothing, and say so in one line. One whose
// output names a file the board was read from writes nothing either.
// Before writing, the output fields get the names PROCESS would give them
// now (TForm1::NameOutputsForBoard). However it ends without writing, the
// status bar says how.
void RunBoardOutputCommand(const std::string& name, const std::function<void()>& command);
// Whether the lists hold a board read whole from the file the input box
// names (compared as files: "./B.PCB" names B.PCB); when not, the line
// says so, and `why` (when given) which of the two it is.
bool HasBoardForOutputs(CommandEnding* why = nullptr);
// Ends a command that wrote the board's files again: they take their
// names, and the status bar says so when they did not. After a PROCESS
// whose files could not take their names, a command that writes some of
// that set names in one line the files of the set still left from the
// board before. True when written.
bool CommitBoardOutputs(const std::string& name);
// The input whose outputs are written: the file the board in the lists was
// read from, once one is read whole; before (within PROCESS), the input
// box's. Titles and side files take their names from it, never from what
// the box was changed to since.
std::string BoardInputPath();

// PROCESS read its board whole but its files (CommandFiles) could not take
// their names: the folder still holds the board before in all of them but
// those in `holding_new`, until a command writes them. Forgotten when the
// next PROCESS starts.
void NoteProcessSetUnwritten(const std::vector<std::string>& holding_new);
void ForgetUnwrittenProcessSet();
