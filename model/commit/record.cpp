#include "model/commit/record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "app/form1.h"
#include "model/file_sync.h"
#include "model/commit/faults.h"
#include "model/path_key.h"
#include "model/run_limit.h"
#include "model/text_helpers.h"
#include "model/whole_file.h"

namespace {

constexpr char kHead[] = "quorvantel commit record 1\n";
constexpr char kEnd[] = "end\n";

// Names may hold any byte but '/' and NUL, a line end among them: each is
// written as its length, a colon and its bytes.
void PutText(std::string& out, const std::string& text) {
  out += std::to_string(text.size()) + ":" + text + " ";
}

template <typename Number>
void PutNumber(std::string& out, Number number) {
  out += std::to_string(number) + " ";
}

class RecordReader {
 public:
  explicit RecordReader(const std::string& text) : text_(text) {}
  bool Take(std::string_view expected) {
    if (text_.compare(at_, expected.size(), expected) != 0) return false;
    at_ += expected.size();
    return true;
  }
  bool AtEnd() const { return at_ == text_.size(); }
  template <typename Number>
  bool GetNumber(Number& number) {
    const char* end = text_.data() + text_.size();
    const auto [stop, error] = std::from_chars(text_.data() + at_, end, number);
    if (error != std::errc() || stop == end || *stop != ' ') return false;
    at_ = static_cast<size_t>(stop - text_.data()) + 1;
    return true;
  }
  bool GetText(std::string& out) {
    size_t size = 0;
    const char* end = text_.data() + text_.size();
    const auto [stop, error] = std::from_chars(text_.data() + at_, end, size);
    if (error != std::errc() || stop == end || *stop != ':') return false;
    const size_t from = static_cast<size_t>(stop - text_.data()) + 1;
    if (size >= text_.size() - from || text_[from + size] != ' ') return false;
    out = text_.substr(from, size);
    at_ = from + size + 1;
    return true;
  }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

void PutIdentity(std::string& out, const FileIdentity& id) {
  PutNumber(out, id.device);
  PutNumber(out, id.inode);
  PutNumber(out, id.size);
  PutNumber(out, id.mtime_seconds);
  PutNumber(out, id.mtime_nanoseconds);
}

bool GetIdentity(RecordReader& in, FileIdentity& id) {
  return in.GetNumber(id.device) && in.GetNumber(id.inode) && in.GetNumber(id.size) &&
         in.GetNumber(id.mtime_seconds) && in.GetNumber(id.mtime_nanoseconds);
}

std::string RecordText(const CommitJournal& journal) {
  std::string out = kHead;
  for (const JournalEntry& entry : journal.files) {
    out += entry.in_place ? "P " : "R ";
    PutText(out, entry.name);
    PutText(out, entry.kept);
    PutText(out, entry.new_text);
    PutText(out, entry.temporary);
    PutIdentity(out, entry.earlier);
    PutIdentity(out, entry.fresh);
    out += "\n";
  }
  return out + kEnd;
}

// False for a record cut short: its run was killed while writing it, before
// anything else.
bool ParseRecord(const std::string& text, std::vector<JournalEntry>& files) {
  RecordReader in(text);
  if (!in.Take(kHead)) return false;
  for (;;) {
    if (in.Take(kEnd)) return in.AtEnd();
    JournalEntry entry;
    if (in.Take("P ")) entry.in_place = true;
    else if (!in.Take("R ")) return false;
    if (!in.GetText(entry.name) || !in.GetText(entry.kept) || !in.GetText(entry.new_text) ||
        !in.GetText(entry.temporary) || !GetIdentity(in, entry.earlier) || !GetIdentity(in, entry.fresh) ||
        !in.Take("\n"))
      return false;
    files.push_back(std::move(entry));
  }
}

bool IsFile(const std::string& path, const FileIdentity& id, bool whole_identity) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_dev != id.device || info.st_ino != id.inode) return false;
  return !whole_identity || (static_cast<uint64_t>(info.st_size) == id.size &&
                             info.st_mtim.tv_sec == id.mtime_seconds && info.st_mtim.tv_nsec == id.mtime_nanoseconds);
}

bool HasSize(const std::string& path, uint64_t size) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) == size;
}

