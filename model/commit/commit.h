// Where an output's new text waits until its run is over. Every file
// opened through OutputFile is written first to a temporary: an unnamed
// file in the folder of the file it replaces where the filesystem has them
// and /proc names descriptors (a symbolic link is followed to its file,
// and the link stays), else a hidden one that the run holds locked
// (model/commit/temporary_names.h); a file written in place at the commit
// (model/commit/target.h) waits in an unnamed memory file. The first
// temporary a run makes in a folder puts back there what a killed commit
// left (model/commit/record.h). Two names share a temporary only when
// they lead to one file: one name in one folder, the folder known by its
// device and inode (FolderAndNameKey). A temporary has the replaced file's
// owner, group and permission bits, or for a new file those an ordinary
// create gives there (0666 less the umask, or as the folder's default ACL
// says). While a run lasts, the temporaries wait; when the run's command
// has written every one whole they all take their names at once
// (model/commit/commit.cpp), or none does, and when it stops (a throw, a
// failed write, a run that ends without outputs) they are removed, so the
// files of earlier runs stay exactly as they were. A file opened outside
// any run takes its name when it is closed whole.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The switches tests put into the commit's steps (failures, kills, waits;
// acting as on vfat or without /proc) are reached through this header.
#include "model/commit/faults.h"

// Why a file cannot be written, beyond errno values: OutputFile::OpenError
// and the errors of a commit, which OpenFailureReason (model/text_file.h)
// puts in words. -1 is kNotPlainFileError (model/plain_file.h).
// A path that leads to a file the run read, or the last board was read
// from (RefusesOutputOverFileRead).
inline constexpr int kFileReadError = -2;
// The file's folder, not the file, keeps the new text out: it lets this
// user make no file there.
inline constexpr int kFolderRefusesFileError = -3;
// Another run held the file's folder locked for as long as a run waits for
// it, the user stopped that wait, or the state folder the file needs is
// not this user's own alone.
inline constexpr int kFolderLockedError = -4;
inline constexpr int kFolderWaitStoppedError = -5;
inline constexpr int kStateFolderNotOwnError = -6;
// The name is, or leads through, a symbolic link that another user made to
// where the kernel would not let that user write (ForeignLinkReason names
// it).
inline constexpr int kForeignLinkError = -7;

// Opens the temporary that will replace `path`, empty. A name the run has
// opened before gets its own temporary again, emptied: the last text
// written under a name is the one that takes it. Refuses, before anything
// is made, what CanOpenOutput refuses. Within a run, a temporary that
// cannot be made (other than for a pipe, a device or a folder of that name,
// which the run skips by design) means the run writes nothing. Returns a
// descriptor and the temporary's number, or -1 with `error` set.
int OpenOutputTemporary(const std::string& path, int& error, int& temporary);

// The temporary's file was closed, `whole` or not (`write_error` says why
// not). Outside a run a whole file takes its name now and a file not
// written whole is removed, leaving the earlier file; false when the file
// does not take its name (`error` says why when that failed at the
// rename). Within a run it notes whether the text is whole: one that is not
// means the run writes nothing.
bool CloseOutputTemporary(int temporary, bool whole, int write_error, int& error);

// Whether `path` could be written by a run, checked as the commit will
// need it: a plain file or none, names within the folder's limits, a file
// this user may write, reached through no link of another user's that
// leads where that user may not write, a folder that takes a temporary or
// a file that can be written in place. Nothing is left behind. On failure
// `error` says why (kFolderRefusesFileError when the folder stands in the
// way, kForeignLinkError for such a link).
bool CanOpenOutput(const std::string& path, int& error);

// Why CanOpenOutput refuses `path` with kForeignLinkError, in words for
// the log, as the check that refused it found: "the link L was made by
// NAME (uid N), who may not write F" (or search D, make files in D,
// replace F in the sticky folder D), or "the link L was made by uid N,
// whose groups this system does not know". A link another user made is
// followed only where the kernel would let its maker do there what the
// run will (model/commit/link_maker.h), as judged when the path is
// resolved, whatever this user may write. The path is resolved once, and
// the run then reaches the file only through the folder it opened: a
// folder on the way that another user swaps for a link later in the run
// does not steer it elsewhere. A link of this user's own leads anywhere.
std::string ForeignLinkReason(const std::string& path);

