// The commit: every temporary of a run takes its file's name, or none does.
// Under a lock on each folder, a record (model/commit/record.h) is written
// and synced before any name or file changes, with the mark of each file's
// earlier and new text; then each earlier file is
// kept under a hidden link (copied aside where the filesystem takes no
// links: vfat, some network mounts; never renamed aside, which would leave
// no file under its name for a moment), and a file written in place has
// its earlier and its new text copied to kept files. Then each temporary,
// synced, is renamed over its file, or the new text is written into the
// file itself. A step that fails puts every file back from the record; a
// run killed on the way leaves the record, and the next run into the folder
// puts the files back from it. The record goes once every file has its new
// text and the folder is synced.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/commit_set.h"
#include "model/commit/faults.h"
#include "model/commit/file_text.h"
#include "model/commit/folder_lock.h"
#include "model/commit/put_back.h"
#include "model/commit/record.h"
#include "model/commit/run_state.h"
#include "model/commit/state_folder.h"
#include "model/commit/target.h"
#include "model/commit/temporary_names.h"
#include "model/file_sync.h"
#include "model/whole_file.h"

namespace {

// The commit's share of one folder.
struct FolderCommit {
  KeepingPlace kept;  // where the texts of files written in place are kept
  CommitRecord record;
  // The output folder as its files' paths were resolved, and the state
  // folder once the record or kept texts go there: opened once, every
  // step reaches them through these (the record holds their descriptors).
  FolderHandle dir;
  FolderHandle state_dir;
  bool UsesState() const {
    return !record.place.beside ||
           std::any_of(record.files.begin(), record.files.end(), [](const RecordEntry& e) { return e.kept_in_state; });
  }
  // Whether the commit makes, renames or removes a name in the folder: its
  // record or kept texts lie there, or a file takes its text by rename.
  // Files written in place whose texts are kept in the state folder change
  // no name, and their folder needs no sync (one this user may only
  // search could not be opened for one).
  bool NamesChange() const {
    return record.place.beside ||
           std::any_of(record.files.begin(), record.files.end(), [](const RecordEntry& e) { return !e.kept_in_state; });
  }
};

// One file of the commit.
struct CommitStep {
  OutputTemporary* file;
  size_t folder;  // in the commit's folders
  size_t entry;   // in that folder's record
};

// The mark of the text `name` in `dir` holds now and the file's stamp,
// read without following a link or waiting on a pipe.
bool MarkOfFile(int dir, const std::string& name, TextMark& mark, FileStamp& stamp, int& error) {
  const int fd = OpenPlainFileAt(dir, name);
  struct stat info {};
  const bool marked = fd >= 0 && fstat(fd, &info) == 0 && MarkOfDescriptor(fd, mark);
  stamp = StampOf(info);
  if (!marked) error = errno ? errno : EIO;
  if (fd >= 0) ::close(fd);
  return marked;
}

// Fills the record's entry of a file from the files as they stand under the
// lock; nothing is made yet.
bool PlanStep(OutputTemporary& file, const FolderCommit& folder, RecordEntry& entry, int& error) {
  const OutputTarget& target = file.target;
  entry.in_place = target.in_place;
  entry.name = target.name;
  entry.owner = geteuid();
  if (!MarkOfDescriptor(file.fd, entry.fresh)) {
    error = errno ? errno : EIO;
    return false;
  }
  if (target.in_place) {
    if (!MarkOfFile(target.Dir(), target.name, entry.earlier, entry.before, error)) return false;
    entry.kept_in_state = !folder.kept.beside;
    const int kept_dir = entry.kept_in_state ? folder.state_dir->fd : target.Dir();
    entry.kept = UnusedKeptFileName(kept_dir, KeptFileKind::OldFile, folder.kept.prefix);
    entry.new_text = UnusedKeptFileName(kept_dir, KeptFileKind::NewText, folder.kept.prefix);
    return true;
  }
  // The new text is on the disk before it takes its name. What will then
  // stand under the name is known now: nothing writes the temporary from
  // here on, and a rename keeps its inode and modification time.
  if (OutputStepFails(OutputStep::Sync, error)) return false;
  struct stat temporary {};
  if (!SyncDescriptor(file.fd) || fstat(file.fd, &temporary) != 0) {
    error = errno;
    return false;
  }
  entry.after = StampOf(temporary);
  struct stat now {};
  if (fstatat(target.Dir(), target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(now.st_mode)) {  // something took its name meanwhile
      error = S_ISDIR(now.st_mode) ? EISDIR : EEXIST;
      return false;
    }
    if (!MarkOfFile(target.Dir(), target.name, entry.earlier, entry.before, error)) return false;
    entry.kept = UnusedKeptFileName(target.Dir(), KeptFileKind::OldFile);
    // Root keeps the replaced file's owner on its temporary.
    entry.owner = temporary.st_uid;
  }
  entry.temporary = file.name.empty() ? UnusedKeptFileName(target.Dir(), KeptFileKind::Temporary) : file.name;
  return true;
}

// Whether a later run can reach the record and each hidden file of
// `entry` by path, as it does to put back a killed commit: a hidden file
// whose path is longer than the system takes could never be put back.
bool HiddenPathsFit(const CommitRecord& record, const RecordEntry& entry) {
  if (WritingRecordPath(record.Path()).size() >= PATH_MAX) return false;
  for (const std::string* name : {&entry.temporary, &entry.kept, &entry.new_text})
    if (!name->empty() && KeptPath(record, entry, *name).size() >= PATH_MAX) return false;
  return true;
}

// Gives an unnamed temporary its hidden name from the record, locked as
// long as the run holds it.
bool NameTemporary(OutputTemporary& file, const std::string& name, int& error) {
  if (!file.name.empty()) return true;
  flock(file.fd, LOCK_EX | LOCK_NB);
  const std::string handle = "/proc/self/fd/" + std::to_string(file.fd);
  const int dir = file.target.Dir();
  if (linkat(AT_FDCWD, handle.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
      (errno == EEXIST || linkat(file.fd, "", dir, name.c_str(), AT_EMPTY_PATH) != 0)) {
    error = errno;
    return false;
  }
  file.name = name;
  return true;
}

// Copies every byte of `from` into the new file `name` in `dir`, synced;
// with `like`, the copy takes that file's owner, group, mode and times as
// they stand. A copy cut short is removed.
bool CopyToNewFile(int from, int dir, const std::string& name, const OutputTarget* like, int& error) {
  errno = 0;
  const int to = openat(dir, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
  struct stat info {};
  bool done = to >= 0 && fstat(from, &info) == 0 && CopyBytes(from, to);
  if (done && like) {
    OutputTarget as_now = *like;
    as_now.exists = true;
    as_now.info = info;
    TakeTargetsAttributes(to, as_now);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    futimens(to, times);
  }
  done = done && SyncDescriptor(to);
  if (!done) error = errno ? errno : EIO;
  if (to >= 0 && !done) RemoveIfSameFile(dir, name, to);
  if (to >= 0 && ::close(to) != 0 && done) {
    done = false;
    error = errno;
    // Still the copy: the close reports a write that did not reach it.
    if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_uid == geteuid()) unlinkat(dir, name.c_str(), 0);
  }
  return done;
}

// Copies the output's file itself into the new file `name` in `dir`.
bool CopyTargetToNewFile(const OutputTarget& target, int dir, const std::string& name, const OutputTarget* like,
                         int& error) {
  const int from = OpenPlainFileAt(target.Dir(), target.name);
  if (from < 0) {
    error = errno;
    return false;
  }
  const bool copied = CopyToNewFile(from, dir, name, like, error);
  ::close(from);
  return copied;
}

// Makes a hidden file of `record` with `make`, which makes it under the
// name it is given, or fails with `error` set. A name another file has
// (EEXIST from the making call itself) is answered at once with the next
// name, which the record, written again first, names: a kill then leaves a
// record that names what the run made, and the other file is never touched.
bool TakeHiddenName(CommitRecord& record, std::string& name, int dir, KeptFileKind kind, const std::string& prefix,
                    const std::function<bool(const std::string&)>& make, int& error) {
  // Another user cannot make names as fast as the run takes the next one
  // for ever; past this many, the output fails with EEXIST.
  constexpr int kMostTaken = 1000;
  for (int taken = 0;; ++taken) {
    if (make(name)) return true;
    if (error != EEXIST || taken == kMostTaken) return false;
    name = UnusedKeptFileName(dir, kind, prefix);
    if (!RewriteRecord(record, error)) return false;
  }
}

// Makes what the record says is kept: the temporary's name, the earlier
// file's link or copy, a file written in place's two texts. No output
// changes here.
bool KeepStep(OutputTemporary& file, CommitRecord& record, RecordEntry& entry, int& error) {
  const OutputTarget& target = file.target;
  const int kept_dir = entry.kept_in_state ? record.state_dir : record.dir;
  const std::string prefix = entry.kept_in_state ? record.state.prefix : std::string();
  if (target.in_place) {
    const auto copy_earlier = [&](const std::string& name) {
      return CopyTargetToNewFile(target, kept_dir, name, nullptr, error);
    };
    const auto copy_new = [&](const std::string& name) { return CopyToNewFile(file.fd, kept_dir, name, nullptr, error); };
    return TakeHiddenName(record, entry.kept, kept_dir, KeptFileKind::OldFile, prefix, copy_earlier, error) &&
           TakeHiddenName(record, entry.new_text, kept_dir, KeptFileKind::NewText, prefix, copy_new, error);
  }
  const auto name_temporary = [&](const std::string& name) { return NameTemporary(file, name, error); };
  if (!TakeHiddenName(record, entry.temporary, kept_dir, KeptFileKind::Temporary, prefix, name_temporary, error))
    return false;
  if (entry.kept.empty()) return true;
  const auto keep_earlier = [&](const std::string& name) {
    if (!ActsAsVfat() && linkat(target.Dir(), target.name.c_str(), kept_dir, name.c_str(), 0) == 0) return true;
    if (!ActsAsVfat() && errno == EEXIST) {
      error = EEXIST;
      return false;
    }
    return CopyTargetToNewFile(target, kept_dir, name, &target, error);
  };
  return TakeHiddenName(record, entry.kept, kept_dir, KeptFileKind::OldFile, prefix, keep_earlier, error);
}

// Copies the new text into the file itself, its owner, group, ACL and
// attributes untouched, syncs it and adds its stamp to the record: a later
// run's write of the same text over it then tells from the commit's.
bool CopyInPlace(const OutputTemporary& file, CommitRecord& record, size_t entry, int& error) {
  errno = 0;
  const int fd = openat(file.target.Dir(), file.target.name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  struct stat written {};
  bool done = fd >= 0 && WriteTextInPlace(file.fd, fd, OutputStep::Truncate, error) && fstat(fd, &written) == 0;
  if (!done && !error) error = errno ? errno : EIO;
  if (fd >= 0) ::close(fd);
  return done && NoteWritten(record, entry, StampOf(written), error);
}

bool TakeNewText(OutputTemporary& file, CommitRecord& record, size_t entry, int& error) {
  if (OutputStepFails(OutputStep::Commit, error)) return false;
  if (file.target.in_place) return CopyInPlace(file, record, entry, error);
  if (OutputStepFails(OutputStep::Place, error)) return false;
  if (renameat(file.target.Dir(), file.name.c_str(), file.target.Dir(), file.target.name.c_str()) != 0) {
    error = errno;
    return false;
  }
  file.name.clear();
  // The renamed file is known without its line, which only adds its change
  // time: a line that cannot be added fails nothing.
  struct stat renamed {};
  int unsaid = 0;
  if (fstat(file.fd, &renamed) == 0) NoteWritten(record, entry, StampOf(renamed), unsaid);
  return true;
}

// Syncs the names of the folder `dir` (named `folder` in the log) to the
// disk; a folder that cannot be synced is named in a line, as a folder: no
// output is to blame.
bool SyncFolderOrSay(const std::string& folder, int dir, int file_in_it, std::vector<std::string>& lines) {
  int error = 0;
  if (!OutputStepFails(OutputStep::FolderSync, error) && SyncFolderAt(dir, file_in_it)) return true;
  if (!error) error = errno ? errno : EIO;
  lines.push_back(DiskFailureLine("the folder " + folder, "synced", error));
  return false;
}

bool SyncOutputFolder(const FolderCommit& folder, int file_in_it, std::vector<std::string>& lines) {
  return !folder.NamesChange() || SyncFolderOrSay(folder.record.folder, folder.dir->fd, file_in_it, lines);
}

// Opens the state folder once the record or kept texts go there, without
// following a link in its place; its descriptor goes in the record.
bool OpenStateFolder(FolderCommit& folder, int& error) {
  CommitRecord& record = folder.record;
  if (record.state.folder.empty() || (folder.state_dir && folder.state_dir->path == record.state.folder)) return true;
  folder.state_dir = OpenFolderHandle(record.state.folder, true);
  record.state_dir = folder.state_dir ? folder.state_dir->fd : -1;
  if (!folder.state_dir) error = errno;
  return folder.state_dir != nullptr;
}

// Puts the folder's record at `place`: beside the outputs where this
// user's record names there are free, else in the folder's place in the
// state folder (a place there not found yet, with no folder, is found
// now), which is the folder's state place too, where the kept texts go.
// Where no place is free, the folder has none left for the record.
bool PlaceRecord(FolderCommit& folder, KeepingPlace place, std::vector<std::string>& lines, int& error) {
  CommitRecord& record = folder.record;
  std::string blocked;
  if (place.beside && RecordNamesFree(place, blocked)) {
    record.place = place;
    return true;
  }
  if (place.beside) lines.push_back(blocked);
  if ((place.beside || place.folder.empty()) && !StatePlace(record.folder, true, place, error)) {
    lines.push_back("no record of the commit can be kept for " + record.folder + ": " +
                    StateFolderRefusal("the state folder cannot be used (" + std::string(strerror(error)) + ")"));
    return false;
  }
  record.place = record.state = place;
  if (RecordNamesFree(place, blocked)) return true;
  lines.push_back(blocked);
  error = EEXIST;
  lines.push_back("no record of the commit can be kept for " + record.folder + ": no output was written there");
  return false;
}

// Writes the folder's record where PlaceRecord put it; where another file
// has taken one of its names beside the outputs since (EEXIST from the
// run's own call), it goes to the state folder at once, as if the name had
// been taken before. A record that cannot be written, or whose folder
// cannot be synced, is named in a line as such; a name taken in the state
// folder too, by the file that took it.
bool WriteFolderRecord(FolderCommit& folder, std::vector<std::string>& lines, int& error) {
  bool folder_unsynced = false;
  std::string taken;
  if (WriteRecord(folder.record, error, &folder_unsynced, &taken)) return true;
  if (error == EEXIST && !taken.empty() && folder.record.place.beside) {
    lines.push_back(TakenRecordNameLine(folder.record, taken));
    taken.clear();
    if (!PlaceRecord(folder, {{}, {}, false}, lines, error)) return false;  // its lines say why
    if (OpenStateFolder(folder, error) && WriteRecord(folder.record, error, &folder_unsynced, &taken)) return true;
  }
  const std::string& place = folder.record.place.folder;
  lines.push_back(!taken.empty()     ? TakenRecordNameLine(folder.record, taken)
                  : folder_unsynced ? DiskFailureLine("the folder " + (place.empty() ? "/" : place), "synced", error)
                                    : DiskFailureLine("the commit record " + folder.record.Path(), "written", error));
  return false;
}

// One commit, in the steps it goes through.
// A step that fails says why in the result (the output to blame, or a line
// when none is) and returns false. Until the records are written nothing
// has changed, and the caller only removes the temporaries; after that, a
// failure puts back what the commit changed.
class Commit {
 public:
  OutputCommit Result() const { return result_; }
  bool Empty() const { return steps_.empty(); }

  // Sorts the files written whole by their folders.
  void GatherFolders(const std::vector<OutputTemporary*>& files) {
    for (OutputTemporary* file : files) {
      if (!file->whole) continue;
      steps_.push_back({file, 0, 0});
      const FolderId id = file->target.dir->id;
      const auto found =
          std::find_if(folders_.begin(), folders_.end(), [&](const FolderCommit& f) { return f.dir->id == id; });
      steps_.back().folder = static_cast<size_t>(found - folders_.begin());
      if (found != folders_.end()) continue;
      folders_.push_back({{}, {file->target.folder, {}, {}, {}, id}, file->target.dir, nullptr});
      folders_.back().record.dir = file->target.Dir();
    }
  }

  // Locks every folder of the commit and every file of it that is there,
  // within what is left of the run's waits.
  bool Lock(FolderWaits& waits) {
    std::vector<std::pair<FolderId, std::string>> to_lock;
    for (const FolderCommit& folder : folders_) to_lock.push_back({folder.dir->id, folder.record.folder});
    std::vector<std::string> files_to_lock;
    for (const CommitStep& step : steps_) files_to_lock.push_back(step.file->target.path);
    locks_.emplace(std::move(to_lock), std::move(files_to_lock), &waits);
    if (locks_->Held()) return true;
    // Another run holds a folder (or the wait for it was stopped): nothing
    // was changed, and no output is to blame.
    result_.lines.push_back(locks_->Refusal());
    return Refuse();
  }

  // Puts back what a killed commit left in each folder, and finds where
  // its record and kept texts go.
  bool SettleFolders(std::set<std::string>& settled) {
    std::vector<FolderId> held;
    for (const FolderCommit& folder : folders_) held.push_back(folder.dir->id);
    for (size_t i = 0; i < folders_.size(); ++i) {
      FolderCommit& folder = folders_[i];
      // Settled once per run: again only where a record of this user's has
      // come since (another run of this user's killed meanwhile).
      if (!settled.contains(folder.record.folder) || RecordLeftIn(folder.dir->fd, folder.record.folder) != Look::Absent) {
        Recovery recovery = RecoverFolder(folder.record.folder, folder.dir->fd, held);
        for (std::string& line : recovery.lines) NoteOnce(result_.lines, std::move(line));
        // Its lines say what stands in the way, or that a wait of its own
        // was stopped, which stops the run.
        if (!recovery.settled || OutputState().waits.stopped) return Refuse();
        settled.insert(folder.record.folder);
      }
      if (!FindKeepingPlace(folder.record.folder, folder.kept, error_))
        return Fail(FirstIn(i), error_);
      if (!PlaceRecord(folder, folder.kept, result_.lines, error_)) return Refuse();
      if (!OpenStateFolder(folder, error_)) return Fail(FirstIn(i), error_);
    }
    return true;
  }

  // Fills each file's entry in its folder's record.
  bool PlanFiles() {
    for (CommitStep& step : steps_) {
      CommitRecord& record = folders_[step.folder].record;
      step.entry = record.files.size();
      record.files.emplace_back();
      if (!PlanStep(*step.file, folders_[step.folder], record.files.back(), error_)) return Fail(step, error_);
      if (!HiddenPathsFit(record, record.files.back())) return Fail(step, ENAMETOOLONG);
    }
    return true;
  }

  // Writes every folder's record, and for a commit into several folders
  // the set's mark, which makes it end as one (model/commit/commit_set.h).
  bool WriteRecords() {
    if (folders_.size() > 1) {
      std::vector<std::pair<std::string, FolderId>> folders;
      for (const FolderCommit& folder : folders_) folders.push_back({folder.record.folder, folder.dir->id});
      set_ = ChooseCommitSet(folders);
      for (FolderCommit& folder : folders_) folder.record.set = set_.number;
    }
    for (size_t i = 0; i < folders_.size(); ++i) {
      if (WriteFolderRecord(folders_[i], result_.lines, error_)) continue;
      for (size_t j = 0; j < i; ++j) EndRecord(folders_[j].record);
      return Refuse();  // its lines name the record or its folder, not an output
    }
    if (set_.number != 0 && !WriteCommitSet(set_, error_)) {
      for (const FolderCommit& folder : folders_) EndRecord(folder.record);
      result_.lines.push_back(
          DiskFailureLine("the mark " + set_.path + " of a commit into several folders", "written and synced", error_));
      return Refuse();
    }
    return true;
  }

  // Makes what the records say is kept, and syncs it to the disk: the kept
  // files last a power cut before any output changes.
  bool KeepEarlierTexts() {
    for (size_t taken = 0; taken < steps_.size() && result_.written; ++taken) {
      CommitStep& step = steps_[taken];
      CommitRecord& record = folders_[step.folder].record;
      if (!KeepStep(*step.file, record, record.files[step.entry], error_)) return Fail(step, error_);
    }
    for (size_t i = 0; i < folders_.size(); ++i) {
      const FolderCommit& folder = folders_[i];
      if (SyncOutputFolder(folder, FileIn(i), result_.lines) &&
          (!folder.UsesState() || SyncFolderOrSay(folder.record.state.folder, folder.record.state_dir, -1, result_.lines)))
        continue;
      return Refuse();
    }
    return true;
  }

  // Each file takes its new text, in the order the names were first opened.
  bool TakeNewTexts() {
    for (CommitStep& step : steps_)
      if (!TakeNewText(*step.file, folders_[step.folder].record, step.entry, error_)) return Fail(step, error_);
    return true;
  }

  // Every name taken, the folders are synced before the record goes: a
  // folder whose sync fails fails the commit as an output's would.
  void SyncNewNames() {
    for (size_t i = 0; i < folders_.size() && result_.written; ++i)
      if (!SyncOutputFolder(folders_[i], FileIn(i), result_.lines)) Refuse();
  }

  // Ends the set and every record; false where the commit failed, before
  // or here.
  bool End() {
    // A record whose end cannot be made to last fails the commit too: left,
    // it would put the earlier set back after a power cut anyway. Where the
    // set's end mark ends the commit, a record left is ended by it.
    const bool set_ended = result_.written && set_.number != 0 && EndCommitSet(set_);
    if (result_.written && set_.number != 0 && !set_ended) {
      result_.lines.push_back(DiskFailureLine("the mark " + set_.path + " of a commit into several folders",
                                              "ended and synced", errno ? errno : EIO));
      Refuse();
    }
    bool all_ended = true;
    for (; ended_ < folders_.size() && result_.written; ++ended_) {
      if (EndRecord(folders_[ended_].record, &error_)) continue;
      all_ended = false;
      if (set_ended) continue;
      result_.lines.push_back(
          DiskFailureLine("the end of the commit record " + folders_[ended_].record.Path(), "synced", error_));
      Refuse();
    }
    if (!result_.written) return false;
    if (set_.number != 0 && all_ended) RemoveCommitSet(set_);
    return true;
  }

  // Gives every file the commit changed its earlier text again, folder by
  // folder; a record that cannot end so stays, for the next run into its
  // folder, and the files it could not put back are named.
  void PutBack() {
    // The folders whose records ended before one failed keep their new
    // text: nothing of theirs is left to put back, and the last line says
    // so.
    const size_t first_unended = ended_ == 0 ? 0 : ended_ - 1;
    for (const CommitStep& step : steps_)
      if (step.folder < first_unended) result_.holding_new.push_back(step.file->given);
    bool all_back = true;
    for (size_t i = first_unended; i < folders_.size(); ++i) {
      const FolderCommit& folder = folders_[i];
      const RolledBack done = RollBackRecord(folder.record);
      if (!done.Has(BackOutcome::Failed) && !done.KeepsDamage() && done.synced && EndRecord(folder.record))
        continue;
      all_back = false;
      NameFilesNotPutBack(i, done);
      if (!done.synced)
        result_.lines.push_back("the folder " + folder.record.folder +
                                " could not be synced: its files hold the earlier board, but may not survive a power cut");
    }
    // While a folder's record stays, so does its set, for the next run to
    // put back every folder of it.
    if (set_.number != 0 && all_back) RemoveCommitSet(set_);
  }

 private:
  // An output to blame for the failure.
  bool Fail(const CommitStep& step, int why) {
    result_.written = false;
    result_.failed.push_back({step.file->given, why});
    return false;
  }
  // A failure that no output is to blame for: its lines say what it was.
  bool Refuse() {
    result_.written = false;
    return false;
  }

  const CommitStep& FirstIn(size_t folder) const {
    return *std::find_if(steps_.begin(), steps_.end(), [&](const CommitStep& s) { return s.folder == folder; });
  }

  // A file of the commit's on the folder's filesystem, for a folder that
  // cannot be opened to be synced: its temporaries lie there, and so do
  // the files locked.
  int FileIn(size_t folder) const {
    for (const CommitStep& step : steps_)
      if (step.folder == folder && !step.file->target.in_place) return step.file->fd;
    return locks_->DescriptorIn(folders_[folder].dir->id);
  }

  // The files of folder `folder` that its put-back failed for, or found
  // damaged: each holds the new board's text, or is cut short. The record
  // stays: the next run into the folder puts these back.
  void NameFilesNotPutBack(size_t folder, const RolledBack& done) {
    for (const CommitStep& step : steps_) {
      if (step.folder != folder) continue;
      const RecordEntry& entry = folders_[folder].record.files[step.entry];
      const auto not_back = [&entry](const BackEntry& file) {
        return file.name == entry.name && (file.outcome == BackOutcome::Failed || file.outcome == BackOutcome::Damaged);
      };
      if (std::none_of(done.files.begin(), done.files.end(), not_back)) continue;
      const OutputTarget& target = step.file->target;
      const bool holds_new = WhatFileHolds(target.Dir(), target.name, entry.earlier, entry.fresh) == FileHolds::New;
      (holds_new ? result_.holding_new : result_.unsettled).push_back(step.file->given);
    }
  }

  OutputCommit result_;
  std::vector<CommitStep> steps_;
  std::vector<FolderCommit> folders_;
  std::optional<FolderLocks> locks_;  // held from Lock to the commit's end
  CommitSet set_;
  size_t ended_ = 0;  // the records End went through
  int error_ = 0;
};

}  // namespace

OutputCommit CommitTemporaries(const std::vector<OutputTemporary*>& files) {
  Commit commit;
  OutputRunState& run = OutputState();
  commit.GatherFolders(files);
  if (commit.Empty()) return commit.Result();
  if (!commit.Lock(run.waits) || !commit.SettleFolders(run.settled) || !commit.PlanFiles() || !commit.WriteRecords())
    return commit.Result();
  if (commit.KeepEarlierTexts()) commit.TakeNewTexts();
  commit.SyncNewNames();
  if (!commit.End()) commit.PutBack();
  return commit.Result();
}
