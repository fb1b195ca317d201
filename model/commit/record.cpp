#include "model/commit/record.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "model/commit/descriptor.h"
#include "model/commit/faults.h"
#include "model/commit/file_text.h"
#include "model/commit/folder_at.h"
#include "model/commit/temporary_names.h"
#include "model/file_sync.h"
#include "model/whole_file.h"

namespace {

constexpr char kHead[] = "quorvantel commit record 4\n";
// Records of the program's earlier versions: with each stamp's change time
// where this one has the size, and without stamps.
constexpr char kChangeTimeHead[] = "quorvantel commit record 3\n";
constexpr char kUnstampedHead[] = "quorvantel commit record 2\n";
constexpr char kEnd[] = "end\n";

// Names may hold any byte but '/' and NUL, a line end among them: each is
// written as its length, a colon and its bytes.
void PutText(std::string& out, const std::string& text) { out += std::to_string(text.size()) + ":" + text + " "; }

void PutNumber(std::string& out, uint64_t number) { out += std::to_string(number) + " "; }

void PutStamp(std::string& out, const FileStamp& stamp) {
  PutNumber(out, stamp.inode);
  PutNumber(out, static_cast<uint64_t>(stamp.modified));
  PutNumber(out, static_cast<uint64_t>(stamp.size));
}

// A line added on entry `index`: "W" the commit wrote the file, and the
// put-back's "B" its write begins, "U" it left the file so, "N" its last
// writer cannot be told.
std::string EntryLine(const char* kind, size_t index, const FileStamp* after = nullptr) {
  std::string line = std::string(kind) + " ";
  PutNumber(line, index);
  if (after) PutStamp(line, *after);
  return line + "\n";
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
  // A number and the character `after` it.
  bool GetNumber(uint64_t& number, char after = ' ') {
    const char* end = text_.data() + text_.size();
    const auto [stop, error] = std::from_chars(text_.data() + at_, end, number);
    if (error != std::errc() || stop == end || *stop != after) return false;
    at_ = static_cast<size_t>(stop - text_.data()) + 1;
    return true;
  }
  // `sized`: the stamp's third number is the size, else a change time,
  // which nothing decides by.
  bool GetStamp(FileStamp& stamp, bool sized) {
    uint64_t modified = 0, third = 0;
    if (!GetNumber(stamp.inode) || !GetNumber(modified) || !GetNumber(third)) return false;
    stamp.modified = static_cast<int64_t>(modified);
    stamp.size = sized && third <= INT64_MAX ? static_cast<int64_t>(third) : kUnknownSize;
    return true;
  }
  // Whether what is left is one line cut before its end.
  bool AtCutLine() const { return text_.find('\n', at_) == std::string::npos; }
  bool GetText(std::string& out) {
    uint64_t size = 0;
    if (!GetNumber(size, ':')) return false;
    const size_t from = at_;
    if (size >= text_.size() - from || text_[from + size] != ' ') return false;
    out = text_.substr(from, size);
    at_ = from + size + 1;
    return true;
  }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

// The entry's names, each where the commit put it.
bool EntryNamesStayInPlace(const RecordEntry& entry, const CommitRecord& record) {
  if (!IsNameInFolder(entry.name)) return false;
  // Only root's files keep another owner.
  if (entry.owner != geteuid() && (geteuid() != 0 || entry.in_place)) return false;
  const std::string& kept_prefix = entry.kept_in_state ? record.state.prefix : std::string();
  if (entry.kept_in_state && record.state.folder.empty()) return false;
  const auto hidden_or_none = [](const std::string& name, const std::string& prefix) {
    return name.empty() || IsHiddenName(name, prefix);
  };
  if (!hidden_or_none(entry.kept, kept_prefix) || !hidden_or_none(entry.new_text, kept_prefix) ||
      !hidden_or_none(entry.temporary, ""))
    return false;
  // What each kind keeps: a file written in place has both texts kept and
  // no temporary; a renamed one a temporary and its texts beside it.
  if (entry.in_place) return !entry.kept.empty() && !entry.new_text.empty() && entry.temporary.empty();
  return !entry.kept_in_state && entry.new_text.empty() && !entry.temporary.empty();
}

}  // namespace

std::string RecordName(const KeepingPlace& place) {
  // The name the program's earlier versions gave it, so that a record they
  // left is still found.
  const std::string name = "journal-" + std::to_string(geteuid());
  return place.beside ? ".qv" + name : place.prefix + name;
}

std::string CommitRecord::Path() const { return place.folder + "/" + RecordName(place); }

std::string KeptPath(const CommitRecord& record, const RecordEntry& entry, const std::string& name) {
  return Joined(entry.kept_in_state ? record.state.folder : record.folder, name);
}

std::string EndedRecordPath(const std::string& record) { return record + ".ended"; }
std::string WritingRecordPath(const std::string& record) { return record + ".writing"; }

std::string RecordText(const CommitRecord& record) {
  std::string out = kHead;
  out += "D ";
  PutNumber(out, static_cast<uint64_t>(record.id.device));
  PutNumber(out, static_cast<uint64_t>(record.id.inode));
  PutNumber(out, record.set);
  out += "\n";
  for (const RecordEntry& entry : record.files) {
    out += entry.in_place ? (entry.kept_in_state ? "S " : "P ") : "R ";
    PutText(out, entry.name);
    PutText(out, entry.kept);
    PutText(out, entry.new_text);
    PutText(out, entry.temporary);
    for (const uint64_t number :
         {entry.earlier.size, entry.earlier.digest, entry.fresh.size, entry.fresh.digest, entry.owner})
      PutNumber(out, number);
    for (const FileStamp* stamp : {&entry.before, &entry.after}) PutStamp(out, *stamp);
    out += "\n";
  }
  out += kEnd;
  // A record written again keeps what its lines said.
  for (size_t i = 0; i < record.files.size(); ++i) {
    const RecordEntry& entry = record.files[i];
    if (entry.said) out += EntryLine("W", i, &entry.after);
    if (entry.unsure) out += EntryLine("N", i);
    if (entry.back_begun) out += EntryLine("B", i);
    if (entry.back_said) out += EntryLine("U", i, &entry.back);
  }
  return out;
}

bool ParseRecord(const std::string& text, CommitRecord& record) {
  RecordReader in(text);
  record.stamped = !in.Take(kUnstampedHead);
  const bool sized = record.stamped && in.Take(kHead);
  if (record.stamped) {
    uint64_t device = 0, inode = 0;
    if ((!sized && !in.Take(kChangeTimeHead)) || !in.Take("D ") || !in.GetNumber(device) || !in.GetNumber(inode) ||
        !in.GetNumber(record.set) || !in.Take("\n"))
      return false;
    record.id = {static_cast<dev_t>(device), static_cast<ino_t>(inode)};
  }
  for (;;) {
    if (in.Take(kEnd)) break;
    RecordEntry entry;
    if (in.Take("P ")) {
      entry.in_place = true;
    } else if (in.Take("S ")) {
      entry.in_place = entry.kept_in_state = true;
    } else if (!in.Take("R ")) {
      return false;
    }
    if (!in.GetText(entry.name) || !in.GetText(entry.kept) || !in.GetText(entry.new_text) ||
        !in.GetText(entry.temporary) || !in.GetNumber(entry.earlier.size) || !in.GetNumber(entry.earlier.digest) ||
        !in.GetNumber(entry.fresh.size) || !in.GetNumber(entry.fresh.digest) || !in.GetNumber(entry.owner) ||
        (record.stamped && (!in.GetStamp(entry.before, sized) || !in.GetStamp(entry.after, sized))) || !in.Take("\n") ||
        !EntryNamesStayInPlace(entry, record))
      return false;
    record.files.push_back(std::move(entry));
  }
  // The files written since, each in a line of its own; a line cut by a
  // kill or a power cut says nothing.
  while (!in.AtEnd() && !(record.stamped && in.AtCutLine())) {
    uint64_t index = 0;
    FileStamp after;
    if (!record.stamped) return false;
    // The note of another user's live run that an earlier version made:
    // nothing is decided by it now.
    if (uint64_t other = 0; in.Take("O ")) {
      if (!in.GetNumber(other) || !in.Take("\n")) return false;
      continue;
    }
    const char kind = in.Take("W ") ? 'W' : in.Take("B ") ? 'B' : in.Take("U ") ? 'U' : in.Take("N ") ? 'N' : 0;
    if (!kind || !in.GetNumber(index) || ((kind == 'W' || kind == 'U') && !in.GetStamp(after, sized)) || !in.Take("\n") ||
        index >= record.files.size())
      return false;
    RecordEntry& entry = record.files[index];
    if (kind == 'W') {
      entry.after = after;
      entry.said = true;
    } else if (kind == 'N') {
      entry.unsure = true;
    } else {
      // A put-back begun again after a kill starts the file's write anew.
      entry.back_begun = true;
      entry.back_said = kind == 'U';
      entry.back = after;
    }
  }
  return true;
}

std::string ForeignRecordLine(const std::string& path, const struct stat& info) {
  const char* kind = S_ISREG(info.st_mode) ? "a file" : S_ISDIR(info.st_mode) ? "a folder"
                     : S_ISLNK(info.st_mode) ? "a link" : S_ISFIFO(info.st_mode) ? "a pipe" : "a special file";
  return "the commit record " + path + " is not this user's own (" + kind + " of " + OwnerName(info.st_uid) +
         "): it is left as it is and never read";
}

bool RecordNamesFree(const KeepingPlace& place, std::string& line) {
  const std::string record = place.folder + "/" + RecordName(place);
  for (const std::string& path : {record, EndedRecordPath(record), WritingRecordPath(record)}) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) continue;
    if (IsOwnPlainFile(info)) continue;
    line = ForeignRecordLine(path, info);
    return false;
  }
  return true;
}

