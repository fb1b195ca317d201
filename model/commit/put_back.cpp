#include "model/commit/put_back.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <memory>

#include "model/commit/commit_set.h"
#include "model/commit/descriptor.h"
#include "model/commit/faults.h"
#include "model/commit/file_stamp.h"
#include "model/commit/file_text.h"
#include "model/commit/folder_at.h"
#include "model/commit/state_folder.h"
#include "model/commit/temporary_names.h"
#include "model/file_sync.h"

namespace {

// An errno value as the middle of a line: "input/output error".
std::string ErrorWords(int error) {
  std::string text = std::strerror(error ? error : EIO);
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// `visible` + `end`, its stem cut (at a character's start) so that the
// whole fits a name of `longest` bytes.
std::string FittedName(const std::string& visible, const std::string& end, size_t longest) {
  if (visible.size() + end.size() <= longest) return visible + end;
  size_t cut = longest > end.size() ? longest - end.size() : 0;
  while (cut > 0 && (static_cast<unsigned char>(visible[cut]) & 0xC0) == 0x80) --cut;
  return visible.substr(0, cut) + end;
}

// Gives a kept earlier text a visible name beside where it lies, for the
// user to take: "<name>.earlier", "-2", … "-100", then one ending in the
// time (another user of a group folder can make the hundred), never over
// a file; a name too long for the folder is cut to fit. Its path, or empty
// where none could be made: the text then stays under its hidden name.
std::string KeepEarlierVisible(int dir, const std::string& dir_path, const std::string& hidden,
                               const std::string& visible) {
  const long name_max = fpathconf(dir, _PC_NAME_MAX);
  const size_t longest = name_max > 0 ? static_cast<size_t>(name_max) : NAME_MAX;
  char stamp[32] = {};
  const time_t now = time(nullptr);
  struct tm local {};
  if (localtime_r(&now, &local)) strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
  // Room for the longest end a name takes after it: "-100", or the time.
  constexpr size_t kLongestEnd = 16;
  const std::string base = FittedName(visible, ".earlier", longest > kLongestEnd ? longest - kLongestEnd : longest);
  const std::string path = RenameToFreeName(dir, dir_path, hidden, base);
  if (!path.empty() || errno != EEXIST || !stamp[0]) return path;
  return RenameAtNoReplace(dir, hidden, base + stamp) ? Joined(dir_path, base + stamp) : std::string();
}

// Who last wrote the file under an output's name, by its stamp.
enum class Writer {
  Commit,  // the commit of the record, or its put-back midway, and nothing since
  Untouched,  // as the commit found it, or as its put-back left it: nothing to put back
  Since,   // anyone after the commit: a later run (of any user), a person
  Unsure,  // the file under way at the kill, another file of the set written since
};

// What the put-back did with one file; `changed` false where it left the
// file as it found it and nothing is to be said of it.
struct EntryResult {
  bool changed = false;
  BackOutcome outcome = BackOutcome::PutBack;
  std::string kept;  // as BackEntry's
  bool kept_hidden = false;
  int error = 0;  // Failed: why
};

EntryResult Did(BackOutcome outcome) { return {true, outcome, {}, false, 0}; }

struct Places {
  int out;
  int state;
  const CommitRecord& record;
  std::vector<Writer> writers;  // by entry
  int KeptFolder(const RecordEntry& entry) const { return entry.kept_in_state ? state : out; }
  std::string KeptFolderPath(const RecordEntry& entry) const {
    return entry.kept_in_state ? record.state.folder : record.folder;
  }
  std::string VisibleName(const RecordEntry& entry) const {
    return entry.kept_in_state ? record.state.prefix + entry.name : entry.name;
  }
  size_t Index(const RecordEntry& entry) const { return static_cast<size_t>(&entry - record.files.data()); }
  // The record says the put-back's write of `entry` begins: whatever the
  // write leaves, a later run knows it for the put-back's.
  bool Begin(const RecordEntry& entry, int& error) const {
    return !OutputStepFails(OutputStep::Noted, error) && NoteBackBegins(record, Index(entry), error);
  }
  // The record says how the write left the file (gone: a zero stamp).
  void Done(const RecordEntry& entry) const {
    struct stat info {};
    NoteBackDone(record, Index(entry),
                 fstatat(out, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? StampOf(info) : FileStamp{});
  }
};

EntryResult Failed(int error) { return {true, BackOutcome::Failed, {}, false, error ? error : EIO}; }

// Whether the commit changed no file of its record: none is said written
// or stamped as the commit left it. It keeps every earlier text before it
// changes any file, so a kept text it did not finish then is its own
// leftover, never the last of an earlier text.
bool ChangedNothing(const Places& at) {
  return at.record.stamped && std::find(at.writers.begin(), at.writers.end(), Writer::Commit) == at.writers.end() &&
         std::none_of(at.record.files.begin(), at.record.files.end(), [](const RecordEntry& e) { return e.said; });
}

EntryResult Damaged(const Places& at, const RecordEntry& entry, bool edited = false) {
  if (ChangedNothing(at)) {
    if (!entry.kept.empty() && IsKeptFile(at.KeptFolder(entry), entry.kept, static_cast<uid_t>(entry.owner)))
      unlinkat(at.KeptFolder(entry), entry.kept.c_str(), 0);
    return {};
  }
  EntryResult result = Did(edited ? BackOutcome::EditedDamaged : BackOutcome::Damaged);
  struct stat info {};
  if (!entry.kept.empty() && fstatat(at.KeptFolder(entry), entry.kept.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
    result.kept = Joined(at.KeptFolderPath(entry), entry.kept);
  return result;
}

// A file left as it is (changed since the commit stopped, or one whose
// last writer cannot be told), holding another text than its earlier one:
// the kept earlier text is its only copy, whoever wrote the file since,
// and is given a visible name, or where none can be made stays hidden and
// is named as damage is, with its record. A kept earlier text that is not
// whole is damage, changed file or not.
EntryResult LeftAsItIs(const Places& at, const RecordEntry& entry, bool kept_whole, BackOutcome outcome) {
  EntryResult result = Did(outcome);
  if (entry.kept.empty()) return result;
  if (!kept_whole) return Damaged(at, entry, true);
  result.kept = KeepEarlierVisible(at.KeptFolder(entry), at.KeptFolderPath(entry), entry.kept, at.VisibleName(entry));
  if (result.kept.empty()) {
    result.kept = Joined(at.KeptFolderPath(entry), entry.kept);
    result.kept_hidden = true;
  }
  return result;
}

// What the stamps of a record's files tell of their writers, and the files
// they cannot: the one a write was under way in when a run was killed (the
// commit's before its line, the put-back's after its first line).
struct Stamps {
  std::vector<Writer> writers;
  std::vector<FileStamp> now;
  std::vector<size_t> under_way;
};

// A renamed file is the commit's while it is the temporary the record
// names; a file written in place while it is as its line says. A file's
// change time decides nothing: linking a kept file aside sets it, and so
// does a change of mode or links by anyone, none of which is a write.
Stamps ReadStamps(int out, const CommitRecord& record) {
  const size_t count = record.files.size();
  Stamps stamps{std::vector<Writer>(count, Writer::Since), std::vector<FileStamp>(count), {}};
  struct stat folder {};
  const bool same_folder = fstat(out, &folder) == 0 && folder.st_dev == record.id.device &&
                           folder.st_ino == record.id.inode;
  bool first_unsaid = true;
  for (size_t i = 0; i < count; ++i) {
    const RecordEntry& entry = record.files[i];
    const bool new_file = !entry.in_place && entry.kept.empty();
    // The commit writes its files in the record's order: the first not
    // said is the only one it can have been writing.
    const bool unsaid = entry.in_place && !entry.said;
    const bool unsaid_here = first_unsaid && unsaid && !entry.unsure && !entry.back_begun;
    first_unsaid = first_unsaid && !unsaid;
    struct stat info {};
    if (fstatat(out, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (new_file && errno == ENOENT) stamps.writers[i] = Writer::Untouched;
      continue;
    }
    if (!S_ISREG(info.st_mode)) continue;
    const FileStamp now = stamps.now[i] = StampOf(info);
    const bool commits = (entry.said || !entry.in_place) && StillSameFile(entry.after, now, same_folder);
    const bool left = (entry.back_said && StillSameFile(entry.back, now, same_folder)) ||
                      (!new_file && StillSameFile(entry.before, now, same_folder));
    if (entry.unsure && !left) stamps.writers[i] = Writer::Unsure;
    else if (left) stamps.writers[i] = Writer::Untouched;
    else if (commits && !entry.back_said) stamps.writers[i] = Writer::Commit;
    else if (entry.back_begun ? !entry.back_said : unsaid_here) {
      stamps.under_way.push_back(i);
      stamps.writers[i] = Writer::Unsure;  // until the set is looked at
    }
  }
  return stamps;
}

// A record of a set's other folder, reached through the folder
// OpenFolderOfSet opened, with its files' stamps.
struct SetRecord {
  CommitRecord record;
  Stamps stamps;
  // The folders `record` reaches; empty for the record being put back,
  // whose run holds them.
  FolderHandle out;
  std::unique_ptr<Descriptor> place;
};

// Set `number`'s live records of the folder `out` at `folder` (in the state
// folder, where IsRecordsFolder takes it); 0 where every place and record
// could be looked at and read, else why not (an errno value).
int FindSetRecords(const FolderHandle& out, const std::string& folder, uint64_t number,
                   std::vector<SetRecord>& found) {
  KeepingPlace state;
  int error = 0;
  StatePlace(folder, false, state, error);
  int unseen = state.folder.empty() && error != ENOENT ? error : 0;
  for (const KeepingPlace& place : {BesidePlace(folder), state}) {
    if (!place.beside && state.folder.empty()) continue;
    auto dir = std::make_unique<Descriptor>(place.beside ? OpenFolderAgain(out->fd, folder) : OpenFolder(place.folder));
    int why = dir->get() < 0 && errno != ENOENT ? errno : 0;
    std::string text;
    struct stat info {};
    CommitRecord record{folder, place, state, {}, {}, true, 0, out->fd, place.beside ? -1 : dir->get()};
    const RecordFound read = dir->get() < 0 ? RecordFound::Absent : ReadOwnRecord(dir->get(), RecordName(place), text, info);
    if (read == RecordFound::Unreadable) why = errno ? errno : EIO;
    if (read == RecordFound::Oversized || (read == RecordFound::Whole && !ParseRecord(text, record))) why = EBADMSG;
    unseen = why ? why : unseen;
    if (read != RecordFound::Whole || record.set != number || (!place.beside && !IsRecordsFolder(out->fd, record)))
      continue;
    Stamps stamps = ReadStamps(out->fd, record);
    found.push_back({std::move(record), std::move(stamps), out, std::move(dir)});
  }
  return unseen;
}

// The other folders' records of a live set: a file under way is the
// commit's only while their files too are as they say. `unseen`: a folder
// not opened so, or a place of its record not looked in.
std::vector<SetRecord> OtherRecordsOfSet(const CommitRecord& record, bool& unseen) {
  std::vector<SetRecord> others;
  CommitSet set;
  const SetState state = record.set ? FindCommitSet(record.set, set) : SetState::Gone;
  unseen = state == SetState::Unseen;
  if (state != SetState::Live) return others;
  const Descriptor own(OpenFolderAgain(record.dir, record.folder));
  const FolderId here = IdOf(own.get());
  for (const auto& [folder, then] : set.folders) {
    const FolderHandle out = OpenFolderOfSet(folder, then, here, record.set);
    if (out && out->id == here) continue;
    if (!out || FindSetRecords(out, folder, record.set, others) != 0) unseen = true;
  }
  return others;
}

// Who last wrote each file of the record. A kill between a write and its
// line leaves one file (of the whole set, in every folder of it) whose
// stamp is known to no record: it is the commit's only while every other
// file of the set is as its record says, and no run can tell otherwise,
// nor while a folder of the set cannot be seen.
// That verdict is added to the record holding the file before anything is
// written, and so are the stamps of files written since, which are left
// as they are: a put-back killed later finds its own file the one unknown
// again, and a folder of the set put back first still decides for the
// others.
std::vector<Writer> LastWriters(int out, const CommitRecord& record) {
  if (!record.stamped) return std::vector<Writer>(record.files.size(), Writer::Commit);  // known by what they hold
  SetRecord here{record, ReadStamps(out, record), nullptr, nullptr};
  bool unseen = false;
  std::vector<SetRecord> all = OtherRecordsOfSet(record, unseen);
  size_t under_way = here.stamps.under_way.size();
  bool since = std::count(here.stamps.writers.begin(), here.stamps.writers.end(), Writer::Since) > 0;
  for (const SetRecord& other : all) {
    under_way += other.stamps.under_way.size();
    since = since || std::count(other.stamps.writers.begin(), other.stamps.writers.end(), Writer::Since) > 0;
  }
  const bool ours = under_way == 1 && !since && !unseen;
  all.push_back(std::move(here));
  for (SetRecord& set_record : all) {
    for (const size_t i : set_record.stamps.under_way) {
      int unused = 0;
      if (ours) NoteWritten(set_record.record, i, set_record.stamps.now[i], unused);
      else NoteUnsure(set_record.record, i);
      set_record.stamps.writers[i] = ours ? Writer::Commit : Writer::Unsure;
    }
  }
  std::vector<Writer>& writers = all.back().stamps.writers;
  for (size_t i = 0; i < writers.size(); ++i)
    if (writers[i] == Writer::Since) NoteBackDone(record, i, all.back().stamps.now[i]);
  return writers;
}

// A file whose writer is not the commit: left as it is, whatever it holds,
// and its earlier text kept where it holds another. The commit keeps every
// earlier text whole before it writes any file: a kept text not whole, of
// a file no line says the commit wrote and another has written since, is
// what a kill while keeping left, and no copy of anything.
EntryResult NotTheCommits(const Places& at, const RecordEntry& entry, Writer writer, bool kept_whole) {
  if (!kept_whole && !entry.said && (writer == Writer::Since || writer == Writer::Unsure))
    return Did(BackOutcome::Edited);
  return LeftAsItIs(at, entry, kept_whole, writer == Writer::Unsure ? BackOutcome::Unsure : BackOutcome::Edited);
}

// Whether the kept link of an earlier file is still the file under its
// name: the commit stopped before replacing it, so nothing is to be put
// back, whatever was written into that file since.
bool NeverReplaced(const Places& at, const RecordEntry& entry) {
  struct stat kept {}, named {};
  return fstatat(at.out, entry.kept.c_str(), &kept, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstatat(at.out, entry.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(kept.st_mode) &&
         kept.st_dev == named.st_dev && kept.st_ino == named.st_ino;
}

EntryResult RollBackRenamed(const Places& at, const RecordEntry& entry, Writer writer) {
  const auto owner = static_cast<uid_t>(entry.owner);
  // A temporary the killed run made and named goes once no run holds it.
  if (!entry.temporary.empty()) RemoveUnheldFile(at.out, entry.temporary.c_str(), owner);
  const bool new_file = entry.kept.empty();
  // Never replaced, but written in place since: another writer's text.
  if (!new_file && NeverReplaced(at, entry)) return writer == Writer::Since ? Did(BackOutcome::Edited) : EntryResult{};
  const Descriptor kept(new_file ? -1 : OpenKeptText(at.out, entry.kept, entry.earlier, owner));
  const FileHolds holds = WhatFileHolds(at.out, entry.name, entry.earlier, entry.fresh);
  if (holds == FileHolds::Missing && new_file) return {};
  if (holds == FileHolds::Earlier && !new_file) return {};
  if (holds != FileHolds::New || writer != Writer::Commit)
    return NotTheCommits(at, entry, writer, kept.get() >= 0);
  if (!new_file && kept.get() < 0) return Damaged(at, entry);
  int error = 0;
  if (OutputStepFails(OutputStep::PutBack, error) || !at.Begin(entry, error)) return Failed(error);
  const bool written = new_file ? unlinkat(at.out, entry.name.c_str(), 0) == 0 || errno == ENOENT
                                : renameat(at.out, entry.kept.c_str(), at.out, entry.name.c_str()) == 0;
  if (!written) return Failed(errno);
  at.Done(entry);
  return Did(new_file ? BackOutcome::Removed : BackOutcome::PutBack);
}

// Writes the text of `from` into the file itself, its write begun and
// ended in the record: its owner, group, mode, ACL and attributes are
// never changed. `done` once written.
EntryResult WriteBackInPlace(const Places& at, const RecordEntry& entry, int from, EntryResult done) {
  int error = 0;
  if (OutputStepFails(OutputStep::PutBack, error)) return Failed(error);
  const Descriptor file(openat(at.out, entry.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return Failed(errno);
  if (!at.Begin(entry, error)) return Failed(error);
  if (!WriteTextInPlace(from, file.get(), OutputStep::PutBackTruncate, error)) return Failed(error);
  at.Done(entry);
  return done;
}

// Put back only where the commit (or this put-back, killed midway) wrote
// the file last: a later run's board is never put back, whatever it holds,
// the new text, the earlier or a mix of both (fixed-width programs of two
// boards share most of their bytes). What the file holds tells only
// whether a write cut short was the commit's.
EntryResult RollBackInPlace(const Places& at, const RecordEntry& entry, Writer writer) {
  const int folder = at.KeptFolder(entry);
  const auto owner = static_cast<uid_t>(entry.owner);
  const Descriptor earlier(folder < 0 ? -1 : OpenKeptText(folder, entry.kept, entry.earlier, owner));
  const Descriptor fresh(folder < 0 ? -1 : OpenKeptText(folder, entry.new_text, entry.fresh, owner));
  const FileHolds holds = WhatFileHolds(at.out, entry.name, entry.earlier, entry.fresh, earlier.get(), fresh.get());
  if (holds == FileHolds::Earlier) return {};
  if ((holds != FileHolds::New && holds != FileHolds::Between) || writer != Writer::Commit)
    return NotTheCommits(at, entry, writer, earlier.get() >= 0);
  if (earlier.get() < 0) return Damaged(at, entry);
  return WriteBackInPlace(at, entry, earlier.get(), Did(BackOutcome::PutBack));
}

}  // namespace

FolderHandle OpenFolderOfSet(const std::string& path, const FolderId& then, const FolderId& here, uint64_t number) {
  FolderHandle there = OpenFolderHandleWithoutLinks(path);
  if (!there || then == FolderId{} || there->id == then || there->id == here) return there;
  std::vector<SetRecord> records;
  const int unseen = number ? FindSetRecords(there, path, number, records) : 0;
  if (!records.empty()) return there;
  errno = unseen ? unseen : ESTALE;
  return nullptr;
}

bool IsRecordsFolder(int out, const CommitRecord& record) {
  if (IdOf(out) == record.id) return true;
  const Stamps stamps = ReadStamps(out, record);
  const auto unsure = std::count(stamps.writers.begin(), stamps.writers.end(), Writer::Unsure);
  const auto absent = std::count(stamps.now.begin(), stamps.now.end(), FileStamp{});
  return unsure <= 1 && static_cast<size_t>(unsure + absent) < stamps.writers.size() &&
         std::count(stamps.writers.begin(), stamps.writers.end(), Writer::Since) == 0;
}

std::vector<std::string> RolledBack::Names(BackOutcome outcome) const {
  std::vector<std::string> names;
  for (const BackEntry& file : files)
    if (file.outcome == outcome) names.push_back(file.name);
  return names;
}

bool RolledBack::Has(BackOutcome outcome) const {
  return std::any_of(files.begin(), files.end(), [outcome](const BackEntry& file) { return file.outcome == outcome; });
}

std::vector<std::string> RolledBack::HiddenKept(bool damaged) const {
  std::vector<std::string> kept;
  for (const BackEntry& file : files) {
    const bool is_damage = file.outcome == BackOutcome::Damaged || file.outcome == BackOutcome::EditedDamaged;
    if (!file.kept.empty() && (damaged ? is_damage : file.kept_hidden)) kept.push_back(file.kept);
  }
  return kept;
}

bool RolledBack::KeepsDamage() const {
  return Has(BackOutcome::Damaged) || Has(BackOutcome::EditedDamaged) || !HiddenKept(false).empty();
}

RolledBack RollBackRecord(const CommitRecord& record) {
  RolledBack done;
  const Descriptor out(OpenFolderAgain(record.dir, record.folder));
  const bool uses_state = std::any_of(record.files.begin(), record.files.end(),
                                      [](const RecordEntry& entry) { return entry.kept_in_state; });
  const Descriptor state(uses_state && !record.state.folder.empty() ? OpenFolderAgain(record.state_dir, record.state.folder) : -1);
  if (out.get() < 0) {
    for (const RecordEntry& entry : record.files) done.files.push_back({entry.name, BackOutcome::Failed, {}, false});
    done.error = errno ? errno : EIO;
    return done;
  }
  const Places at{out.get(), state.get(), record, LastWriters(out.get(), record)};
  // Last file first: the order the commit went in, undone.
  for (auto it = record.files.rbegin(); it != record.files.rend(); ++it) {
    const Writer writer = at.writers[static_cast<size_t>(record.files.rend() - it) - 1];
    const EntryResult result = it->in_place ? RollBackInPlace(at, *it, writer) : RollBackRenamed(at, *it, writer);
    if (!result.changed) continue;
    done.files.push_back({it->name, result.outcome, result.kept, result.kept_hidden});
    if (result.outcome == BackOutcome::Failed && !done.error) done.error = result.error;
  }
  std::reverse(done.files.begin(), done.files.end());
  int error = 0;
  // A folder that cannot be opened to be synced (0300) is synced through a
  // file in it.
  int file_in_it = -1;
  for (const RecordEntry& entry : record.files)
    if ((file_in_it = OpenPlainFileAt(out.get(), entry.name)) >= 0) break;
  const Descriptor in_folder(file_in_it);
  done.synced = !OutputStepFails(OutputStep::FolderSync, error) && SyncFolderAt(out.get(), in_folder.get()) &&
                (state.get() < 0 || SyncFolderAt(state.get()));
  if (!done.synced && !done.error) done.error = error ? error : errno ? errno : EIO;
  return done;
}

std::string DiskFailureLine(const std::string& what, const std::string& done, int error) {
  return what + " could not be " + done + " to the disk (" + ErrorWords(error) + ")";
}
