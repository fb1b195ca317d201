#include "model/commit/put_back.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

#include "model/commit/commit_set.h"
#include "model/commit/file_stamp.h"
#include "model/commit/file_text.h"
#include "model/commit/folder_at.h"
#include "model/commit/folder_lock.h"
#include "model/commit/output_folder.h"
#include "model/commit/run_state.h"
#include "model/commit/state_folder.h"
#include "model/commit/temporary_names.h"
#include "model/name_list.h"
#include "model/path_key.h"

namespace {

// Moves a record of this user's that is not to be acted on out of the way,
// kept for a person to look at, as "<name>.<why>-<time>": its path after,
// or empty where it could not be moved.
std::string SetRecordAside(int dir, const std::string& dir_path, const std::string& name, const std::string& why) {
  const std::string aside = name + "." + why + "-" + std::to_string(static_cast<long long>(time(nullptr)));
  return RenameToFreeName(dir, dir_path, name, aside);
}

// This user's hidden kept texts in the folder `folder_fd`, named by
// `folder`: what a record that cannot be read may have kept. Where the
// folder cannot be listed, or a name in it looked at, `unseen` (when
// given) gets the part of a line that names the folder and why.
std::vector<std::string> KeptTextsIn(int folder_fd, const std::string& folder, const std::string& prefix,
                                     std::string* unseen = nullptr) {
  std::vector<std::string> kept;
  DIR* dir = folder_fd < 0 ? nullptr : ListFolder(folder_fd);
  int why = dir ? 0 : errno;
  while (const dirent* entry = dir ? readdir(dir) : nullptr) {
    const std::string name = entry->d_name;
    errno = 0;
    if (IsHiddenName(name, prefix) && !name.ends_with(".new") && IsKeptFile(dirfd(dir), name, geteuid()))
      kept.push_back(Joined(folder, name));
    else if (errno != 0 && errno != ENOENT) why = errno;
  }
  if (why && unseen) *unseen += "; the kept earlier texts of its files could not be looked for in " + folder + " (" +
                                strerror(why) + ")";
  if (dir) closedir(dir);
  std::sort(kept.begin(), kept.end());
  return kept;
}

std::string UndoneLine(const std::string& folder, const RolledBack& done) {
  std::string line;
  const auto part = [&](const std::string& what, BackOutcome outcome) {
    std::vector<std::string> named;
    for (const BackEntry& file : done.files)
      if (file.outcome == outcome)
        named.push_back(file.name + (file.kept.empty() ? "" : " (its earlier text is kept as " + file.kept + ")"));
    if (!named.empty()) line += (line.empty() ? "" : "; ") + what + JoinNames(named);
  };
  part("put back ", BackOutcome::PutBack);
  part("removed ", BackOutcome::Removed);
  part("could not put back ", BackOutcome::Failed);
  part("written again after it: ", BackOutcome::Edited);
  part("could not tell which run wrote it last: ", BackOutcome::Unsure);
  if (line.empty()) return {};
  return "an interrupted earlier run was undone in " + folder + ": " + line;
}

// The line for a put-back that found kept earlier texts not whole, or
// could give some no visible name: the files and the hidden texts.
std::string DamageLine(const std::string& folder, const RolledBack& done) {
  const std::vector<std::string> damaged = done.Names(BackOutcome::Damaged),
                                 edited_damaged = done.Names(BackOutcome::EditedDamaged),
                                 damaged_kept = done.HiddenKept(true), kept_hidden = done.HiddenKept(false);
  std::string line = "an interrupted earlier run in " + folder;
  if (!damaged.empty()) line += " could not be undone for " + JoinNames(damaged) + ": its kept earlier texts are not whole";
  if (!edited_damaged.empty())
    line += std::string(damaged.empty() ? ": " : "; ") + JoinNames(edited_damaged) +
            " changed after it and left as it is, but the kept earlier texts are not whole";
  if (!damaged_kept.empty()) line += "; what is left of them is in " + JoinNames(damaged_kept);
  if (!kept_hidden.empty())
    line += std::string(damaged.empty() && edited_damaged.empty() ? ": " : "; ") +
            "no visible name could be made for the earlier texts kept in " + JoinNames(kept_hidden) + ", which stay";
  return line;
}

// An ended set's mark goes once each of its folders, the one settled now
// (`out`, -1 for none) among them, is found without a record; one that
// cannot be opened by identity or looked in keeps it, and its record, met
// later, is ended, not put back.
void RemoveSetOnceSettled(const CommitSet& set, int out) {
  for (const auto& [folder, then] : set.folders) {
    const FolderHandle there = OpenFolderOfSet(folder, then, IdOf(out));
    if (!there || RecordLeftIn(there->fd, folder) != Look::Absent) return;
  }
  RemoveCommitSet(set);
}

// Where the earlier texts of a set's folder that cannot be reached lie in
// the state folder, for its line: its place there is named by its path,
// which the set holds as canonical.
std::string KeptForGoneFolder(const CommitSet& set, const std::string& other) {
  const std::string state = FolderOf(set.path);
  const Descriptor dir(OpenFolder(state));
  const std::vector<std::string> kept = KeptTextsIn(dir.get(), state, NameTag(other) + "-");
  return kept.empty() ? "" : "; the earlier texts kept for it stay in " + JoinNames(kept);
}

// Puts back the other folders of a set whose commit did not end, as
// RecoverFolder says, each through the descriptor OpenFolderOfSet gives,
// held as the run's so that its locks are taken on this very folder
// wherever its path leads meanwhile. The set's file goes once all are
// settled; a folder left keeps it, with its record, for the next run.
void RecoverSetFolders(const std::string& folder, int out, const CommitSet& set, const std::vector<FolderId>& held,
                       Recovery& recovery) {
  const FolderId here = IdOf(out);
  bool all = true;
  for (const auto& [other, then] : set.folders) {
    const FolderHandle there = OpenFolderOfSet(other, then, here, set.number);
    const int why = errno;
    const bool reached = there != nullptr;
    const FolderId id = reached ? there->id : FolderId{};
    if (reached && id == here) continue;
    std::unique_ptr<FolderLocks> lock;
    const bool may_wait = reached && FolderLocks::WaitKeepsOrder(id);
    if (reached && std::find(held.begin(), held.end(), id) == held.end())
      lock = std::make_unique<FolderLocks>(std::vector<std::pair<FolderId, std::string>>{{id, other}},
                                           std::vector<std::string>{}, &OutputState().waits, may_wait);
    const std::string left = "the folder " + other + ", which the interrupted run in " + folder +
                             " wrote into as well, ";
    if (lock && !lock->Held() && !may_wait && lock->Error() == kFolderLockedError) {
      recovery.lines.push_back(left + "is locked by another run: nothing was changed there, and the next run into "
                                      "it puts it back");
      all = false;
      continue;
    }
    if (!reached || (lock && !lock->Held())) {
      // Any other error is a look at the folder that failed, not where it is.
      const bool away = reached || why == ENOENT || why == ELOOP || why == ESTALE;
      recovery.lines.push_back(left + (away ? "cannot be reached (" : "could not be looked in (") +
                               (reached ? lock->Refusal() : why == ELOOP ? "a link stands on its way now"
                                 : why == ESTALE ? "another folder is at its path now" : strerror(why)) +
                               "): nothing was changed there" + (reached ? "" : KeptForGoneFolder(set, other)));
      all = false;
      continue;
    }
    Recovery put_back = RecoverFolder(other, there->fd, held, false);
    for (std::string& line : put_back.lines) recovery.lines.push_back(std::move(line));
    all = all && put_back.settled;
  }
  if (all) RemoveCommitSet(set);
}

// Settling one place where a folder's record may lie (beside the outputs,
// or the folder's place in this user's state folder), in the steps it goes
// through. A step after which nothing more is to be done returns false;
// the lines say what was found. The output folder is reached through `out`
// alone, the descriptor it was opened as once, and so is a record beside
// it: a folder swapped for a link meanwhile leads nowhere else.
class PlaceRecovery {
 public:
  PlaceRecovery(const std::string& folder, int out, const KeepingPlace& place, const KeepingPlace& state,
                Recovery& recovery)
      : folder_(folder),
        out_(out),
        place_(place),
        dir_(place.beside ? OpenFolderAgain(out, folder) : OpenFolder(place.folder)),
        name_(RecordName(place)),
        record_(FoundRecord(state)),
        recovery_(recovery) {}

