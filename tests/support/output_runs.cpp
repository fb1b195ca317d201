/*
 * Runs acts in forked children and inspects the folders they leave. StartRunChild opens two
 * close-on-exec pipes and forks. The child may drop to a user and set XDG_STATE_HOME, then clears
 * the log, runs the act and sends the log's lines down one pipe. SayReady in the child writes one
 * byte down the other pipe, which WaitReady reads. FinishRunChild must follow to read the lines,
 * reap the child and close both read ends. The other helpers take undone lines apart by their
 * fixed texts and compare folder contents with expected sets.
 */
#include "output_runs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/form1.h"
#include "as_user.h"
#include "model/commit/commit.h"
#include "model/text_file.h"
#include "test_support.h"

namespace {

// Set only in a forked child, to the write end of its ready pipe; it stays -1 otherwise, so
// SayReady does nothing there.
int ready_end = -1;  // in a child: where SayReady writes

// Loops over short writes; a zero or failed write gives false, and part of the text may already be
// sent.
bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// Reads until end of file or an error, so on a pipe it returns only once every write end has been
// closed.
std::string ReadAll(int fd) {
  std::string text;
  char block[4096];
  for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;) text.append(block, static_cast<size_t>(got));
  return text;
}

// Keeps only the permission, setuid, setgid and sticky bits as four octal digits: a regular file's
// 0100644 prints as 0644.
std::string Describe(const FileState& file) {
  char mode[16];
  snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(file.mode & 07777));
  return "\"" + file.text + "\" of " + std::to_string(file.owner) + ":" + std::to_string(file.group) + " " + mode;
}

}  // namespace

RunChild StartRunChild(uid_t user, const std::string& state, const std::function<bool()>& act) {
  RunChild child;
  int ready[2], lines[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return child;
  // If the second pipe fails, the first is closed and the child keeps pid -1, which FinishRunChild
  // turns into a default end.
  if (pipe2(lines, O_CLOEXEC) != 0) {
    close(ready[0]);
    close(ready[1]);
    return child;
  }
  child.pid = fork();
  if (child.pid == 0) {
    // The child closes its read ends, so the parent's reads are the only ones left.
    close(ready[0]);
    close(lines[0]);
    ready_end = ready[1];
    // Exit status 2 marks a failed change of user; the uid is passed as the group too.
    if (user != 0 && !DropToUser(user, static_cast<gid_t>(user))) _exit(2);
    if (!state.empty()) setenv("XDG_STATE_HOME", state.c_str(), 1);
    Form1->Memo1->Lines.Clear();
    const bool done = act();
    std::string said;
    for (const std::string& line : Form1->Memo1->Lines.Items()) said += line + "\n";
    // _exit ends the child without running exit handlers or destructors; status 0 needs both a
    // true act and the whole log written.
    _exit(WriteAll(lines[1], said) && done ? 0 : 1);
  }
  // The parent must close its copies of the write ends, or ReadAll on the lines pipe would never
  // see end of file.
  close(ready[1]);
  close(lines[1]);
  child.ready = ready[0];
  child.lines = lines[0];
  return child;
}

void SayReady() {
  // A failed write ends the child with status 3.
  if (ready_end >= 0 && write(ready_end, "r", 1) != 1) _exit(3);
}

bool WaitReady(const RunChild& child) {
  char got;
  // Reads 0 at end of file, which the child's exit causes when it never called SayReady, so the
  // result is false.
  return read(child.ready, &got, 1) == 1;
}

RunEnd FinishRunChild(RunChild& child) {
  RunEnd end;
  // A child that was never forked gives the default end: not killed, status -1, no lines.
  if (child.pid < 0) return end;
  // The lines are read before waitpid, so a child blocked writing to a full pipe can still finish
  // and be reaped.
  const std::string said = ReadAll(child.lines);
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.ready);
  close(child.lines);
  // Resetting the handle sets its pid back to -1, so a second call returns at once.
  child = {};
  end.killed = WIFSIGNALED(status);
  end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Splits at each newline; text after the last newline is dropped.
  for (size_t from = 0, to; (to = said.find('\n', from)) != std::string::npos; from = to + 1)
    end.lines.push_back(said.substr(from, to - from));
  end.undone = UndoneLines(end.lines);
  return end;
}

RunEnd RunInChild(uid_t user, const std::string& state, const std::function<bool()>& act) {
  RunChild child = StartRunChild(user, state, act);
  return FinishRunChild(child);
}

