// The commit: every temporary of a run takes its file's name, or none does.
// Under a lock on each folder, a record (model/commit/record.h) is written
// and synced before any name or file changes; then each earlier file is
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
#include <string>
#include <utility>
#include <vector>

#include "model/file_sync.h"
#include "model/commit/faults.h"
#include "model/commit/folder_lock.h"
#include "model/commit/record.h"
#include "model/commit/run_state.h"
#include "model/commit/target.h"
#include "model/commit/temporary_names.h"
#include "model/whole_file.h"

namespace {

// The commit's share of one folder.
struct FolderCommit {
  FolderId id;
  KeepingPlace place;
  CommitJournal journal;
};

// One file of the commit.
struct CommitStep {
  OutputTemporary* file;
  size_t folder;  // in the commit's folders
  size_t entry;   // in that folder's record
};

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

FileIdentity IdentityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, static_cast<uint64_t>(info.st_size), info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// A fresh name for what the commit keeps: beside the outputs by its name
// there, or in the state folder by its whole path.
std::string KeptName(const KeepingPlace& place, KeptFileKind kind) {
  const std::string path = UnusedKeptFileName(place.folder, kind, place.prefix);
  return place.beside ? BaseName(path) : path;
}

// Fills the record's entry of a file from the files as they stand under the
// lock; nothing is made yet.
bool PlanStep(OutputTemporary& file, const FolderCommit& folder, JournalEntry& entry, int& error) {
  const OutputTarget& target = file.target;
  entry.in_place = target.in_place;
  entry.name = BaseName(target.path);
  struct stat fresh {}, now {};
  if (fstat(file.fd, &fresh) != 0) {
    error = errno;
    return false;
  }
  if (target.in_place) {
    if (stat(target.path.c_str(), &now) != 0) {
      error = errno;
      return false;
    }
    entry.earlier.size = static_cast<uint64_t>(now.st_size);
    entry.fresh.size = static_cast<uint64_t>(fresh.st_size);
    entry.kept = KeptName(folder.place, KeptFileKind::OldFile);
    entry.new_text = KeptName(folder.place, KeptFileKind::NewText);
    return true;
  }
  // The new text is on the disk before it takes its name.
  if (OutputStepFails(OutputStep::Sync, error)) return false;
  if (!SyncDescriptor(file.fd)) {
    error = errno;
    return false;
  }
  entry.fresh = IdentityOf(fresh);
  if (lstat(target.path.c_str(), &now) == 0) {
    if (!S_ISREG(now.st_mode)) {  // something took its name meanwhile
      error = S_ISDIR(now.st_mode) ? EISDIR : EEXIST;
      return false;
    }
    entry.earlier = IdentityOf(now);
    entry.kept = BaseName(UnusedKeptFileName(target.folder, KeptFileKind::OldFile));
  }
  entry.temporary = file.name.empty() ? BaseName(UnusedKeptFileName(target.folder, KeptFileKind::Temporary))
                                      : BaseName(file.name);
  return true;
}

// Gives an unnamed temporary its hidden name from the record, locked as
// long as the run holds it.
bool NameTemporary(OutputTemporary& file, const std::string& name, int& error) {
  if (!file.name.empty()) return true;
  flock(file.fd, LOCK_EX | LOCK_NB);
  const std::string handle = "/proc/self/fd/" + std::to_string(file.fd);
  if (linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
      linkat(file.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) != 0) {
    error = errno;
    return false;
  }
  file.name = name;
  return true;
}

// Copies every byte of `from` into the new file `path`, synced; with
// `like`, the copy takes that file's owner, group, mode and times as they
// stand. A copy cut short is removed.
bool CopyToNewFile(int from, const std::string& path, const OutputTarget* like, int& error) {
  errno = 0;
  const int to = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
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
  if (to >= 0 && ::close(to) != 0 && done) {
    done = false;
    error = errno;
  }
  if (!done && to >= 0) unlink(path.c_str());
  return done;
}

bool CopyPathToNewFile(const std::string& from_path, const std::string& path, const OutputTarget* like, int& error) {
  const int from = ::open(from_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (from < 0) {
    error = errno;
    return false;
  }
  const bool copied = CopyToNewFile(from, path, like, error);
  ::close(from);
  return copied;
}

// Makes what the record says is kept: the temporary's name, the earlier
// file's link or copy, a file written in place's two texts. No output
// changes here.
bool KeepStep(OutputTemporary& file, const std::string& folder, const JournalEntry& entry, int& error) {
  const OutputTarget& target = file.target;
  if (target.in_place)
    return CopyPathToNewFile(target.path, JournalFilePath(folder, entry.kept), nullptr, error) &&
           CopyToNewFile(file.fd, JournalFilePath(folder, entry.new_text), nullptr, error);
  if (!NameTemporary(file, JournalFilePath(folder, entry.temporary), error)) return false;
  if (entry.kept.empty()) return true;
  const std::string kept = JournalFilePath(folder, entry.kept);
  if (!ActsAsVfat() && link(target.path.c_str(), kept.c_str()) == 0) return true;
  return CopyPathToNewFile(target.path, kept, &target, error);
}

// Copies the new text into the file itself, its owner, group, ACL and
// attributes untouched, and syncs it.
bool CopyInPlace(const OutputTemporary& file, int& error) {
  errno = 0;
  const int fd = ::open(file.target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat fresh {};
  bool done = fd >= 0 && fstat(file.fd, &fresh) == 0 && CopyBytes(file.fd, fd);
  // Between the write and its cut, a shorter text stands on the earlier one's tail.
  done = done && !OutputStepFails(OutputStep::Truncate, error) && ftruncate(fd, fresh.st_size) == 0;
  done = done && !OutputStepFails(OutputStep::Sync, error) && SyncDescriptor(fd);
  if (!done && !error) error = errno ? errno : EIO;
  if (fd >= 0) ::close(fd);
  return done;
}

bool TakeNewText(OutputTemporary& file, int& error) {
  if (OutputStepFails(OutputStep::Commit, error)) return false;
  if (file.target.in_place) return CopyInPlace(file, error);
  if (OutputStepFails(OutputStep::Place, error)) return false;
  if (rename(file.name.c_str(), file.target.path.c_str()) != 0) {
    error = errno;
    return false;
  }
  file.name.clear();
  return true;
}

// Whether a file the commit could not put back holds the new text.
bool HoldsNewText(const OutputTemporary& file) {
  struct stat now {}, fresh {};
  if (stat(file.target.path.c_str(), &now) != 0 || fstat(file.fd, &fresh) != 0) return false;
  if (!file.target.in_place) return now.st_dev == fresh.st_dev && now.st_ino == fresh.st_ino;
  std::string written, in_file;
  return ReadWholeFile(file.target.path, in_file) && ReadWhole(file.fd, written) && in_file == written;
}

}  // namespace

OutputCommit CommitTemporaries(const std::vector<OutputTemporary*>& files) {
  OutputCommit commit;
  std::vector<CommitStep> steps;
  std::vector<FolderCommit> folders;
  int error = 0;
  auto fail = [&commit](const CommitStep& step, int why) {
    commit.written = false;
    commit.failed.push_back({step.file->given, why});
    return commit;  // nothing has changed; the caller removes the temporaries
  };
  for (OutputTemporary* file : files) {
    if (!file->whole) continue;
    steps.push_back({file, 0, 0});
    FolderId id;
    if (!GetFolderId(file->target.folder, id)) return fail(steps.back(), errno);
    const auto found = std::find_if(folders.begin(), folders.end(), [&](const FolderCommit& f) { return f.id == id; });
    steps.back().folder = static_cast<size_t>(found - folders.begin());
    if (found == folders.end()) folders.push_back({id, {}, {file->target.folder, {}, {}}});
  }
  if (steps.empty()) return commit;
  std::vector<std::pair<FolderId, std::string>> to_lock;
  for (const FolderCommit& folder : folders) to_lock.push_back({folder.id, folder.journal.folder});
  const FolderLocks locks(std::move(to_lock));
  auto first_in = [&](size_t folder) {
    return *std::find_if(steps.begin(), steps.end(), [&](const CommitStep& s) { return s.folder == folder; });
  };
  for (size_t i = 0; i < folders.size(); ++i) {
    FolderCommit& folder = folders[i];
    if (!RecoverFolder(folder.journal.folder, folder.id, error) ||
        !FindKeepingPlace(folder.journal.folder, folder.id, true, folder.place, error))
      return fail(first_in(i), error);
    folder.journal.path = JournalPath(folder.journal.folder, folder.place);
  }
  for (CommitStep& step : steps) {
    CommitJournal& journal = folders[step.folder].journal;
    step.entry = journal.files.size();
    journal.files.emplace_back();
    if (!PlanStep(*step.file, folders[step.folder], journal.files.back(), error)) return fail(step, error);
  }
  for (size_t i = 0; i < folders.size(); ++i) {
    if (WriteJournal(folders[i].journal, error)) continue;
    for (size_t j = 0; j < i; ++j) EndJournal(folders[j].journal);
    return fail(first_in(i), error);
  }
  auto step_entry = [&](const CommitStep& step) -> const JournalEntry& {
    return folders[step.folder].journal.files[step.entry];
  };
  size_t taken = 0;
  bool kept = true;
  for (; taken < steps.size() && commit.written; ++taken) {
    CommitStep& step = steps[taken];
    if (KeepStep(*step.file, folders[step.folder].journal.folder, step_entry(step), error)) continue;
    kept = false;
    fail(step, error);
  }
  if (kept) {
    // The kept files last a power cut before any output changes.
    for (const FolderCommit& folder : folders) {
      SyncFolder(folder.journal.folder);
      if (!folder.place.beside) SyncFolder(folder.place.folder);
    }
    for (CommitStep& step : steps) {
      if (TakeNewText(*step.file, error)) continue;
      fail(step, error);
      break;
    }
  }
  if (commit.written) {
    for (const FolderCommit& folder : folders) SyncFolder(folder.journal.folder);
    for (const FolderCommit& folder : folders) EndJournal(folder.journal);
    return commit;
  }
  for (const FolderCommit& folder : folders) {
    const RolledBack done = RollBackJournal(folder.journal);
    if (done.failed.empty()) {
      EndJournal(folder.journal);
      continue;
    }
    // The record stays: the next run into the folder puts these back.
    for (const CommitStep& step : steps) {
      if (&folders[step.folder] != &folder ||
          std::find(done.failed.begin(), done.failed.end(), step_entry(step).name) == done.failed.end())
        continue;
      (HoldsNewText(*step.file) ? commit.holding_new : commit.unsettled).push_back(step.file->given);
    }
  }
  return commit;
}
