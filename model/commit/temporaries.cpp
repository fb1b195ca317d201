#include "model/commit/commit.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "model/commit/faults.h"
#include "model/commit/folder_lock.h"
#include "model/commit/put_back.h"
#include "model/commit/run_state.h"
#include "model/commit/state_folder.h"
#include "model/commit/temporary_names.h"
#include "model/plain_file.h"

OutputRunState& OutputState() {
  static OutputRunState state;
  return state;
}

void DropTemporary(OutputTemporary& temporary) {
  // Only the run's own temporary goes: a file another user has put under
  // its name since stays theirs.
  if (!temporary.name.empty() && temporary.fd >= 0)
    RemoveIfSameFile(temporary.target.Dir(), temporary.name, temporary.fd);
  if (temporary.fd >= 0) ::close(temporary.fd);
  temporary.fd = -1;
  temporary.name.clear();
}

namespace {

// Filesystems without unnamed files say so in one of these ways.
bool LacksUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Whether a descriptor can be reached by its /proc/self/fd name, which the
// commit links an unnamed temporary by: not in a chroot without /proc, nor
// where something else is mounted there. Asked once: it does not change
// while the program runs.
bool ProcNamesDescriptors() {
  static const bool named = [] {
    const int fd = ::open("/", O_PATH | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat by_fd {}, by_name {};
    const bool same = fstat(fd, &by_fd) == 0 &&
                      stat(("/proc/self/fd/" + std::to_string(fd)).c_str(), &by_name) == 0 &&
                      by_fd.st_dev == by_name.st_dev && by_fd.st_ino == by_name.st_ino;
    ::close(fd);
    return same;
  }();
  return named && !ActsWithoutProc();
}

// Unnamed temporaries where the filesystem has them and the commit can
// name them; a kernel that refuses a plain user's linkat(AT_EMPTY_PATH)
// leaves /proc the only way.
bool UsesUnnamedFiles() { return !ActsAsVfat() && ProcNamesDescriptors(); }

// Puts back what a killed commit left in the folder and, where runs make
// named temporaries there, removes those no live run holds: once per run
// and folder, before the run's first temporary there, under the folder's
// lock (a put-back that could not end is taken up again at the commit).
// With `hold`, the lock is left held there, also on a later call, so
// that a named temporary is made and locked under it: a sweep, which runs
// under it too, then never finds one between its making and its lock.
// False, with `error` set, when the lock could not be had
// (FolderLocks::Error) or a wait while settling was stopped: the run's
// waits are over, and it writes nothing.
bool SettleFolder(const OutputTarget& target, bool sweep, int& error, std::unique_ptr<FolderLocks>* hold = nullptr) {
  OutputRunState& state = OutputState();
  const std::string& folder = target.folder;
  const bool recover = !state.settled.contains(folder);
  sweep = sweep && !state.swept.contains(folder);
  const FolderId id = target.dir->id;
  if (!recover && !sweep && !hold) return true;
  auto lock = std::make_unique<FolderLocks>(std::vector<std::pair<FolderId, std::string>>{{id, folder}},
                                           std::vector<std::string>{}, &state.waits);
  if (!lock->Held()) {
    error = lock->Error();
    return false;
  }
  if (recover) {
    Recovery recovery = RecoverFolder(folder, target.Dir(), {id});
    for (std::string& line : recovery.lines) NoteOnce(state.notes, std::move(line));
    if (recovery.settled) state.settled.insert(folder);
  }
  // A wait stopped while the folder was settled (for a killed set's other
  // folder) stops the run as a stop of this folder's wait does: what was
  // put back stays, and nothing is written.
  if (state.waits.stopped) {
    error = kFolderWaitStoppedError;
    return false;
  }
  if (sweep) {
    SweepLeftTemporaries(target.Dir());
    state.swept.insert(folder);
  }
  if (hold) *hold = std::move(lock);
  return true;
}

// A new temporary for `target`, with its attributes. A file written in
// place waits in an unnamed memory file: its folder may take no file at
// all, and then what the commit keeps goes in the state folder, which must
// be there. Elsewhere an unnamed file in the target's folder, which a
// killed run cannot leave behind, or, where the filesystem has none, a
// hidden named one, locked while it lives.
int MakeTemporary(const OutputTarget& target, std::string& name, int& error) {
  if (OutputStepFails(OutputStep::Make, error)) return -1;
  int fd;
  if (target.in_place) {
    KeepingPlace place;
    if (!FindKeepingPlace(target.folder, place, error)) return -1;
    fd = memfd_create("quorvantel-output", MFD_CLOEXEC);
  } else {
    const mode_t mode = TemporaryCreateMode(target);
    fd = UsesUnnamedFiles() ? openat(target.Dir(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode) : (errno = EOPNOTSUPP, -1);
    const int why = errno;
    const bool named = fd < 0 && LacksUnnamedFiles(why);
    if (named) {
      std::unique_ptr<FolderLocks> lock;
      if (!SettleFolder(target, true, error, &lock)) return -1;
      fd = MakeNamedTemporary(target.Dir(), name, mode);
    } else {
      if (!SettleFolder(target, false, error)) {
        if (fd >= 0) ::close(fd);
        return -1;
      }
      errno = why;
    }
  }
  if (fd < 0) {
    error = errno;
    return -1;
  }
  TakeTargetsAttributes(fd, target);
  return fd;
}

// Resolves `path` into `target`. In a run, the folder it lies in is walked
// once for all the run's outputs spelled in it: they share its walk and
// its descriptor, and each walks on only from its own name.
bool ResolveRunTarget(const std::string& path, OutputTarget& target, int& error) {
  OutputRunState& state = OutputState();
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  ResolvedOutput resolved;
  if (state.run_depth == 0 || name.empty() || name == "." || name == "..") {
    if (!ResolveOutput(path, resolved, error)) return false;
  } else {
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    auto walked = state.walked.find(folder);
    if (walked == state.walked.end()) {
      ResolvedOutput walk;
      if (!ResolveOutput(folder + ".", walk, error)) return false;
      walked = state.walked.emplace(folder, std::move(walk)).first;
    }
    if (!ResolveOutputIn(walked->second, name, path, resolved, error)) return false;
  }
  TakeResolvedOutput(path, std::move(resolved), target);
  return true;
}

// Resolves `path` once and checks the file as CheckResolvedTarget does, once
// its folder is settled: a killed commit's kept link would otherwise count
// as a second name of the earlier file, and a file that a rename can
// replace would be written in place.
bool CheckSettledTarget(const std::string& path, OutputTarget& target, int& error) {
  if (!ResolveRunTarget(path, target, error) || !SettleFolder(target, false, error)) return false;
  bool folder_blocks = false;
  if (CheckResolvedTarget(target, error, folder_blocks)) return true;
  if (folder_blocks) error = kFolderRefusesFileError;
  return false;
}

// A file checked or opened outside any run is a run of its own, to its
// commit when it closes: its waits start afresh.
void BeginWaitsOutsideRuns() {
  if (OutputState().run_depth == 0) OutputState().waits = {};
}

// The run's temporary of a name, or -1.
int WaitingFor(const std::string& key) {
  for (const auto& [number, temporary] : OutputState().waiting)
    if (temporary.in_run && temporary.target.key == key) return number;
  return -1;
}

// The writer's own descriptor of a temporary, which its file closes; the
// temporary keeps its own until the commit.
int WriterDescriptor(const OutputTemporary& temporary, int& error) {
  const int fd = fcntl(temporary.fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) error = errno;
  return fd;
}

// The failures a run meets while it writes; a pipe, a device or a folder
// named like a file is skipped by design and fails nothing.
void NoteRunFailure(const std::string& path, int error) {
  OutputRunState& state = OutputState();
  if (state.run_depth > 0 && error != kNotPlainFileError) state.failed.push_back({path, error});
}

}  // namespace

int OpenOutputTemporary(const std::string& path, int& error, int& temporary) {
  temporary = -1;
  BeginWaitsOutsideRuns();
  OutputTarget target;
  if (!CheckSettledTarget(path, target, error)) {
    NoteRunFailure(path, error);
    return -1;
  }
  OutputRunState& state = OutputState();
  if (const int waiting = state.run_depth > 0 ? WaitingFor(target.key) : -1; waiting >= 0) {
    OutputTemporary& entry = state.waiting[waiting];
    // A name opened again starts empty: the last text written wins.
    if (ftruncate(entry.fd, 0) != 0 || lseek(entry.fd, 0, SEEK_SET) != 0) {
      error = errno;
      NoteRunFailure(path, error);
      return -1;
    }
    entry.whole = true;
    const int fd = WriterDescriptor(entry, error);
    if (fd >= 0) temporary = waiting;
    else NoteRunFailure(path, error);
    return fd;
  }
  OutputTemporary entry{path, std::move(target), -1, {}, state.run_depth > 0, true};
  entry.fd = MakeTemporary(entry.target, entry.name, error);
  const int fd = entry.fd < 0 ? -1 : WriterDescriptor(entry, error);
  if (fd < 0) {
    DropTemporary(entry);
    NoteRunFailure(path, error);
    return -1;
  }
  temporary = state.next++;
  state.waiting[temporary] = std::move(entry);
  return fd;
}

bool CloseOutputTemporary(int temporary, bool whole, int write_error, int& error) {
  error = 0;
  OutputRunState& state = OutputState();
  const auto found = state.waiting.find(temporary);
  if (found == state.waiting.end()) return whole;  // its run already ended
  OutputTemporary& entry = found->second;
  if (entry.in_run) {
    entry.whole = whole;
    if (!whole) NoteRunFailure(entry.given, write_error);
    return true;
  }
  bool named = false;
  if (whole) {
    OutputCommit commit = CommitTemporaries({&entry});
    for (std::string& line : commit.lines) NoteOnce(state.notes, std::move(line));
    named = commit.Written();
    if (!named) error = commit.failed.empty() ? EIO : commit.failed.front().error;
  }
  DropTemporary(entry);
  state.waiting.erase(found);
  return named;
}

bool CanOpenOutput(const std::string& path, int& error) {
  BeginWaitsOutsideRuns();
  OutputTarget target;
  if (!CheckSettledTarget(path, target, error)) return false;
  if (OutputState().run_depth > 0 && WaitingFor(target.key) >= 0) return true;
  OutputTemporary trial{path, std::move(target), -1, {}, false, true};
  trial.fd = MakeTemporary(trial.target, trial.name, error);
  const bool made = trial.fd >= 0;
  DropTemporary(trial);
  return made;
}

int OpenOutputText(const std::string& path, bool& temporary) {
  temporary = false;
  OutputRunState& state = OutputState();
  OutputTarget target;
  int error = 0;
  if (!state.waiting.empty() && ResolveRunTarget(path, target, error)) {
    const std::string& key = target.key;
    // The newest temporary of that file, of a run or of a file still open.
    for (auto it = state.waiting.rbegin(); it != state.waiting.rend(); ++it) {
      if (it->second.target.key != key) continue;
      temporary = true;
      return fcntl(it->second.fd, F_DUPFD_CLOEXEC, 0);
    }
  }
  const int fd = OpenPlainFile(path, O_RDONLY, error);
  if (fd < 0) errno = error == kNotPlainFileError ? EINVAL : error;
  return fd;
}

OutputRun::OutputRun() {
  OutputRunState& state = OutputState();
  if (state.run_depth++ == 0) {
    state.failed.clear();
    state.settled.clear();
    state.swept.clear();
    state.walked.clear();
    state.waits = {};
  }
}

OutputRun::~OutputRun() {
  if (--OutputState().run_depth > 0) return;
  DiscardRunOutputs();
  OutputState().walked.clear();
}

OutputCommit OutputRun::Commit() {
  if (OutputState().run_depth != 1) return {};
  return CommitRunOutputs();
}

OutputCommit CommitRunOutputs() {
  OutputRunState& state = OutputState();
  OutputCommit commit;
  if (!state.failed.empty()) {
    commit.written = false;
    commit.discarded = WaitingOutputCount();
  } else {
    std::vector<OutputTemporary*> files;
    for (auto& [number, entry] : state.waiting)
      if (entry.in_run) files.push_back(&entry);
    commit = CommitTemporaries(files);
  }
  DiscardRunOutputs();
  std::vector<std::string> lines = TakeCommitNotes();
  for (std::string& line : commit.lines) NoteOnce(lines, std::move(line));
  commit.lines = std::move(lines);
  return commit;
}

std::vector<std::string> TakeCommitNotes() { return std::exchange(OutputState().notes, {}); }

bool RunOutputsFailed() { return !OutputState().failed.empty(); }

void DiscardRunOutputs() {
  OutputRunState& state = OutputState();
  state.failed.clear();
  for (auto it = state.waiting.begin(); it != state.waiting.end();) {
    if (!it->second.in_run) {
      ++it;
      continue;
    }
    DropTemporary(it->second);
    it = state.waiting.erase(it);
  }
}

size_t WaitingOutputCount() {
  const auto& waiting = OutputState().waiting;
  return static_cast<size_t>(
      std::count_if(waiting.begin(), waiting.end(), [](const auto& entry) { return entry.second.in_run; }));
}