  bool Opened() const { return dir_.get() >= 0; }

  // A record being written when its run was killed: no commit began with
  // it. That run's named temporaries are left too, and are removed here,
  // as a run that makes none of its own does not sweep for them.
  void DropHalfWritten() {
    const std::string writing = name_ + ".writing";
    if (LookForOwnFile(dir_.get(), writing) != Look::There) return;
    unlinkat(dir_.get(), writing.c_str(), 0);
    SweepLeftTemporaries(out_);
  }

  // An ended commit's record still names its kept files: they go, nothing
  // is put back. Where the folder at the path is not the record's, only
  // what lies in the state folder goes.
  void DropEnded() {
    const std::string ended = name_ + ".ended";
    std::string text;
    struct stat info {};
    const RecordFound found = ReadOwnRecord(dir_.get(), ended, text, info);
    if (found == RecordFound::Foreign) recovery_.lines.push_back(ForeignRecordLine(Joined(place_.folder, ended), info));
    if (found == RecordFound::Foreign || found == RecordFound::Absent) return;
    CommitRecord record = FoundRecord(record_.state);
    if (found == RecordFound::Whole && ParseRecord(text, record)) {
      const bool own = InItsFolder(record);
      if (!own) std::erase_if(record.files, [](const RecordEntry& entry) { return !entry.kept_in_state; });
      RemoveKeptFiles(record);
      unlinkat(dir_.get(), ended.c_str(), 0);
      if (CommitSet set; record.set && FindCommitSet(record.set, set) >= SetState::Live)
        RemoveSetOnceSettled(set, own ? out_ : -1);
      return;
    }
    unlinkat(dir_.get(), ended.c_str(), 0);
  }

