#include "model/commit/put_back.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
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
#include "model/commit/folder_lock.h"
#include "model/commit/run_state.h"
#include "model/commit/state_folder.h"
#include "model/commit/temporary_names.h"
#include "model/file_sync.h"
#include "model/name_list.h"
#include "model/whole_file.h"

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

enum class Outcome { Unchanged, PutBack, Removed, Edited, Failed, Damaged };

// Who last wrote the file under an output's name, by its stamp.
enum class Writer {
  Commit,  // the commit of the record, and nothing since
  Before,  // still the file the commit found there: untouched by it or anyone
  Since,   // anyone after the commit: a later run (of any user), a person
};

struct EntryResult {
  Outcome outcome = Outcome::Unchanged;
  std::string earlier_copy;  // Edited: where its earlier text is kept
  std::string damaged_kept;  // Damaged: the hidden file still holding an earlier text
  int error = 0;
  bool edited = false;       // Damaged: changed since the commit stopped, and left as it is
};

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
};

EntryResult Failed(int error) { return {Outcome::Failed, {}, {}, error ? error : EIO}; }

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
  EntryResult result{Outcome::Damaged, {}, {}, 0, edited};
  struct stat info {};
  if (!entry.kept.empty() && fstatat(at.KeptFolder(entry), entry.kept.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
    result.damaged_kept = Joined(at.KeptFolderPath(entry), entry.kept);
  return result;
}

// A file changed since the commit stopped stays as it is; its earlier text
// is given a visible name, or where none can be made stays hidden and is
// named as damage is, with its record. A kept earlier text that is not
// whole is damage, changed file or not.
EntryResult Edited(const Places& at, const RecordEntry& entry, bool kept_whole) {
  if (entry.kept.empty()) return {Outcome::Edited, {}, {}, 0};
  if (!kept_whole) return Damaged(at, entry, true);
  EntryResult result{Outcome::Edited, {}, {}, 0};
  result.earlier_copy =
      KeepEarlierVisible(at.KeptFolder(entry), at.KeptFolderPath(entry), entry.kept, at.VisibleName(entry));
  if (result.earlier_copy.empty()) result.damaged_kept = Joined(at.KeptFolderPath(entry), entry.kept);
  return result;
}

// Who last wrote each file of the record. A renamed file is the commit's
// while it is the temporary the record names, with the change time the
// record's line gives where it has one; a file written in place while it
// is as its line says. A kill between a write in place and its line leaves
// one file written but not said: it is the commit's only while no other
// file of the set was written since, each still the commit's or as the
// commit found it (a kill there leaves those before it the commit's and
// those after it untouched, and the commit's own failed put-back may have
// given some their earlier file back); a later run of the set writes them
// too.
std::vector<Writer> LastWriters(int out, const CommitRecord& record) {
  std::vector<Writer> writers(record.files.size(), Writer::Commit);
  if (!record.stamped) return writers;  // known by what they hold alone
  struct stat folder {};
  const bool same_folder = fstat(out, &folder) == 0 && folder.st_dev == record.id.device &&
                           folder.st_ino == record.id.inode;
  size_t unsaid = writers.size();  // the file written in place but not said
  for (size_t i = 0; i < writers.size(); ++i) {
    const RecordEntry& entry = record.files[i];
    const bool new_file = !entry.in_place && entry.kept.empty();
    struct stat info {};
    if (fstatat(out, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      writers[i] = new_file && errno == ENOENT ? Writer::Before : Writer::Since;
      continue;
    }
    const FileStamp now = StampOf(info);
    // Linking the earlier file aside set its change time: a file renamed
    // over is known by its modification time until its line says more.
    const bool commits = entry.in_place ? entry.said && StillSameFile(entry.after, now, same_folder, true)
                                        : StillSameFile(entry.after, now, same_folder, false) &&
                                              (!entry.said || StillSameFile(entry.after, now, same_folder, true));
    if (!S_ISREG(info.st_mode)) writers[i] = Writer::Since;
    else if (commits) writers[i] = Writer::Commit;
    else if (!new_file && StillSameFile(entry.before, now, same_folder, entry.in_place)) writers[i] = Writer::Before;
    else if (entry.in_place && !entry.said && unsaid == writers.size()) unsaid = i;
    else writers[i] = Writer::Since;
  }
  if (unsaid == writers.size()) return writers;
  const bool nothing_since =
      std::count(writers.begin(), writers.end(), Writer::Since) == 0;  // `unsaid` itself is still Commit
  writers[unsaid] = nothing_since ? Writer::Commit : Writer::Since;
  return writers;
}

// A file holding the new text that the commit did not leave there: a later
// run wrote the same text again. It is that run's, and the earlier text it
// replaced is not kept, as that run would not have kept it.
EntryResult WrittenAgain() { return {Outcome::Edited, {}, {}, 0}; }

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
  if (!new_file && NeverReplaced(at, entry)) return {};
  const Descriptor kept(new_file ? -1 : OpenKeptText(at.out, entry.kept, entry.earlier, owner));
  const FileHolds holds = WhatFileHolds(at.out, entry.name, entry.earlier, entry.fresh);
  if (holds == FileHolds::Missing && new_file) return {};
  if (holds == FileHolds::Earlier && !new_file) return {};
  if (holds != FileHolds::New) return Edited(at, entry, kept.get() >= 0);
  if (writer != Writer::Commit) return WrittenAgain();
  int error = 0;
  if (new_file) {
    if (OutputStepFails(OutputStep::PutBack, error) || (unlinkat(at.out, entry.name.c_str(), 0) != 0 && errno != ENOENT))
      return Failed(error ? error : errno);
    return {Outcome::Removed, {}, {}, 0};
  }
  if (kept.get() < 0) return Damaged(at, entry);
  if (OutputStepFails(OutputStep::PutBack, error) ||
      renameat(at.out, entry.kept.c_str(), at.out, entry.name.c_str()) != 0)
    return Failed(error ? error : errno);
  return {Outcome::PutBack, {}, {}, 0};
}

EntryResult RollBackInPlace(const Places& at, const RecordEntry& entry, Writer writer) {
  const int folder = at.KeptFolder(entry);
  const auto owner = static_cast<uid_t>(entry.owner);
  const Descriptor earlier(folder < 0 ? -1 : OpenKeptText(folder, entry.kept, entry.earlier, owner));
  const Descriptor fresh(folder < 0 ? -1 : OpenKeptText(folder, entry.new_text, entry.fresh, owner));
  const FileHolds holds = WhatFileHolds(at.out, entry.name, entry.earlier, entry.fresh, earlier.get(), fresh.get());
  if (holds == FileHolds::Earlier) return {};
  if (holds != FileHolds::New && holds != FileHolds::Between) return Edited(at, entry, earlier.get() >= 0);
  // Only a write cut short leaves a file between the two texts: the
  // commit's own, or its put-back's.
  if (holds == FileHolds::New && writer != Writer::Commit) return WrittenAgain();
  if (earlier.get() < 0) return Damaged(at, entry);
  int error = 0;
  if (OutputStepFails(OutputStep::PutBack, error)) return Failed(error);
  const Descriptor file(openat(at.out, entry.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return Failed(errno);
  // The file itself takes its earlier text back: its owner, group, mode,
  // ACL and attributes were never changed.
  if (!WriteTextInPlace(earlier.get(), file.get(), OutputStep::PutBackTruncate, error)) return Failed(error);
  return {Outcome::PutBack, {}, {}, 0};
}

}  // namespace

RolledBack RollBackRecord(const CommitRecord& record) {
  RolledBack done;
  const Descriptor out(OpenFolderAgain(record.dir, record.folder));
  const bool uses_state = std::any_of(record.files.begin(), record.files.end(),
                                      [](const RecordEntry& entry) { return entry.kept_in_state; });
  const Descriptor state(uses_state && !record.state.folder.empty() ? OpenFolderAgain(record.state_dir, record.state.folder) : -1);
  if (out.get() < 0) {
    for (const RecordEntry& entry : record.files) done.failed.push_back(entry.name);
    done.error = errno ? errno : EIO;
    return done;
  }
  const Places at{out.get(), state.get(), record, LastWriters(out.get(), record)};
  // Last file first: the order the commit went in, undone.
  for (auto it = record.files.rbegin(); it != record.files.rend(); ++it) {
    const Writer writer = at.writers[static_cast<size_t>(record.files.rend() - it) - 1];
    const EntryResult result = it->in_place ? RollBackInPlace(at, *it, writer) : RollBackRenamed(at, *it, writer);
    switch (result.outcome) {
      case Outcome::Unchanged: break;
      case Outcome::PutBack: done.put_back.push_back(it->name); break;
      case Outcome::Removed: done.removed.push_back(it->name); break;
      case Outcome::Edited:
        done.edited.push_back(it->name);
        done.earlier_copies.push_back(result.earlier_copy.empty() ? result.damaged_kept : result.earlier_copy);
        if (!result.damaged_kept.empty()) done.kept_hidden.push_back(result.damaged_kept);
        break;
      case Outcome::Damaged:
        (result.edited ? done.edited_damaged : done.damaged).push_back(it->name);
        if (!result.damaged_kept.empty()) done.damaged_kept.push_back(result.damaged_kept);
        break;
      case Outcome::Failed:
        done.failed.push_back(it->name);
        if (!done.error) done.error = result.error;
        break;
    }
  }
  for (auto* names : {&done.put_back, &done.removed, &done.edited, &done.earlier_copies, &done.failed, &done.damaged,
                      &done.edited_damaged, &done.damaged_kept, &done.kept_hidden})
    std::reverse(names->begin(), names->end());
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


std::string FolderSyncFailureLine(const std::string& folder, int error) {
  return "the folder " + folder + " could not be synced to the disk (" + ErrorWords(error) + ")";
}

std::string RecordEndFailureLine(const CommitRecord& record, int error) {
  return "the end of the commit record " + record.Path() + " could not be synced to the disk (" + ErrorWords(error) +
         ")";
}

std::string RecordWriteFailureLine(const CommitRecord& record, int error) {
  return "the commit record " + record.Path() + " could not be written to the disk (" +
         ErrorWords(error) + ")";
}

std::string CommitSetFailureLine(const std::string& mark, const char* done, int error) {
  return "the mark " + mark + " of a commit into several folders could not be " + done + " and synced to the disk (" +
         ErrorWords(error) + ")";
}