namespace {

// The folder a record lies in: the descriptor its run opened, else (a
// record found again after a kill) the folder its path leads to now.
int OpenRecordFolder(const CommitRecord& record) {
  return OpenFolderAgain(record.place.beside ? record.dir : record.state_dir, record.place.folder);
}

bool IsFile(const struct stat& info, const FolderId& id) { return info.st_dev == id.device && info.st_ino == id.inode; }

// Whether `name` in `dir` is the record's own file: the one its run made,
// or for a record found again, this user's own plain file.
bool IsTheRecord(const CommitRecord& record, int dir, const std::string& name) {
  struct stat info {};
  if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return record.self.inode != 0 ? IsFile(info, record.self) && S_ISREG(info.st_mode) : IsOwnPlainFile(info);
}

// Removes the record's own file under `name`; a file another user has put
// under the name meanwhile stays theirs.
void RemoveRecordFile(const CommitRecord& record, int dir, const std::string& name) {
  if (IsTheRecord(record, dir, name)) unlinkat(dir, name.c_str(), 0);
}

// Ends a commit whose ended record's name another user's file has taken:
// that file is left as it is, and the record itself goes, its folder
// synced, before what it kept. A kill between the two leaves the kept
// files hidden there, never a record that would put back an ended commit.
// False, the record written again, when its removal cannot be synced.
bool EndWithoutMark(CommitRecord record, int dir) {
  const std::string name = RecordName(record.place);
  const int in_folder = openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  int error = 0;
  const bool removed = in_folder >= 0 && IsTheRecord(record, dir, name) && unlinkat(dir, name.c_str(), 0) == 0;
  const bool synced = removed && !OutputStepFails(OutputStep::FolderSync, error) && SyncFolderAt(dir, in_folder);
  if (in_folder >= 0) ::close(in_folder);
  if (!synced) {
    if (removed) WriteRecord(record, error);
    return false;
  }
  OutputStepFails(OutputStep::Ended, error);
  RemoveKeptFiles(record);
  return true;
}

// WriteRecord, or with `replace` RewriteRecord.
bool WriteRecordFile(CommitRecord& record, bool replace, int& error, bool* folder_unsynced, std::string* taken) {
  const std::string text = RecordText(record);
  // Room for the lines each file's write and its put-back add.
  constexpr size_t kWrittenLineBytes = 192;
  if (text.size() + kWrittenLineBytes * record.files.size() > kMaxRecordBytes) {
    error = EFBIG;
    return false;
  }
  const Descriptor dir(OpenRecordFolder(record));
  const std::string name = RecordName(record.place), writing = WritingRecordPath(name);
  const int fd = openat(dir.get(), writing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = errno;
    // Only a name another file has is taken; a full disk or a folder
    // without a free inode is no other file.
    if (taken && error == EEXIST) *taken = writing;
    return false;
  }
  const CommitRecord earlier = record;
  struct stat made {};
  fstat(fd, &made);
  record.self = {made.st_dev, made.st_ino};
  // Lines are added to it during the commit, whatever the umask.
  bool written = fchmod(fd, 0600) == 0 && WriteAt(fd, text.data(), text.size(), 0) && SyncDescriptor(fd);
  if (!written) error = errno ? errno : EIO;
  if (written && replace && !IsTheRecord(earlier, dir.get(), name)) {
    written = false;
    error = EEXIST;
  } else if (written && (replace ? renameat(dir.get(), writing.c_str(), dir.get(), name.c_str()) != 0
                                 : !RenameAtNoReplace(dir.get(), writing, name))) {
    written = false;
    error = errno;
  }
  if (!written && taken && error == EEXIST) *taken = name;
  if (!written) {
    RemoveRecordFile(record, dir.get(), writing);
    if (replace) record.self = earlier.self;
  } else if (OutputStepFails(OutputStep::FolderSync, error) || !SyncFolderAt(dir.get(), fd)) {
    if (!error) error = errno ? errno : EIO;
    if (folder_unsynced) *folder_unsynced = true;
    // A record written again stands: it names what the run makes.
    if (!replace) RemoveRecordFile(record, dir.get(), name);
    written = false;
  }
  if (::close(fd) != 0 && written) {
    error = errno;
    if (!replace) RemoveRecordFile(record, dir.get(), name);
    written = false;
  }
  return written;
}

}  // namespace