  // Reads the live record; one that cannot be read is set aside with a
  // line.
  bool ReadLive() {
    std::string text;
    struct stat info {};
    const RecordFound found = ReadOwnRecord(dir_.get(), name_, text, info);
    if (found == RecordFound::Absent) return false;
    if (found == RecordFound::Foreign) {
      recovery_.lines.push_back(ForeignRecordLine(Path(), info));
      return false;
    }
    if (found == RecordFound::Whole && ParseRecord(text, record_)) return true;
    std::string line = "the commit record " + Path() + " of an interrupted earlier run in " + folder_ +
                       (found == RecordFound::Oversized ? " is larger than any commit writes (" +
                                                            std::to_string(static_cast<long long>(info.st_size)) +
                                                            " bytes) and was not read"
                                                      : " cannot be read");
    std::string unseen;
    std::vector<std::string> kept = KeptTextsIn(dir_.get(), place_.folder, place_.prefix, &unseen);
    if (!place_.beside)
      for (std::string& path : KeptTextsIn(out_, folder_, "", &unseen)) kept.push_back(std::move(path));
    SetAside("damaged", line,
             (kept.empty() ? unseen.empty() ? "; no kept earlier text of its files is found" : ""
                           : "; the earlier texts of its files may be in " + JoinNames(kept)) + unseen);
    return false;
  }

  // A record in the state folder names its folder by path alone: the
  // folder found there now is written from it only where it is the
  // record's own (IsRecordsFolder). Any other folder is left as it is and
  // takes new runs; the record is set aside, and what it kept stays.
  bool OfItsFolder() {
    if (place_.beside || InItsFolder(record_)) return true;
    const std::vector<std::string> kept = KeptTextsIn(dir_.get(), place_.folder, place_.prefix);
    SetAside("other-folder",
             "the commit record " + Path() + " of an interrupted earlier run was made for a folder at " + folder_ +
                 " that is no longer there (moved, removed, or made again since): nothing in the folder there now "
                 "was changed from it",
             kept.empty() ? "" : "; the texts it kept stay in " + JoinNames(kept));
    return false;
  }

