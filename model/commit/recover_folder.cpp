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

#include "model/commit/commit_set.h"
#include "model/commit/file_text.h"
#include "model/commit/folder_at.h"
#include "model/commit/folder_lock.h"
#include "model/commit/run_state.h"
#include "model/commit/state_folder.h"
#include "model/commit/temporary_names.h"
#include "model/name_list.h"

namespace {

// Moves a damaged record of this user's out of the way, kept for a person
// to look at: its path after, or empty where it could not be moved.
std::string SetRecordAside(int dir, const std::string& dir_path, const std::string& name) {
  const std::string aside = name + ".damaged-" + std::to_string(static_cast<long long>(time(nullptr)));
  return RenameToFreeName(dir, dir_path, name, aside);
}

// This user's hidden kept texts in `folder`, by path: what a record that
// cannot be read may have kept. A folder that cannot be listed names none.
std::vector<std::string> KeptTextsIn(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> kept;
  DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
  if (!dir) return kept;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (IsHiddenName(name, prefix) && !name.ends_with(".new") && IsKeptFile(dirfd(dir), name, geteuid()))
      kept.push_back(Joined(folder, name));
  }
  closedir(dir);
  std::sort(kept.begin(), kept.end());
  return kept;
}

std::string UndoneLine(const std::string& folder, const RolledBack& done) {
  std::string line;
  auto part = [&line](const std::string& what, const std::vector<std::string>& names) {
    if (!names.empty()) line += (line.empty() ? "" : "; ") + what + JoinNames(names);
  };
  part("put back ", done.put_back);
  part("removed ", done.removed);
  part("could not put back ", done.failed);
  std::vector<std::string> edited;
  for (size_t i = 0; i < done.edited.size(); ++i)
    edited.push_back(done.edited[i] + (done.earlier_copies[i].empty()
                                           ? ""
                                           : " (its earlier text is kept as " + done.earlier_copies[i] + ")"));
  part("written again after it: ", edited);
  if (line.empty()) return {};
  return "an interrupted earlier run was undone in " + folder + ": " + line;
}

Recovery RecoverOneFolder(const std::string& folder, const std::vector<FolderId>& held, bool whole_set);

// Whether a live record of this user's lies in `folder`, beside it or in
// the state folder.
bool HasLiveRecord(const std::string& folder) {
  const int dir = OpenFolder(folder);
  const bool beside = dir >= 0 && IsOwnPlainFile(dir, RecordName({folder, "", true}));
  if (dir >= 0) ::close(dir);
  KeepingPlace state;
  int error = 0;
  struct stat info {};
  return beside || (StatePlace(folder, false, state, error) && !state.folder.empty() &&
                    lstat((state.folder + "/" + RecordName(state)).c_str(), &info) == 0);
}

// An ended set's file goes once no folder of it holds a live record.
void RemoveSetOnceSettled(const CommitSet& set) {
  for (const std::string& folder : set.folders)
    if (HasLiveRecord(folder)) return;
  RemoveCommitSet(set);
}

// Puts back the other folders of a set whose commit did not end, each from
// its own record; the set's file goes once all are settled.
void RecoverSetFolders(const std::string& folder, const CommitSet& set, const std::vector<FolderId>& held,
                       Recovery& recovery) {
  FolderId here;
  const bool known = GetFolderId(folder, here);
  bool all = true;
  for (const std::string& other : set.folders) {
    FolderId id;
    const bool reached = GetFolderId(other, id);
    const int why = errno;
    if (reached && known && id == here) continue;
    std::unique_ptr<FolderLocks> lock;
    if (reached && std::find(held.begin(), held.end(), id) == held.end())
      lock = std::make_unique<FolderLocks>(std::vector<std::pair<FolderId, std::string>>{{id, other}});
    if (!reached || (lock && !lock->Held())) {
      recovery.lines.push_back("the folder " + other + ", which the interrupted run in " + folder +
                               " wrote into as well, cannot be reached (" +
                               (reached ? lock->Refusal() : std::string(strerror(why))) +
                               "): nothing was changed there");
      all = false;
      continue;
    }
    Recovery there = RecoverOneFolder(other, held, false);
    for (std::string& line : there.lines) recovery.lines.push_back(std::move(line));
    all = all && there.settled;
  }
  if (all) RemoveCommitSet(set);
}

