// The commit: every temporary of a run takes its file's name, or none does.
// Each earlier file is kept under a hidden link until the last file has its
// new text (copied aside where the filesystem takes no links: vfat, some
// network mounts; never renamed aside, which would leave no file under its
// name for a moment, and a run killed then would leave the only copy to the
// next run's sweep), so a rename or an in-place copy that fails puts every
// file before it back. A lock on each folder keeps two programs committing
// into one folder from mixing their sets.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "model/output_faults.h"
#include "model/output_run_state.h"
#include "model/output_target.h"
#include "model/output_temporary_names.h"

namespace {

// One file of the commit and what has been done to it so far.
struct CommitStep {
  OutputTemporary* file;
  std::string kept;      // the earlier file, linked or copied aside
  bool placed = false;   // the new text is under the file's name
  std::string old_text;  // of a file written in place
  bool copied = false;   // the file written in place was touched
};

// Exclusive locks on the folders of the commit, taken in one order (device,
// then inode) so that two commits cannot each wait for the other.
class FolderLocks {
 public:
  explicit FolderLocks(const std::vector<CommitStep>& steps) {
    std::vector<std::pair<std::pair<dev_t, ino_t>, int>> folders;
    for (const CommitStep& step : steps) {
      const int fd = ::open(step.file->target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      struct stat info {};
      if (fd < 0) continue;  // a folder this user may not list is left unlocked
      if (fstat(fd, &info) != 0 || std::any_of(folders.begin(), folders.end(), [&](const auto& folder) {
            return folder.first == std::make_pair(info.st_dev, info.st_ino);
          })) {
        ::close(fd);
        continue;
      }
      folders.push_back({{info.st_dev, info.st_ino}, fd});
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
      while (flock(folder.second, LOCK_EX) != 0 && errno == EINTR) {
      }
      fds_.push_back(folder.second);
    }
  }
  ~FolderLocks() {
    for (const int fd : fds_) ::close(fd);  // closing lets go of the lock
  }
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

 private:
  std::vector<int> fds_;
};

// Gives an unnamed temporary a hidden name beside its file, so a rename
// can put it in the file's place.
bool NameTemporary(OutputTemporary& file, int& error) {
  if (!file.name.empty() || file.target.in_place) return true;
  std::string name = KeptFileName(file.target.folder, KeptFileKind::Temporary);
  const std::string handle = "/proc/self/fd/" + std::to_string(file.fd);
  if (linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
      linkat(file.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) != 0) {
    error = errno;
    return false;
  }
  file.name = std::move(name);
  return true;
}

bool ReadWhole(int fd, std::string& text) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return false;
  text.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// Writes all `size` bytes at `at`, however many calls the system takes.
bool WriteAt(int fd, const char* data, size_t size, off_t at) {
  for (size_t done = 0; done < size;) {
    const ssize_t put = pwrite(fd, data + done, size - done, at + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

bool WriteWhole(int fd, const std::string& text) {
  return WriteAt(fd, text.data(), text.size(), 0) && ftruncate(fd, static_cast<off_t>(text.size())) == 0;
}

// Copies the earlier file's bytes, times and attributes into a fresh hidden
// file beside it, for a filesystem that takes no links; a copy cut short is
// removed, the earlier file untouched.
bool CopyAside(const OutputTarget& target, const std::string& kept, int& error) {
  errno = 0;
  const int from = ::open(target.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  const int to = from < 0 ? -1 : ::open(kept.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
  struct stat info {};
  bool done = to >= 0 && fstat(from, &info) == 0;
  char block[65536];
  for (off_t at = 0; done;) {
    const ssize_t got = pread(from, block, sizeof block, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      done = got == 0;
      break;
    }
    done = WriteAt(to, block, static_cast<size_t>(got), at);
    at += got;
  }
  if (done) {
    OutputTarget as_now = target;  // the file as it stands, not as the start check saw it
    as_now.exists = true;
    as_now.info = info;
    TakeTargetsAttributes(to, as_now);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    futimens(to, times);
  } else {
    error = errno ? errno : EIO;
  }
  if (from >= 0) ::close(from);
  if (to >= 0 && ::close(to) != 0 && done) {
    done = false;
    error = errno;
  }
  if (!done && to >= 0) unlink(kept.c_str());
  return done;
}

// Copies the new text into the file itself, its owner, group, ACL and
// attributes untouched. The earlier text is kept to put back.
bool CopyInPlace(CommitStep& step, int& error) {
  const OutputTarget& target = step.file->target;
  std::string text;
  const int fd = ::open(target.path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  bool done = fd >= 0 && ReadWhole(fd, step.old_text) && ReadWhole(step.file->fd, text);
  if (done) {
    step.copied = true;
    done = WriteWhole(fd, text);
  }
  if (!done) error = errno ? errno : EIO;
  if (fd >= 0) ::close(fd);
  return done;
}

bool TakeNewText(CommitStep& step, int& error) {
  if (OutputStepFails(OutputStep::Commit, error)) return false;
  OutputTemporary& file = *step.file;
  if (file.target.in_place) return CopyInPlace(step, error);
  const std::string& path = file.target.path;
  // As the file stands now: something may have taken its name meanwhile.
  struct stat now {};
  const bool exists = lstat(path.c_str(), &now) == 0;
  if (exists && !S_ISREG(now.st_mode)) {
    error = S_ISDIR(now.st_mode) ? EISDIR : EEXIST;
    return false;
  }
  if (exists) {
    std::string kept = KeptFileName(file.target.folder, KeptFileKind::OldFile);
    const bool linked = !ActsAsVfat() && link(path.c_str(), kept.c_str()) == 0;
    if (!linked && !CopyAside(file.target, kept, error)) return false;
    step.kept = std::move(kept);
  }
  if (OutputStepFails(OutputStep::Place, error)) return false;
  if (rename(file.name.c_str(), path.c_str()) != 0) {
    error = errno;
    return false;
  }
  file.name.clear();
  step.placed = true;
  return true;
}

// Puts the earlier file back; false when it cannot be, and the name then
// holds the new text.
bool PutBack(CommitStep& step) {
  int error = 0;
  const OutputTarget& target = step.file->target;
  if (target.in_place) {
    if (!step.copied) return true;
    if (OutputStepFails(OutputStep::PutBack, error)) return false;
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    const bool written = fd >= 0 && WriteWhole(fd, step.old_text);
    if (fd >= 0) ::close(fd);
    return written;
  }
  if (step.kept.empty()) {
    if (!step.placed) return true;
    if (OutputStepFails(OutputStep::PutBack, error)) return false;
    return unlink(target.path.c_str()) == 0 || errno == ENOENT;
  }
  if (OutputStepFails(OutputStep::PutBack, error) || rename(step.kept.c_str(), target.path.c_str()) != 0)
    return false;
  // A link onto the very file it names renames to nothing and stays.
  unlink(step.kept.c_str());
  step.kept.clear();
  return true;
}

}  // namespace

OutputCommit CommitTemporaries(const std::vector<OutputTemporary*>& files) {
  OutputCommit commit;
  std::vector<CommitStep> steps;
  for (OutputTemporary* file : files)
    if (file->whole) steps.push_back(CommitStep{file, {}, false, {}, false});
  if (steps.empty()) return commit;
  const FolderLocks locks(steps);
  int error = 0;
  for (CommitStep& step : steps) {
    if (NameTemporary(*step.file, error)) continue;
    commit.written = false;
    commit.failed.push_back({step.file->given, error});
    return commit;  // nothing has changed yet; the caller removes the temporaries
  }
  size_t taken = 0;
  for (; taken < steps.size(); ++taken) {
    if (TakeNewText(steps[taken], error)) continue;
    commit.written = false;
    commit.failed.push_back({steps[taken].file->given, error});
    break;
  }
  if (commit.written) {
    for (const CommitStep& step : steps)
      if (!step.kept.empty()) unlink(step.kept.c_str());
    return commit;
  }
  for (size_t i = std::min(taken + 1, steps.size()); i-- > 0;)
    if (!PutBack(steps[i])) commit.holding_new.push_back(steps[i].file->given);
  std::reverse(commit.holding_new.begin(), commit.holding_new.end());
  return commit;
}