// Opens the newest text of `path` for reading: the temporary of the file
// it leads to while one waits (of the run, or of a file still open), so a
// file the run wrote reads as the run wrote it, else `path` itself, a plain
// file only (OpenPlainFile). `temporary` says which. Returns a descriptor
// the caller closes, or -1 with errno set. No name is opened for a
// temporary, so this needs no /proc; its descriptor shares the writer's
// file offset: read it with pread, and put back an offset moved.
int OpenOutputText(const std::string& path, bool& temporary);

// A file of a run that could not be written, and why (an errno value).
struct UncommittedOutput {
  std::string path;
  int error;
};

// What the commit of a run did.
struct OutputCommit {
  bool written = true;  // every file took its new text
  // The files that failed at the commit, and why (a file that failed while
  // it was written was named when it was closed).
  std::vector<UncommittedOutput> failed;
  // Files whose earlier text could not be put back after the commit
  // failed: they hold the new board's text.
  std::vector<std::string> holding_new;
  // Files that could not be put back and hold neither text whole (a write
  // in place cut short): the next run into their folder puts them back.
  std::vector<std::string> unsettled;
  // Files of a run that failed before its commit, removed unwritten.
  size_t discarded = 0;
  // Lines for the log, before any other of the commit's: what settling the
  // folders found (a killed commit put back, a record that is not this
  // user's), and why a commit that no output is to blame for failed.
  std::vector<std::string> lines;
  bool Written() const { return written; }
};

// The temporaries of one command. Runs may sit one inside another; only
// the outermost decides. Leaving the scope without Commit discards.
class OutputRun {
 public:
  OutputRun();
  ~OutputRun();
  OutputRun(const OutputRun&) = delete;
  OutputRun& operator=(const OutputRun&) = delete;
  // The outermost run's files take their new text, all of them or none.
  OutputCommit Commit();
};

// Commits the outermost run's files now, from within its command, so the
// command can say how its run ended; the run goes on with no file waiting.
OutputCommit CommitRunOutputs();

// The lines the settling of folders left for the log since they were last
// taken (a commit outside any run, or a run that ended without its commit).
std::vector<std::string> TakeCommitNotes();

// Whether a file of the run failed while it was written: the run will
// write nothing.
bool RunOutputsFailed();

// Removes every waiting temporary: the run wrote nothing.
void DiscardRunOutputs();

// The number of temporaries waiting, for tests.
size_t WaitingOutputCount();

// A wait for a lock that another run holds, as told to the observer.
enum class FolderWaitStep {
  Begins,  // the lock is held by another run: once, before any wait
  Lasts,   // again and again while it lasts, from about a second on
  Ends,    // once, after Begins, however the wait ended
};
struct FolderWait {
  FolderWaitStep step;
  std::string folder;  // the output folder, as the run names it
  bool first = false;  // the first Lasts: the moment to tell the user
  bool ran_out = false;  // Ends: the run's waits lasted the bound, and the lock was not taken
};

// Told of every wait for a folder's lock. Its answer to Begins and Lasts
// says whether to go on waiting: false stops the wait at once, and the
// lock is not taken (the window's Stop; a run the user already stopped).
// Its answer to Ends is not looked at. Between two Lasts the wait sleeps a
// few milliseconds, so the observer may let the window paint there. An
// empty observer (the default) waits to the bound without a word.
using FolderWaitObserver = std::function<bool(const FolderWait&)>;
void SetFolderWaitObserver(FolderWaitObserver observer);

// How long a wait lasts before Lasts is first told (about a second) and
// how long a run waits in all, whatever the number of its files and
// folders, before a lock it waits for is not taken (about 30 s: an honest
// run holds a folder for milliseconds, a few seconds on a slow stick);
// once a wait has ended so, or was stopped, no lock of the run waits
// again. For tests; zero durations restore the defaults.
void SetFolderWaitTimes(std::chrono::milliseconds notice, std::chrono::milliseconds bound);

// The line that says a run waits: "waiting for another run that writes
// into FOLDER".
std::string FolderWaitLine(const std::string& folder);

// Why a lock of `folder` was not taken (kFolderLockedError,
// kFolderWaitStoppedError or kStateFolderNotOwnError),
// in words for the log, naming the folder: "another run writes into the
// folder F and held it locked all the 30 s this run waited for it" (the
// time the run truly waited for that folder when it was last refused
// there), "the wait for another run that writes into the folder F was
// stopped", or the state folder's refusal.
std::string FolderLockReason(int error, const std::string& folder);