  // A record of a set marked ended is ended, whatever its own end mark
  // says; one whose set's mark is gone, or cannot be read, is put back,
  // as is each other folder of that set once a run of this user's
  // reaches it: its own record names the set too. A mark that cannot be
  // looked at may say the set ended: the record stays, the folder refused.
  bool EndedWithItsSet() {
    if (!record_.set) return false;
    set_state_ = FindCommitSet(record_.set, set_);
    const int why = errno ? errno : EIO;
    const std::string mark = "the mark " + (set_.path.empty() ? "in the state folder" : set_.path) +
                             " of the commit into several folders that the interrupted run in " + folder_ + " belongs to ";
    if (set_state_ == SetState::Unseen) {
      // No path: the state folder is refused, and the line says why in its refusal's words.
      recovery_.lines.push_back(mark + "cannot be looked at (" +
                                (set_.path.empty() ? StateFolderRefusal("the state folder cannot be used")
                                                   : strerror(why)) +
                                "): nothing was changed in " + folder_ + ", and its record " + Path() + " stays");
      Unsettled();
      return true;
    }
    if (set_state_ == SetState::Gone && !set_.path.empty()) {
      struct stat info {};
      const bool there = lstat(set_.path.c_str(), &info) == 0 || lstat(EndedRecordPath(set_.path).c_str(), &info) == 0;
      recovery_.lines.push_back(mark + (there ? "cannot be read" : "is gone") + ": that commit is put back in " +
                                folder_ + " now and in each of its other folders when a run of this user's writes there");
    }
    if (set_state_ != SetState::Ended) return false;
    // The commit ended as a whole before this folder's own end mark.
    RemoveKeptFiles(record_);
    unlinkat(dir_.get(), name_.c_str(), 0);
    RemoveSetOnceSettled(set_, out_);
    return true;
  }

  // A user who may only search the folder holds no lock of it that
  // another user's run takes: the files themselves are locked, as a
  // commit locks them, so that no run writes its set into them while
  // their earlier texts go back.
  bool LockFiles() {
    std::vector<std::string> files;
    for (const RecordEntry& entry : record_.files) files.push_back(Joined(folder_, entry.name));
    files_locked_.emplace(std::vector<std::pair<FolderId, std::string>>{}, std::move(files), &OutputState().waits);
    if (files_locked_->Held()) return true;
    // The record stays: the next run into the folder goes on from it.
    recovery_.lines.push_back(files_locked_->Refusal());
    Unsettled();
    return false;
  }

  bool PutBack() {
    const RolledBack done = RollBackRecord(record_);
    if (std::string line = UndoneLine(folder_, done); !line.empty()) recovery_.lines.push_back(std::move(line));
    if (!done.synced)
      recovery_.lines.push_back(DiskFailureLine("the folder " + folder_, "synced", done.error) +
                                ": the undone run's record stays for the next run into it");
    if (done.Has(BackOutcome::Failed) || !done.synced) {
      // The record stays: the next run into the folder goes on from it.
      Unsettled();
      return false;
    }
    if (!done.KeepsDamage()) return true;
    KeepDamage(done);
    return false;
  }

  bool End() {
    int error = 0;
    if (EndRecord(record_, &error)) return true;
    // The record stays, and the next run into the folder goes on from it.
    recovery_.lines.push_back(DiskFailureLine("the end of the commit record " + record_.Path(), "synced", error));
    Unsettled();
    return false;
  }

  // The other folders of a set whose commit did not end.
  void PutBackOtherFolders(const std::vector<FolderId>& held) {
    // This folder is settled: its files' locks, which come after every
    // folder's in the one order, go before another folder's is waited for.
    files_locked_.reset();
    if (set_state_ == SetState::Live) RecoverSetFolders(folder_, out_, set_, held, recovery_);
  }