// Whether `now` is what writing `fresh` over `earlier` in place leaves at
// some point: the new text's first k bytes and the earlier text past them
// (a write cut short, or whole but not yet cut to its length), or the new
// text itself.
bool WrittenOver(const std::string& now, const std::string& earlier, const std::string& fresh) {
  if (now == fresh) return true;
  const size_t head = static_cast<size_t>(
      std::mismatch(now.begin(), now.begin() + static_cast<long>(std::min(now.size(), fresh.size())), fresh.begin())
          .first -
      now.begin());
  if (now.size() > earlier.size()) return head == now.size();
  if (now.size() < earlier.size()) return false;
  const size_t tail = static_cast<size_t>(
      std::mismatch(now.rbegin(), now.rend(), earlier.rbegin()).first - now.rbegin());
  return now.size() - tail <= head;
}

// Writes the earlier text back into the file itself: its owner, group, mode,
// ACL and attributes were never changed.
bool WriteBackInPlace(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  const bool written = fd >= 0 && WriteAt(fd, text.data(), text.size(), 0) &&
                       ftruncate(fd, static_cast<off_t>(text.size())) == 0 && SyncDescriptor(fd);
  if (fd >= 0) ::close(fd);
  return written;
}

enum class Outcome { Unchanged, PutBack, Removed, Edited, Failed };

Outcome RollBackInPlace(const std::string& folder, const JournalEntry& entry, int& error) {
  const std::string path = JournalFilePath(folder, entry.name), kept = JournalFilePath(folder, entry.kept),
                    fresh = JournalFilePath(folder, entry.new_text);
  // Both copies are whole and synced before the file is touched.
  if (!HasSize(kept, entry.earlier.size) || !HasSize(fresh, entry.fresh.size)) {
    unlink(kept.c_str());
    unlink(fresh.c_str());
    return Outcome::Unchanged;
  }
  std::string now, earlier, written;
  Outcome outcome = Outcome::Edited;
  if (!ReadWholeFile(kept, earlier) || !ReadWholeFile(fresh, written)) {
    error = errno ? errno : EIO;
    return Outcome::Failed;
  }
  if (ReadWholeFile(path, now)) {
    if (now == earlier) {
      outcome = Outcome::Unchanged;
    } else if (WrittenOver(now, earlier, written)) {
      if (OutputStepFails(OutputStep::PutBack, error)) return Outcome::Failed;
      if (!WriteBackInPlace(path, earlier)) {
        error = errno ? errno : EIO;
        return Outcome::Failed;
      }
      outcome = Outcome::PutBack;
    }
  }
  unlink(kept.c_str());
  unlink(fresh.c_str());
  return outcome;
}

Outcome RollBackRenamed(const std::string& folder, const JournalEntry& entry, int& error) {
  const std::string path = JournalFilePath(folder, entry.name);
  const std::string temporary = JournalFilePath(folder, entry.temporary);
  // A temporary that never took its name.
  if (!entry.temporary.empty() && IsFile(temporary, entry.fresh, false)) unlink(temporary.c_str());
  struct stat now {};
  const bool exists = lstat(path.c_str(), &now) == 0;
  const bool holds_new = IsFile(path, entry.fresh, true);
  if (entry.kept.empty()) {
    if (!exists) return Outcome::Unchanged;
    if (!holds_new) return Outcome::Edited;
    if (OutputStepFails(OutputStep::PutBack, error) || (unlink(path.c_str()) != 0 && errno != ENOENT)) {
      if (!error) error = errno;
      return Outcome::Failed;
    }
    return Outcome::Removed;
  }
  const std::string kept = JournalFilePath(folder, entry.kept);
  struct stat kept_info {};
  // Kept files go only once their earlier text is back or their commit ended.
  if (lstat(kept.c_str(), &kept_info) != 0) return Outcome::Unchanged;
  if (IsFile(path, entry.earlier, false)) {
    unlink(kept.c_str());
    return Outcome::Unchanged;
  }
  if (!holds_new) {
    unlink(kept.c_str());
    return Outcome::Edited;
  }
  if (OutputStepFails(OutputStep::PutBack, error) || rename(kept.c_str(), path.c_str()) != 0) {
    if (!error) error = errno;
    return Outcome::Failed;
  }
  return Outcome::PutBack;
}

// The one line of a commit put back by a later run.
void LogRecovery(const std::string& folder, const RolledBack& done) {
  std::string line;
  auto part = [&line](const char* what, const std::vector<std::string>& names) {
    if (!names.empty()) line += (line.empty() ? "" : "; ") + std::string(what) + JoinNames(names);
  };
  part("put back ", done.put_back);
  part("removed ", done.removed);
  part("could not put back ", done.failed);
  part("left as edited after it: ", done.edited);
  if (line.empty()) return;
  RunLimitQuiet quiet;
  LogLine("an interrupted earlier run was undone in " + folder + ": " + line);
}