void RecoverPlace(const std::string& folder, const KeepingPlace& place, const KeepingPlace& state,
                  const std::vector<FolderId>& held, bool whole_set, Recovery& recovery) {
  const Descriptor dir(OpenFolder(place.folder));
  if (dir.get() < 0) return;
  const std::string name = RecordName(place), path = Joined(place.folder, name);
  // A record being written when its run was killed: no commit began with it.
  if (IsOwnPlainFile(dir.get(), name + ".writing")) unlinkat(dir.get(), (name + ".writing").c_str(), 0);
  std::string text;
  struct stat info {};
  CommitRecord record{folder, place, state, {}, {}};
  // An ended commit's record still names its kept files: they go, nothing is put back.
  const std::string ended = name + ".ended";
  switch (ReadOwnRecord(dir.get(), ended, text, info)) {
    case RecordFound::Whole:
      if (ParseRecord(text, record)) {
        RemoveKeptFiles(record);
        unlinkat(dir.get(), ended.c_str(), 0);
        if (CommitSet set; record.set && FindCommitSet(record.set, set) != SetState::Unknown)
          RemoveSetOnceSettled(set);
      } else {
        unlinkat(dir.get(), ended.c_str(), 0);
      }
      break;
    case RecordFound::Oversized:
    case RecordFound::Unreadable:
      unlinkat(dir.get(), ended.c_str(), 0);
      break;
    case RecordFound::Foreign:
      recovery.lines.push_back(ForeignRecordLine(Joined(place.folder, ended), info));
      break;
    case RecordFound::Absent:
      break;
  }
  record.files.clear();
  text.clear();
  const RecordFound found = ReadOwnRecord(dir.get(), name, text, info);
  if (found == RecordFound::Absent) return;
  if (found == RecordFound::Foreign) {
    recovery.lines.push_back(ForeignRecordLine(path, info));
    return;
  }
  if (found != RecordFound::Whole || !ParseRecord(text, record)) {
    const std::string aside = SetRecordAside(dir.get(), place.folder, name);
    std::string line = "the commit record " + path + " of an interrupted earlier run in " + folder +
                       (found == RecordFound::Oversized ? " is larger than any commit writes (" +
                                                        std::to_string(static_cast<long long>(info.st_size)) +
                                                        " bytes) and was not read"
                                                  : " cannot be read");
    line += aside.empty() ? ": it stays" : ": it is kept as " + aside;
    std::vector<std::string> kept = KeptTextsIn(place.folder, place.prefix);
    if (!place.beside)
      for (std::string& path : KeptTextsIn(folder, "")) kept.push_back(std::move(path));
    line += kept.empty() ? "; no kept earlier text of its files is found"
                         : "; the earlier texts of its files may be in " + JoinNames(kept);
    recovery.lines.push_back(line);
    if (aside.empty()) {
      recovery.settled = false;
      recovery.error = errno ? errno : EIO;
    }
    return;
  }
  CommitSet set;
  const SetState set_state = record.set ? FindCommitSet(record.set, set) : SetState::Unknown;
  if (set_state == SetState::Ended) {
    // The commit ended as a whole before this folder's own end mark.
    RemoveKeptFiles(record);
    unlinkat(dir.get(), name.c_str(), 0);
    RemoveSetOnceSettled(set);
    return;
  }
  // A user who may only search the folder holds no lock of it that
  // another user's run takes: the files themselves are locked, as a
  // commit locks them, so that no run writes its set into them while
  // their earlier texts go back.
  std::vector<std::string> files;
  for (const RecordEntry& entry : record.files) files.push_back(Joined(folder, entry.name));
  const FolderLocks files_locked({}, std::move(files), &OutputState().waits);
  if (!files_locked.Held()) {
    // The record stays: the next run into the folder goes on from it.
    recovery.lines.push_back(files_locked.Refusal());
    recovery.settled = false;
    recovery.error = files_locked.Error();
    return;
  }
  const RolledBack done = RollBackRecord(record);
  if (std::string line = UndoneLine(folder, done); !line.empty()) recovery.lines.push_back(std::move(line));
  if (!done.synced)
    recovery.lines.push_back(FolderSyncFailureLine(folder, done.error) +
                             ": the undone run's record stays for the next run into it");
  if (!done.failed.empty() || !done.synced) {
    // The record stays: the next run into the folder goes on from it.
    recovery.settled = false;
    recovery.error = done.error ? done.error : EIO;
    return;
  }
  if (!done.damaged.empty() || !done.edited_damaged.empty() || !done.kept_hidden.empty()) {
    // What still holds an earlier text stays, and so does the record that
    // names it, kept aside so the folder takes new commits.
    std::vector<std::string> keep;
    for (const auto* hidden_files : {&done.damaged_kept, &done.kept_hidden})
      for (const std::string& hidden : *hidden_files) keep.push_back(hidden.substr(hidden.rfind('/') + 1));
    RemoveKeptFiles(record, keep);
    const std::string aside = SetRecordAside(dir.get(), place.folder, name);
    std::string line = "an interrupted earlier run in " + folder;
    if (!done.damaged.empty())
      line += " could not be undone for " + JoinNames(done.damaged) + ": its kept earlier texts are not whole";
    if (!done.edited_damaged.empty())
      line += std::string(done.damaged.empty() ? ": " : "; ") + JoinNames(done.edited_damaged) +
              " changed after it and left as it is, but the kept earlier texts are not whole";
    if (!done.damaged_kept.empty()) line += "; what is left of them is in " + JoinNames(done.damaged_kept);
    if (!done.kept_hidden.empty())
      line += std::string(done.damaged.empty() && done.edited_damaged.empty() ? ": " : "; ") +
              "no visible name could be made for the earlier texts kept in " + JoinNames(done.kept_hidden) +
              ", which stay";
    line += aside.empty() ? "; its record " + path + " stays" : "; its record is kept as " + aside;
    recovery.lines.push_back(line);
    if (aside.empty()) {
      recovery.settled = false;
      recovery.error = errno ? errno : EIO;
    }
    return;
  }
  int error = 0;
  if (!EndRecord(record, &error)) {
    // The record stays, and the next run into the folder goes on from it.
    recovery.lines.push_back(RecordEndFailureLine(record, error));
    recovery.settled = false;
    recovery.error = error;
    return;
  }
  if (set_state == SetState::Live && whole_set) RecoverSetFolders(folder, set, held, recovery);
}