 private:
  std::string Path() const { return Joined(place_.folder, name_); }

  // A record found here, reached through the descriptors this settling
  // holds: every step of its put-back and end takes them.
  CommitRecord FoundRecord(const KeepingPlace& state) const {
    CommitRecord record{folder_, place_, state, {}, {}};
    record.dir = out_;
    if (!place_.beside) record.state_dir = dir_.get();
    return record;
  }

  bool InItsFolder(const CommitRecord& record) const {
    return place_.beside || !record.stamped || IsRecordsFolder(out_, record);
  }

  void Unsettled() { recovery_.settled = false; }

  // Moves the record out of the way as "<name>.<why>-<time>", ending
  // `line` with where it went and `after`; a record that cannot be moved
  // stays, and the folder takes no new commit.
  void SetAside(const std::string& why, std::string line, const std::string& after) {
    const std::string aside = SetRecordAside(dir_.get(), place_.folder, name_, why);
    line += aside.empty() ? ": it stays" : ": it is kept as " + aside;
    recovery_.lines.push_back(line + after);
    if (aside.empty()) Unsettled();
  }

  // What still holds an earlier text stays, and so does the record that
  // names it, kept aside so the folder takes new commits.
  void KeepDamage(const RolledBack& done) {
    std::vector<std::string> keep;
    for (const bool damaged : {true, false})
      for (const std::string& hidden : done.HiddenKept(damaged)) keep.push_back(hidden.substr(hidden.rfind('/') + 1));
    RemoveKeptFiles(record_, keep);
    const std::string aside = SetRecordAside(dir_.get(), place_.folder, name_, "damaged");
    recovery_.lines.push_back(DamageLine(folder_, done) +
                              (aside.empty() ? "; its record " + Path() + " stays" : "; its record is kept as " + aside));
    if (aside.empty()) Unsettled();
  }

  const std::string& folder_;
  const int out_;
  const KeepingPlace& place_;
  const Descriptor dir_;
  const std::string name_;
  CommitRecord record_;
  Recovery& recovery_;
  CommitSet set_;
  SetState set_state_ = SetState::Gone;
  std::optional<FolderLocks> files_locked_;  // held until the record has ended
};

void RecoverPlace(const std::string& folder, int out, const KeepingPlace& place, const KeepingPlace& state,
                  const std::vector<FolderId>& held, bool whole_set, Recovery& recovery) {
  PlaceRecovery at(folder, out, place, state, recovery);
  if (!at.Opened()) return;
  at.DropHalfWritten();
  at.DropEnded();
  if (!at.ReadLive() || !at.OfItsFolder() || at.EndedWithItsSet()) return;
  if (!at.LockFiles() || !at.PutBack() || !at.End()) return;
  if (whole_set) at.PutBackOtherFolders(held);
}

}  // namespace

Recovery RecoverFolder(const std::string& folder, int out, const std::vector<FolderId>& held, bool whole_set) {
  Recovery recovery;
  KeepingPlace state;
  int unused = 0;
  StatePlace(folder, false, state, unused);
  const bool has_state = !state.folder.empty();
  RecoverPlace(folder, out, BesidePlace(folder), has_state ? state : KeepingPlace{}, held, whole_set, recovery);
  if (!has_state) return recovery;
  RecoverPlace(folder, out, state, state, held, whole_set, recovery);
  return recovery;
}


Look RecordLeftIn(int dir, const std::string& folder) {
  KeepingPlace state;
  int error = 0;
  StatePlace(folder, false, state, error);
  const Descriptor in_state(state.folder.empty() ? -1 : OpenFolder(state.folder));
  Look look = (state.folder.empty() ? error : in_state.get() < 0 ? errno : ENOENT) == ENOENT ? Look::Absent : Look::Unseen;
  for (const char* end : {"", ".ended", ".writing"})
    look = std::max({look, LookForOwnFile(dir, RecordName(BesidePlace(folder)) + end),
                     in_state.get() < 0 ? Look::Absent : LookForOwnFile(in_state.get(), RecordName(state) + end)});
  return look;
}