OutputCommit CommitOutputs(const std::vector<std::pair<std::string, std::string>>& files,
                           const std::function<void()>& before_commit) {
  OutputRun run;
  OutputCommit unwritten;
  unwritten.written = false;
  for (const auto& [path, text] : files) {
    OutputFile out;
    // When a file cannot be opened or closed, a not-written result is returned and no commit is
    // made.
    if (!out.Open(path, OutputFile::Binary)) return unwritten;
    out.Write(text);
    if (!out.Close()) return unwritten;
  }
  // The hook runs after every file is closed and before the commit, so a test can act between the
  // two.
  if (before_commit) before_commit();
  // The commit's lines go to the log, as the window's commands log them.
  OutputCommit commit = run.Commit();
  for (const std::string& line : commit.lines) LogLine(line);
  return commit;
}

bool WriteOutputs(const std::vector<std::pair<std::string, std::string>>& files,
                  const std::function<void()>& before_commit) {
  return CommitOutputs(files, before_commit).Written();
}

std::vector<std::string> UndoneLines(const std::vector<std::string>& lines) {
  std::vector<std::string> undone;
  for (const std::string& line : lines)
    if (line.rfind(kUndoneLine, 0) == 0) undone.push_back(line);
  return undone;
}

namespace {

// The parts of an undone line after its folder, split at "; ".
std::vector<std::string> LineParts(const std::string& line) {
  std::vector<std::string> parts;
  // For "…undone in /out: a; b", the first ": " ends the head, rest is "a; b; ", and the parts are
  // "a" and "b"; the appended "; " ends the last part like the others.
  const size_t head = line.find(": ");
  if (line.rfind(kUndoneLine, 0) != 0 || head == std::string::npos) return parts;
  const std::string rest = line.substr(head + 2) + "; ";
  for (size_t from = 0, to; (to = rest.find("; ", from)) != std::string::npos; from = to + 2)
    parts.push_back(rest.substr(from, to - from));
  return parts;
}

constexpr char kUnsure[] = "could not tell which run wrote it last: ";

}  // namespace

bool OnlyLeftAsItIs(const std::string& line, const std::string& folder) {
  // The line must begin with kUndoneLine, this exact folder and ": ", and each of its parts must
  // begin with one of the two accepted texts.
  if (line.rfind(std::string(kUndoneLine) + folder + ": ", 0) != 0) return false;
  for (const std::string& part : LineParts(line))
    if (part.rfind("written again after it: ", 0) != 0 && part.rfind(kUnsure, 0) != 0) return false;
  return true;
}

std::vector<std::pair<std::string, std::string>> EarlierCopies(const std::string& line) {
  static constexpr char kKept[] = " (its earlier text is kept as ";
  std::vector<std::pair<std::string, std::string>> copies;
  for (size_t at = line.find(kKept); at != std::string::npos; at = line.find(kKept, at + 1)) {
    // The name is the word between the last space before the match and the match; with no space,
    // npos + 1 gives 0. For "pos.csv (its earlier text is kept as /s/p)", this gives (pos.csv,
    // /s/p).
    const size_t name_start = line.find_last_of(" ", at - 1) + 1, path_start = at + sizeof kKept - 1;
    const size_t path_end = line.find(')', path_start);
    // A path without a closing ')' ends the search.
    if (path_end == std::string::npos) break;
    copies.push_back({line.substr(name_start, at - name_start), line.substr(path_start, path_end - path_start)});
  }
  return copies;
}

bool LineNames(const std::string& line, const std::string& name) {
  // The appended "," lets a name at the end of the line match. A name counts only with a space
  // before it and " (", "," or ";" after it, so "a.csv" does not match inside " data.csv,".
  const std::string text = line + ",";
  return text.find(" " + name + " (") != std::string::npos || text.find(" " + name + ",") != std::string::npos ||
         text.find(" " + name + ";") != std::string::npos;
}

namespace {

// Whether a file named as a visible copy of `name`'s earlier text holds
// `text`, in `folder` or below it.
bool EarlierTextKept(const std::string& folder, const std::string& name, const std::string& text) {
  std::error_code missing;
  // A missing folder sets the error and gives false. Hidden names are skipped, and any regular
  // file whose name contains name + ".earlier" is read and compared.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, missing);
       !missing && it != std::filesystem::recursive_directory_iterator(); it.increment(missing)) {
    const std::string file = it->path().filename().string();
    if (file[0] == '.' || file.find(name + ".earlier") == std::string::npos || !it->is_regular_file()) continue;
    if (ReadFile(it->path().string()) == text) return true;
  }
  return false;
}

}  // namespace