std::string EndedJournalPath(const std::string& path) { return path + ".ended"; }

void RemoveKeptFiles(const CommitJournal& journal) {
  for (const JournalEntry& entry : journal.files) {
    if (!entry.kept.empty()) unlink(JournalFilePath(journal.folder, entry.kept).c_str());
    if (!entry.new_text.empty()) unlink(JournalFilePath(journal.folder, entry.new_text).c_str());
  }
}

// What an ended commit's record still names: its kept files, once every
// output had its new text.
void RemoveEndedCommitsFiles(CommitJournal journal) {
  journal.path = EndedJournalPath(journal.path);
  std::string text;
  struct stat info {};
  if (lstat(journal.path.c_str(), &info) != 0) return;
  if (ReadWholeFile(journal.path, text) && ParseRecord(text, journal.files)) RemoveKeptFiles(journal);
  unlink(journal.path.c_str());
}

}  // namespace

std::string JournalFilePath(const std::string& folder, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return (folder == "/" ? "" : folder) + "/" + name;
}

std::string JournalPath(const std::string& folder, const KeepingPlace& place) {
  const std::string name = "journal-" + std::to_string(geteuid());
  return place.beside ? JournalFilePath(folder, ".qv" + name) : place.Path(name);
}

bool WriteJournal(const CommitJournal& journal, int& error) {
  const std::string text = RecordText(journal);
  const int fd = ::open(journal.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = errno;
    return false;
  }
  bool written = WriteAt(fd, text.data(), text.size(), 0) && SyncDescriptor(fd);
  if (!written) error = errno ? errno : EIO;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && !SyncFolder(FolderOf(journal.path)) && errno != EACCES) {
    written = false;
    error = errno;
  }
  if (!written) unlink(journal.path.c_str());
  return written;
}

RolledBack RollBackJournal(const CommitJournal& journal) {
  RolledBack done;
  // Last file first: the order the commit went in, undone.
  for (auto it = journal.files.rbegin(); it != journal.files.rend(); ++it) {
    int error = 0;
    const Outcome outcome =
        it->in_place ? RollBackInPlace(journal.folder, *it, error) : RollBackRenamed(journal.folder, *it, error);
    if (outcome == Outcome::PutBack) done.put_back.push_back(it->name);
    if (outcome == Outcome::Removed) done.removed.push_back(it->name);
    if (outcome == Outcome::Edited) done.edited.push_back(it->name);
    if (outcome == Outcome::Failed) {
      done.failed.push_back(it->name);
      if (!done.error) done.error = error;
    }
  }
  for (auto* names : {&done.put_back, &done.removed, &done.edited, &done.failed})
    std::reverse(names->begin(), names->end());
  SyncFolder(journal.folder);
  return done;
}

void EndJournal(const CommitJournal& journal) {
  // Renamed first, the record says its commit ended: a run killed while the
  // kept files go leaves them named there, for the next run to remove, and
  // never a record that would put back some files of an ended commit.
  const std::string ended = EndedJournalPath(journal.path);
  if (rename(journal.path.c_str(), ended.c_str()) != 0) unlink(journal.path.c_str());
  SyncFolder(FolderOf(journal.path));
  int unused = 0;
  OutputStepFails(OutputStep::Ended, unused);
  RemoveKeptFiles(journal);
  unlink(ended.c_str());
}

bool RecoverFolder(const std::string& folder, const FolderId& id, int& error) {
  bool settled = true;
  KeepingPlace beside{folder == "/" ? "" : folder, "", true}, state;
  int no_state = 0;
  StatePlace(folder, false, state, no_state);
  for (const KeepingPlace* place : {&beside, &state}) {
    if (place->folder.empty() && !place->beside) continue;
    CommitJournal journal{folder, JournalPath(folder, *place), {}};
    RemoveEndedCommitsFiles(journal);
    std::string text;
    struct stat info {};
    if (lstat(journal.path.c_str(), &info) != 0 || !ReadWholeFile(journal.path, text)) continue;
    if (!ParseRecord(text, journal.files)) {
      unlink(journal.path.c_str());
      continue;
    }
    const RolledBack done = RollBackJournal(journal);
    LogRecovery(folder, done);
    if (!done.failed.empty()) {
      settled = false;
      error = done.error;
      continue;
    }
    EndJournal(journal);
  }
  return settled;
}