bool WriteRecord(CommitRecord& record, int& error, bool* folder_unsynced, std::string* taken) {
  return WriteRecordFile(record, false, error, folder_unsynced, taken);
}

bool RewriteRecord(CommitRecord& record, int& error) { return WriteRecordFile(record, true, error, nullptr, nullptr); }

std::string TakenRecordNameLine(const CommitRecord& record, const std::string& name) {
  const Descriptor dir(OpenRecordFolder(record));
  const std::string path = record.place.folder + "/" + name;
  struct stat info {};
  if (fstatat(dir.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !IsOwnPlainFile(info))
    return ForeignRecordLine(path, info);
  if (IsOwnPlainFile(info))
    return "the commit record " + path + " could not be made: a file of this user's has its name, and is left as it is";
  return "the commit record " + path + " was taken by another file as this run made it, and that file is gone again";
}

namespace {

// Adds `line` to the record's end, synced where `sync`. A file another
// user put under the record's name is never written.
bool AddLine(const CommitRecord& record, const std::string& line, bool sync, int& error) {
  errno = 0;
  const Descriptor dir(OpenRecordFolder(record));
  const int fd =
      openat(dir.get(), RecordName(record.place).c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat opened {};
  const bool own = fd >= 0 && fstat(fd, &opened) == 0 &&
                   (record.self.inode != 0 ? IsFile(opened, record.self) : IsOwnPlainFile(opened));
  if (fd >= 0 && !own) errno = EEXIST;
  bool added = own && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
               (!sync || SyncDescriptor(fd));
  if (fd >= 0 && ::close(fd) != 0) added = false;
  if (!added && !error) error = errno ? errno : EIO;
  return added;
}

}  // namespace

bool NoteWritten(CommitRecord& record, size_t index, const FileStamp& after, int& error) {
  RecordEntry& entry = record.files[index];
  entry.after = after;
  entry.said = true;
  if (OutputStepFails(OutputStep::Noted, error)) return false;
  return AddLine(record, EntryLine("W", index, &after), entry.in_place, error);
}

bool NoteBackBegins(const CommitRecord& record, size_t index, int& error) {
  return AddLine(record, EntryLine("B", index), true, error);
}

// Unsynced: the next file's "B" line syncs it, and a power cut that loses
// the last one leaves a file that holds its earlier text taken for the
// put-back's, which writes that text again.
bool NoteBackDone(const CommitRecord& record, size_t index, const FileStamp& after) {
  int unused = 0;
  return AddLine(record, EntryLine("U", index, &after), false, unused);
}

bool NoteUnsure(const CommitRecord& record, size_t index) {
  int unused = 0;
  return AddLine(record, EntryLine("N", index), true, unused);
}

void RemoveKeptFiles(const CommitRecord& record, const std::vector<std::string>& keep) {
  // Reached from the folders opened once: a folder swapped for a link
  // meanwhile leads nowhere else.
  const int out = OpenFolderAgain(record.dir, record.folder);
  const int state = record.state.folder.empty() ? -1 : OpenFolderAgain(record.state_dir, record.state.folder);
  for (const RecordEntry& entry : record.files) {
    const int dir = entry.kept_in_state ? state : out;
    for (const std::string* name : {&entry.kept, &entry.new_text}) {
      if (dir < 0 || name->empty() || std::find(keep.begin(), keep.end(), *name) != keep.end()) continue;
      if (!IsKeptFile(dir, *name, static_cast<uid_t>(entry.owner)) || unlinkat(dir, name->c_str(), 0) != 0) continue;
      int unused = 0;
      OutputStepFails(OutputStep::KeptGone, unused);
    }
  }
  if (out >= 0) ::close(out);
  if (state >= 0) ::close(state);
}

bool EndRecord(const CommitRecord& record, int* why) {
  // Renamed first, the record says its commit ended: a run killed while the
  // kept files go leaves them named there, for the next run to remove, and
  // never a record that would put back some files of an ended commit. A
  // mark that cannot be made, or synced, leaves the record as it was: the
  // caller then puts the earlier set back, as for any failed step.
  const Descriptor dir(OpenRecordFolder(record));
  const std::string name = RecordName(record.place), ended = EndedRecordPath(name);
  int error = 0;
  // Another user's file under the record's name is never marked: the
  // record the run made is gone from there, and nothing of it is left to end.
  if (record.self.inode != 0 && !IsTheRecord(record, dir.get(), name)) {
    RemoveKeptFiles(record);
    return true;
  }
  if (!RenameAtNoReplace(dir.get(), name, ended)) {
    const int rename_error = errno;
    if (rename_error == EEXIST && EndWithoutMark(record, dir.get())) return true;
    if (why) *why = rename_error != EEXIST ? rename_error : errno ? errno : EIO;
    return false;
  }
  const int in_folder = openat(dir.get(), ended.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  const bool synced = !OutputStepFails(OutputStep::FolderSync, error) && SyncFolderAt(dir.get(), in_folder);
  if (!synced && !error) error = errno ? errno : EIO;
  if (in_folder >= 0) ::close(in_folder);
  if (!synced) {
    RenameAtNoReplace(dir.get(), ended, name);
    if (why) *why = error;
    return false;
  }
  OutputStepFails(OutputStep::Ended, error);
  RemoveKeptFiles(record);
  RemoveRecordFile(record, dir.get(), ended);
  return true;
}

RecordFound ReadOwnRecord(int dir, const std::string& name, std::string& text, struct stat& info) {
  if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? RecordFound::Absent : RecordFound::Unreadable;
  if (!IsOwnPlainFile(info)) return RecordFound::Foreign;
  if (static_cast<uint64_t>(info.st_size) > kMaxRecordBytes) return RecordFound::Oversized;
  const int fd = openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat opened {};
  const bool same = fd >= 0 && fstat(fd, &opened) == 0 && opened.st_ino == info.st_ino &&
                    opened.st_dev == info.st_dev && S_ISREG(opened.st_mode) &&
                    static_cast<uint64_t>(opened.st_size) <= kMaxRecordBytes;
  const bool read = same && ReadWhole(fd, text);
  if (fd >= 0) ::close(fd);
  return read ? RecordFound::Whole : RecordFound::Unreadable;
}