Recovery RecoverOneFolder(const std::string& folder, const std::vector<FolderId>& held, bool whole_set) {
  Recovery recovery;
  const KeepingPlace beside{folder == "/" ? "" : folder, "", true};
  KeepingPlace state;
  int no_state = 0;
  const bool has_state = StatePlace(folder, false, state, no_state) && !state.folder.empty();
  RecoverPlace(folder, beside, has_state ? state : KeepingPlace{}, held, whole_set, recovery);
  if (has_state) RecoverPlace(folder, state, state, held, whole_set, recovery);
  return recovery;
}

}  // namespace

Recovery RecoverFolder(const std::string& folder, const std::vector<FolderId>& held) {
  return RecoverOneFolder(folder, held, true);
}

bool RecordLeftIn(const std::string& folder) {
  const auto any_in = [](const KeepingPlace& place) {
    const Descriptor dir(OpenFolder(place.folder));
    const std::string name = RecordName(place);
    return dir.get() >= 0 && (IsOwnPlainFile(dir.get(), name) || IsOwnPlainFile(dir.get(), name + ".ended") ||
                              IsOwnPlainFile(dir.get(), name + ".writing"));
  };
  KeepingPlace state;
  int no_state = 0;
  return any_in({folder == "/" ? "" : folder, "", true}) ||
         (StatePlace(folder, false, state, no_state) && !state.folder.empty() && any_in(state));
}