std::string OddFilesProblems(const std::string& folder, const std::vector<std::string>& keeping,
                             const std::vector<std::map<std::string, std::string>>& boards,
                             const std::vector<std::string>& lines) {
  const std::map<std::string, FileState> files = VisibleFiles(folder);
  // boards must not be empty; its first entry is the earlier set.
  const std::map<std::string, std::string>& earlier = boards.front();
  std::set<std::string> names;
  for (const auto& board : boards)
    for (const auto& [name, text] : board) names.insert(name);
  // Whether the folder holds `board`'s whole set.
  const auto holds = [&](const std::map<std::string, std::string>& board) {
    for (const std::string& name : names) {
      const auto there = files.find(name);
      const auto wanted = board.find(name);
      // A name missing from the earlier board must also be missing from the folder. For any other
      // board, every name in the union must be there with that board's text, so a board that lacks
      // a name never matches.
      const bool absent = wanted == board.end() && &board == &earlier;
      if (absent ? there != files.end() : there == files.end() || wanted == board.end() || there->second.text != wanted->second)
        return false;
    }
    return true;
  };
  // A folder that matches one board as a whole passes; otherwise each name is judged on its own.
  if (std::any_of(boards.begin(), boards.end(), holds)) return "";
  std::string problems;
  for (const std::string& name : names) {
    const auto there = files.find(name);
    const auto was = earlier.find(name);
    // A name still absent, or still holding its earlier text, is unchanged and skipped.
    if (was == earlier.end() ? there == files.end() : there != files.end() && there->second.text == was->second)
      continue;
    const std::string holding = there == files.end() ? "is gone" : "holds [" + there->second.text + "]";
    if (std::none_of(lines.begin(), lines.end(), [&](const std::string& line) { return LineNames(line, name); }))
      problems += name + " " + holding + ", named by no line; ";
    // A file new to the folder has no earlier text to look for.
    if (was == earlier.end()) continue;
    bool kept = EarlierTextKept(folder, name, was->second);
    for (const std::string& place : keeping) kept = kept || EarlierTextKept(place, name, was->second);
    if (!kept) problems += name + " " + holding + ", its earlier text kept under no visible name; ";
  }
  // Each line is appended in brackets, so a failure shows what the runs logged.
  if (!problems.empty())
    for (const std::string& line : lines) problems += "[" + line + "] ";
  return problems;
}

std::vector<std::string> UnsureNames(const std::string& line) {
  std::vector<std::string> names;
  for (const std::string& part : LineParts(line)) {
    if (part.rfind(kUnsure, 0) != 0) continue;
    // The list after kUnsure is split at ", " and each entry is cut at its first space: "a.csv
    // (its earlier text …), b.csv" gives a.csv and b.csv.
    const std::string list = part.substr(sizeof kUnsure - 1) + ", ";
    for (size_t from = 0, to; (to = list.find(", ", from)) != std::string::npos; from = to + 2)
      names.push_back(list.substr(from, std::min(to, list.find(' ', from)) - from));
  }
  return names;
}

std::map<std::string, FileState> VisibleFiles(const std::string& folder) {
  std::map<std::string, FileState> files;
  std::error_code missing;
  // A missing folder sets the error and leaves the map empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
    const std::string name = entry.path().filename().string();
    if (name[0] == '.') continue;
    struct stat info {};
    // lstat describes a symbolic link itself, so a link is recorded with its own owner and mode
    // and no text; an entry that vanishes is skipped.
    if (lstat(entry.path().c_str(), &info) != 0) continue;
    FileState& file = files[name];
    file = {"", info.st_uid, info.st_gid, info.st_mode};
    if (!S_ISREG(info.st_mode)) continue;
    // O_NOFOLLOW refuses a link swapped in after lstat, and O_NONBLOCK keeps the open from
    // blocking; a file that will not open keeps empty text.
    const int fd = open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    file.text = ReadAll(fd);
    close(fd);
  }
  return files;
}

std::vector<std::string> HiddenEntries(const std::string& folder, bool all) {
  std::vector<std::string> hidden;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
    const std::string name = entry.path().filename().string();
    if (all || name[0] == '.') hidden.push_back(name);
  }
  return hidden;
}

std::string FolderDifference(const std::map<std::string, FileState>& expected,
                             const std::map<std::string, FileState>& found) {
  std::string difference;
  for (const auto& [name, file] : expected) {
    const auto there = found.find(name);
    // Expected names are checked first, then names that were found but not expected; each finding
    // ends in "; ".
    if (there == found.end()) difference += name + " is missing; ";
    else if (!(there->second == file))
      difference += name + " is " + Describe(there->second) + ", not " + Describe(file) + "; ";
  }
  for (const auto& [name, file] : found)
    if (!expected.count(name)) difference += name + " is there, " + Describe(file) + "; ";
  return difference;
}
