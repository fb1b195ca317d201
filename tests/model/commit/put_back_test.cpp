// What a run finds of a killed commit in an output folder is acted on only
// when it is this user's own record naming files where the commit put
// them; damage never costs an earlier text; and a file is known by what it
// holds, so a write cut anywhere (a kill, a power cut's mix of blocks) is
// put back while a file someone changed since is left, its earlier text
// beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/commit/record.h"
#include "model/text_file.h"
#include "as_user.h"
#include "needs_root.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUndone[] = "an interrupted earlier run was undone in ";
constexpr uid_t kRunner = 41012, kPlanter = 41011;

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

std::string AllLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One run writing `texts` to `names`, its commit's lines given back.
struct RunResult {
  bool written = false;
  std::vector<std::string> lines;
};

RunResult WriteRun(const std::vector<std::string>& names, const std::string& text) {
  RunResult result;
  OutputRun run;
  for (const std::string& name : names) {
    OutputFile out;
    if (!out.Open(name, OutputFile::Binary)) return result;
    out.Write(text + " " + fs::path(name).filename().string());
    if (!out.Close()) return result;
  }
  OutputCommit commit = run.Commit();
  result.written = commit.Written();
  result.lines = std::move(commit.lines);
  return result;
}

// A run writing `file` (written in place) in a child, killed between its
// write and its cut: whether it was killed.
bool KillAnInPlaceWrite(const std::string& file) {
  const pid_t child = fork();
  if (child == 0) {
    FailOutputStep(OutputStep::Truncate, 1, -SIGKILL);
    WriteRun({file}, "new");
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

class PutBackTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    const char* before = std::getenv("XDG_STATE_HOME");
    had_state_ = before != nullptr;
    if (before) state_before_ = before;
    out_ = Scratch() / "out";
    fs::create_directories(out_);
    home_ = Scratch() / "home";
    fs::create_directories(home_);
    victim_ = (home_ / "thesis.txt").string();
    WriteFile(victim_, "three years of work\n");
  }
  void TearDown() override {
    if (had_state_) setenv("XDG_STATE_HOME", state_before_.c_str(), 1);
    else unsetenv("XDG_STATE_HOME");
    ActAsVfat(false);
    BoardTest::TearDown();
  }
  // A state folder of `uid`'s own, as a user has one. The scratch folder
  // stays this user's; another user only passes through it.
  void UseStateOf(uid_t uid) {
    const fs::path base = Scratch() / ("state-" + std::to_string(uid));
    fs::create_directories(base);
    ASSERT_EQ(chmod(Scratch().c_str(), 0755), 0);
    GiveTo(base, uid);
    ASSERT_EQ(chmod(base.c_str(), 0700), 0);
    setenv("XDG_STATE_HOME", base.c_str(), 1);
  }
  // Makes `path` the user `uid`'s (in a group of the same number), unless
  // it is this user's already.
  static void GiveTo(const fs::path& path, uid_t uid) {
    if (uid != geteuid()) {
      ASSERT_EQ(chown(path.c_str(), uid, uid), 0) << path;
    }
  }
  std::string Out(const std::string& name) const { return (out_ / name).string(); }
  std::vector<std::string> Outputs() const { return {Out("b.PRG"), Out("b.BOM"), Out("b.PIK")}; }
  // The hidden entries left in the output folder.
  std::vector<std::string> Hidden() const {
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(out_))
      if (entry.path().filename().string()[0] == '.') hidden.push_back(entry.path().filename().string());
    return hidden;
  }
  // A commit of the three outputs killed at its `nth` step of `step`, the
  // earlier set "earlier ..." in place before it.
  void KillACommit(OutputStep step, int nth, uid_t as = 0) {
    for (const std::string& name : Outputs()) WriteFile(name, "earlier " + fs::path(name).filename().string());
    for (const std::string& name : Outputs()) {
      if (as) {
        ASSERT_EQ(chown(name.c_str(), as, as), 0);
      }
    }
    const std::string why = InChild([&]() -> std::string {
      if (as && !DropToUser(as, as)) return "cannot become the user";
      FailOutputStep(step, nth, -SIGKILL);
      WriteRun(Outputs(), "killed");
      return "the commit was not killed";
    });
    ASSERT_NE(why, "the commit was not killed");
  }
  // The hidden file that keeps the earlier text of the output `name`.
  std::string KeptOf(const std::string& name) const {
    for (const std::string& hidden : Hidden())
      if (hidden.ends_with(".old") && fs::is_regular_file(out_ / hidden) &&
          ReadFile((out_ / hidden).string()) == "earlier " + name)
        return (out_ / hidden).string();
    return {};
  }
  std::string RecordPath(uid_t uid) const { return Out(".qvjournal-" + std::to_string(uid)); }
  void ExpectEachRecordSetAside(uid_t user);
  fs::path out_, home_;
  std::string victim_;

 private:
  bool had_state_ = false;
  std::string state_before_;
};

// A record another user put in a folder both may write (a sticky folder, a
// team's group folder), naming files anywhere by absolute, climbing or
// hidden names, under this user's record names, live and ended: the run
// never reads it, touches nothing outside its folder, writes its outputs
// with its own record kept elsewhere, and names the planted file and its
// owner. Run by a plain user and by root.
TEST_F(PutBackTest, AnotherUsersRecordIsNeverActedOn) {
  SKIP_UNLESS_ROOT("acts as two users");
  const struct Case {
    const char* what;
    mode_t folder_bits;
    uid_t runner;
    const char* name;  // the output name the planted record gives
  } cases[] = {
      {"sticky folder, absolute name, plain user", 01777, kRunner, "/home/thesis.txt"},
      {"sticky folder, climbing name, plain user", 01777, kRunner, "../home/thesis.txt"},
      {"group folder, absolute name, plain user", 02777, kRunner, "/home/thesis.txt"},
      {"group folder, a name in the folder, plain user", 02777, kRunner, "b.PRG"},
      {"sticky folder, absolute name, root", 01777, 0, "/home/thesis.txt"},
      {"group folder, climbing name, root", 02777, 0, "../home/thesis.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out_);
    fs::create_directories(out_);
    ASSERT_EQ(chmod(out_.c_str(), c.folder_bits), 0);
    UseStateOf(c.runner);
    std::string target = c.name;
    if (target[0] == '/') target = (Scratch() / target.substr(1)).string();
    // What the planter's record asks: the victim removed, or its text set.
    CommitRecord planted{out_.string(), {out_.string(), "", true}, {}, {}, {}};
    RecordEntry entry;
    entry.in_place = false;
    entry.name = target;
    entry.temporary = ".qvtmp-0000000000000000-1-1.new";
    entry.owner = c.runner;
    planted.files.push_back(entry);
    const std::string text = RecordText(planted);
    for (const std::string& path : {RecordPath(c.runner), RecordPath(c.runner) + ".ended"}) {
      WriteFile(path, text);
      ASSERT_EQ(chown(path.c_str(), kPlanter, kPlanter), 0);
    }
    WriteFile(Out("b.PRG"), "earlier b.PRG");
    ASSERT_EQ(chown(Out("b.PRG").c_str(), c.runner, c.runner), 0);
    const std::string failure = InChild([&]() -> std::string {
      if (c.runner && !DropToUser(c.runner, c.runner)) return "cannot become the user";
      const RunResult run = WriteRun({Out("b.PRG"), Out("b.BOM")}, "new");
      if (!run.written) return "not written:\n" + AllLines(run.lines);
      if (!HasLineStarting(run.lines, "the commit record " + RecordPath(c.runner) + " is not this user's own") &&
          !HasLineStarting(run.lines, "the file " + RecordPath(c.runner) + " is not this user's own"))
        return "no line names the planted record:\n" + AllLines(run.lines);
      return "";
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadFile(victim_), "three years of work\n");
    EXPECT_EQ(ReadFile(Out("b.PRG")), "new b.PRG");
    EXPECT_EQ(ReadFile(Out("b.BOM")), "new b.BOM");
    EXPECT_EQ(ReadFile(RecordPath(c.runner)), text);
    EXPECT_EQ(ReadFile(RecordPath(c.runner) + ".ended"), text);
  }
}

// This user's own record that other users may write (its group, or anyone)
// is not this user's alone: whoever may write it could have set what it
// names, so it is never read. The files of the killed commit stay as it
// left them, the record stays as it is, a line names it, and the run writes.
TEST_F(PutBackTest, AnOwnRecordOthersMayWriteIsNeverActedOn) {
  UseStateOf(geteuid());
  for (const mode_t bits : {0620, 0602}) {
    SCOPED_TRACE(bits == 0620 ? "its group may write it" : "anyone may write it");
    fs::remove_all(out_);
    fs::create_directories(out_);
    KillACommit(OutputStep::Place, 3);
    const std::string record = RecordPath(geteuid());
    ASSERT_TRUE(fs::is_regular_file(record));
    ASSERT_EQ(ReadFile(Out("b.PRG")), "killed b.PRG");
    const std::string text = ReadFile(record);
    ASSERT_EQ(chmod(record.c_str(), bits), 0);
    const RunResult next = WriteRun({Out("other.CSV")}, "other");
    EXPECT_TRUE(next.written) << AllLines(next.lines);
    EXPECT_TRUE(HasLineStarting(next.lines, "the commit record " + record + " is not this user's own"))
        << AllLines(next.lines);
    EXPECT_FALSE(HasLineStarting(next.lines, kUndone)) << AllLines(next.lines);
    EXPECT_EQ(ReadFile(Out("b.PRG")), "killed b.PRG");
    EXPECT_EQ(ReadFile(record), text);
  }
}

// This user's own record whose names lead out of its folder (absolute or
// climbing) is not this program's: nothing it names is touched, it is set
// aside, and the run writes. So is a record cut short, one of random bytes,
// and a sparse one far larger than any commit writes, which is not read
// (nor counted against the board's limit). Each is planted as `user`'s own
// record, and `user` runs.
void PutBackTest::ExpectEachRecordSetAside(uid_t user) {
  const struct Case {
    const char* what;
    std::function<void(const std::string& record)> plant;
    const char* line_start;  // the line the run gives, after the record's path
  } cases[] = {
      {"an absolute name",
       [&](const std::string& record) {
         CommitRecord planted{out_.string(), {out_.string(), "", true}, {}, {}, {}};
         RecordEntry entry;
         entry.in_place = true;
         entry.name = victim_;
         entry.kept = ".qvtmp-0000000000000000-1-1.old";
         entry.new_text = ".qvtmp-0000000000000000-1-2.txt";
         entry.owner = geteuid();
         planted.files.push_back(entry);
         WriteFile(record, RecordText(planted));
         WriteFile(Out(entry.kept), "planted text");
         WriteFile(Out(entry.new_text), "three years of work\n");
       },
       " of an interrupted earlier run in "},
      {"a climbing kept name",
       [&](const std::string& record) {
         CommitRecord planted{out_.string(), {out_.string(), "", true}, {}, {}, {}};
         RecordEntry entry;
         entry.name = "b.PRG";
         entry.kept = "../home/thesis.txt";
         entry.temporary = ".qvtmp-0000000000000000-1-1.new";
         entry.owner = geteuid();
         planted.files.push_back(entry);
         WriteFile(record, RecordText(planted));
       },
       " of an interrupted earlier run in "},
      {"random bytes", [](const std::string& record) { WriteFile(record, std::string("\x7f\x01garbage\n", 10)); },
       " of an interrupted earlier run in "},
      {"a sparse gigabyte",
       [](const std::string& record) {
         const int fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
         ::close(fd);
       },
       " of an interrupted earlier run in "},
  };
  const bool other_user = user != geteuid();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (other_user ? ", another user" : ""));
    fs::remove_all(out_);
    fs::create_directories(out_);
    UseStateOf(user);
    WriteFile(Out("b.PRG"), "earlier b.PRG");
    const std::string record = RecordPath(user);
    c.plant(record);
    for (const auto& entry : fs::directory_iterator(out_)) GiveTo(entry.path(), user);
    GiveTo(out_, user);
    const std::string failure = InChild([&]() -> std::string {
      if (other_user && !DropToUser(user, user)) return "cannot become the user";
      const RunResult run = WriteRun({Out("b.PRG")}, "new");
      if (!run.written) return "not written:\n" + AllLines(run.lines);
      if (!HasLineStarting(run.lines, "the commit record " + record + c.line_start))
        return "no line names the record:\n" + AllLines(run.lines);
      return "";
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadFile(victim_), "three years of work\n");
    EXPECT_EQ(ReadFile(Out("b.PRG")), "new b.PRG");
    EXPECT_FALSE(fs::exists(record)) << "set aside under another name";
  }
}

TEST_F(PutBackTest, ARecordThatIsNotACommitsIsSetAsideWithALine) { ExpectEachRecordSetAside(geteuid()); }

// The same for a plain user's run whose record root planted.
TEST_F(PutBackTest, ARecordThatIsNotACommitsIsSetAsideForAnotherUser) {
  SKIP_UNLESS_ROOT("acts as two users");
  ExpectEachRecordSetAside(kRunner);
}

// A pipe under the record's names is never opened.
TEST_F(PutBackTest, APipeUnderARecordsNameIsNeverWaitedOn) {
  const uid_t user = geteuid();
  UseStateOf(user);
  for (const std::string suffix : {"", ".ended", ".writing"}) {
    SCOPED_TRACE("a pipe named .qvjournal-uid" + suffix);
    fs::remove_all(out_);
    fs::create_directories(out_);
    const std::string pipe = RecordPath(user) + suffix;
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A child, so that a wait for ever fails the test instead of hanging it.
    const pid_t child = fork();
    if (child == 0) _exit(WriteRun({Out("b.PRG")}, "new").written ? 0 : 1);
    int status = 0;
    pid_t ended = 0;
    for (int tick = 0; tick < 600 && ended == 0; ++tick) {
      usleep(50000);
      ended = waitpid(child, &status, WNOHANG);
    }
    if (ended == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    EXPECT_EQ(ended, child) << "the run waited on the pipe";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFile(Out("b.PRG")), "new b.PRG");
    struct stat info {};
    ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "left as it is";
  }
}

// A commit killed midway whose record or kept files were damaged since:
// no earlier text is lost. The earlier texts stay in their hidden files, a
// line names them, the damaged record is kept aside, and the folder takes
// the next run's outputs.
TEST_F(PutBackTest, DamageNeverCostsAnEarlierText) {
  UseStateOf(geteuid());
  const struct Case {
    const char* what;
    // What is done to the record's folder after the kill; gives what the
    // line must say after the folder's name.
    std::function<void()> damage;
    const char* said;
  } cases[] = {
      {"the record cut short",
       [&] {
         const std::string record = RecordPath(geteuid());
         const std::string text = ReadFile(record);
         WriteFile(record, text.substr(0, text.size() / 2));
       },
       " cannot be read"},
      {"the record replaced by random bytes", [&] { WriteFile(RecordPath(geteuid()), "\x01\x02\x03 not a record"); },
       " cannot be read"},
      {"a kept file removed", [&] { fs::remove(KeptOf("b.PRG")); }, " could not be undone for "},
      {"a kept file replaced by a pipe",
       [&] {
         const std::string kept = KeptOf("b.PRG");
         fs::remove(kept);
         ASSERT_EQ(mkfifo(kept.c_str(), 0600), 0);
       },
       " could not be undone for "},
      {"a kept file replaced by a folder",
       [&] {
         const std::string kept = KeptOf("b.PRG");
         fs::remove(kept);
         fs::create_directory(kept);
       },
       " could not be undone for "},
      {"a kept file cut by one byte",
       [&] {
         const std::string kept = KeptOf("b.PRG");
         ASSERT_EQ(truncate(kept.c_str(), static_cast<off_t>(fs::file_size(kept) - 1)), 0);
       },
       " could not be undone for "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out_);
    fs::create_directories(out_);
    // Killed at its third rename: b.PRG and b.BOM hold the new text.
    KillACommit(OutputStep::Place, 3);
    ASSERT_EQ(ReadFile(Out("b.PRG")), "killed b.PRG");
    ASSERT_TRUE(fs::exists(RecordPath(geteuid())));
    c.damage();
    Form1->Memo1->Lines.Clear();
    const RunResult next = WriteRun({Out("other.CSV")}, "other");
    EXPECT_TRUE(next.written) << AllLines(next.lines);
    const std::string text = AllLines(next.lines);
    EXPECT_NE(text.find(out_.string() + std::string(c.said)), std::string::npos) << text;
    // Every earlier text not back under its name is still in a hidden file
    // of the folder that the line names, but the one the damage took.
    for (const std::string& name : Outputs()) {
      const std::string earlier = "earlier " + fs::path(name).filename().string();
      if (ReadFile(name) == earlier) continue;
      const std::string kept = KeptOf(fs::path(name).filename().string());
      if (std::string(c.said) == " could not be undone for " && name == Out("b.PRG")) {
        EXPECT_NE(text.find(" could not be undone for b.PRG"), std::string::npos) << text;
        continue;
      }
      EXPECT_FALSE(kept.empty()) << name << " lost its earlier text";
      EXPECT_NE(text.find(kept), std::string::npos) << text;
    }
    // What stood under a kept file's name was never put over an output.
    for (const std::string& name : Outputs()) EXPECT_TRUE(fs::is_regular_file(name)) << name;
    // The folder takes the next run's outputs, the same names included.
    const RunResult again = WriteRun(Outputs(), "again");
    EXPECT_TRUE(again.written) << AllLines(again.lines);
    for (const std::string& name : Outputs()) EXPECT_EQ(ReadFile(name), "again " + fs::path(name).filename().string());
  }
}

// A file written in place, killed between its write and its cut, then left
// in each state a write of one text over the other can leave, a power
// cut's mix of 4 KB blocks among them: put back from its kept copy. A file
// holding anything else was changed by someone: it stays, and its earlier
// text is kept beside it under a visible name, never over a file.
TEST_F(PutBackTest, AFileWrittenInPlaceIsKnownByWhatItHolds) {
  std::string earlier, written;
  for (int i = 0; i < 5000; ++i) earlier += static_cast<char>('a' + i % 23);
  for (int i = 0; i < 3 * 4096 + 100; ++i) written += static_cast<char>('A' + i % 19);
  // A power cut's file: each 4 KB block from one text, where that text
  // reaches, else from the other.
  const auto blocks = [&](const std::vector<int>& from_new, size_t size) {
    std::string mix;
    for (size_t at = 0; at < size; ++at) {
      const bool fresh = std::find(from_new.begin(), from_new.end(), static_cast<int>(at / 4096)) != from_new.end();
      const std::string& text = (fresh && at < written.size()) || at >= earlier.size() ? written : earlier;
      mix += text[at];
    }
    return mix;
  };
  const struct Case {
    const char* what;
    std::string now;
    bool put_back;
  } cases[] = {
      {"as the kill left it", "", true},
      {"the new text whole", written, true},
      {"the earlier text's head on the new text's tail (a put-back cut)", earlier + written.substr(earlier.size()), true},
      {"blocks of both at the new length", blocks({0, 2}, written.size()), true},
      {"blocks of both at the earlier length", blocks({1}, earlier.size()), true},
      {"one byte of neither", [&] {
         std::string edited = written;
         edited[4100] = '#';
         return edited;
       }(), false},
      {"a text of its own", "edited by hand\n", false},
  };
  UseStateOf(geteuid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out_);
    fs::create_directories(out_);
    const std::string file = Out("b.BOM");
    WriteFile(file, earlier);
    ASSERT_EQ(setxattr(file.c_str(), "user.machine", "line 2", 6, 0), 0);  // so it is written in place
    WriteFile(Out("b.BOM.earlier"), "a file of the user's");
    const std::string why = InChild([&]() -> std::string {
      FailOutputStep(OutputStep::Truncate, 1, -SIGKILL);
      OutputRun run;
      OutputFile out;
      if (!out.Open(file, OutputFile::Binary)) return "not opened";
      out.Write(written);
      out.Close();
      run.Commit();
      return "not killed";
    });
    ASSERT_NE(why, "not killed");
    if (!c.now.empty()) {
      const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, c.now.data(), c.now.size()), static_cast<ssize_t>(c.now.size()));
      ::close(fd);
    }
    const std::string now = ReadFile(file);
    const RunResult next = WriteRun({Out("other.CSV")}, "other");
    EXPECT_TRUE(next.written);
    const std::string text = AllLines(next.lines);
    if (c.put_back) {
      EXPECT_EQ(ReadFile(file), earlier);
      EXPECT_NE(text.find(kUndone + out_.string() + ": put back b.BOM"), std::string::npos) << text;
    } else {
      EXPECT_EQ(ReadFile(file), now);
      EXPECT_EQ(ReadFile(Out("b.BOM.earlier")), "a file of the user's");
      EXPECT_EQ(ReadFile(Out("b.BOM.earlier-2")), earlier);
      EXPECT_NE(text.find("written again after it: b.BOM (its earlier text is kept as " + Out("b.BOM.earlier-2") + ")"),
                std::string::npos)
          << text;
    }
    EXPECT_TRUE(Hidden().empty()) << Hidden().front();
  }
}

// Where an earlier text is kept after a put-back, by the line of the run
// that did it: the path after "kept as " or "what is left of them is in ".
std::string KeptPathSaid(const std::string& lines, const std::string& said) {
  const size_t at = lines.find(said);
  if (at == std::string::npos) return {};
  const size_t from = at + said.size();
  const size_t end = lines.find_first_of(")\n;,", from);
  return lines.substr(from, end - from);
}

// How a test keeps `name`'s `.earlier` names from a put-back.
enum class Blocked { NamesTaken, EveryNameTaken, NameTooLong, KeptCopyCut };

struct EarlierCase {
  const char* what;
  Blocked blocked;
};

constexpr EarlierCase kEarlierCases[] = {
    {"the hundred .earlier names taken", Blocked::NamesTaken},
    {"every visible name taken, those ending in the time too", Blocked::EveryNameTaken},
    {"a name too long for .earlier", Blocked::NameTooLong},
    {"its kept copy cut short", Blocked::KeptCopyCut},
};

// Takes the visible names a put-back gives the earlier text of the output
// whose visible name is `visible`: "<visible>.earlier", "-2", … "-100", and
// with `timed` those ending in each second of the next ten minutes, the
// last it tries.
void TakeEarlierNames(const std::string& visible, bool timed) {
  for (int n = 1; n <= 100; ++n) WriteFile(visible + ".earlier" + (n > 1 ? "-" + std::to_string(n) : ""), "taken");
  for (time_t second = time(nullptr) - 1, last = second + 600; timed && second <= last; ++second) {
    struct tm local {};
    char end[32] = {};
    strftime(end, sizeof end, "-%Y%m%d-%H%M%S", localtime_r(&second, &local));
    WriteFile(visible + ".earlier" + end, "taken");
  }
}

// Checks what the run after a kill said and left for an edited output
// whose earlier text is `earlier`: that text is kept whole where the line
// says, under a visible name, or under its hidden one where no visible
// name could be made; where its kept copy was cut, what is left of it
// stays where the line says. What stays hidden stays with its record,
// kept aside.
void ExpectEarlierTextKept(const EarlierCase& c, const std::string& lines, const std::string& earlier,
                           const std::string& record) {
  if (c.blocked == Blocked::KeptCopyCut || c.blocked == Blocked::EveryNameTaken) {
    const std::string aside = KeptPathSaid(lines, "its record is kept as ");
    ASSERT_FALSE(aside.empty()) << lines;
    EXPECT_TRUE(fs::exists(aside)) << aside;
    EXPECT_FALSE(fs::exists(record));
  }
  if (c.blocked == Blocked::KeptCopyCut) {
    EXPECT_NE(lines.find("changed after it and left as it is, but the kept earlier texts are not whole"),
              std::string::npos)
        << lines;
    const std::string left = KeptPathSaid(lines, "what is left of them is in ");
    ASSERT_FALSE(left.empty()) << lines;
    EXPECT_EQ(ReadFile(left), earlier.substr(0, earlier.size() - 1)) << left;
    return;
  }
  const std::string kept = KeptPathSaid(lines, "(its earlier text is kept as ");
  ASSERT_FALSE(kept.empty()) << lines;
  EXPECT_EQ(ReadFile(kept), earlier) << kept;
  if (c.blocked == Blocked::EveryNameTaken) {
    EXPECT_EQ(KeptPathSaid(lines, "no visible name could be made for the earlier texts kept in "), kept) << lines;
  } else {
    EXPECT_EQ(fs::path(kept).filename().string().find(".qvtmp-"), std::string::npos)
        << "given a visible name: " << kept;
  }
}

// An output changed by hand after a commit was killed, whose earlier text
// cannot take "<name>.earlier": the hundred names taken, those ending in
// the time too, or a name too long for the folder (248 bytes and more); or
// its kept copy cut short as well. The next run never removes the earlier
// text: it takes another name that fits, or, with no name left or cut
// short, stays hidden with its record, and the line names where it is.
TEST_F(PutBackTest, AnEarlierTextBesideItsFileIsNeverDropped) {
  UseStateOf(geteuid());
  for (const EarlierCase& c : kEarlierCases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out_);
    fs::create_directories(out_);
    const std::string name = c.blocked == Blocked::NameTooLong ? std::string(244, 'b') + ".PRG" : "b.PRG";
    const std::vector<std::string> outputs = {Out(name), Out("b.BOM"), Out("b.PIK")};
    for (const std::string& output : outputs) WriteFile(output, "earlier " + fs::path(output).filename().string());
    const std::string why = InChild([&]() -> std::string {
      FailOutputStep(OutputStep::Place, 3, -SIGKILL);
      WriteRun(outputs, "killed");
      return "the commit was not killed";
    });
    ASSERT_NE(why, "the commit was not killed");
    ASSERT_EQ(ReadFile(outputs[0]), "killed " + name);
    WriteFile(outputs[0], "edited by hand");
    if (c.blocked == Blocked::NamesTaken || c.blocked == Blocked::EveryNameTaken)
      TakeEarlierNames(Out(name), c.blocked == Blocked::EveryNameTaken);
    const std::string earlier = "earlier " + name;
    if (c.blocked == Blocked::KeptCopyCut) {
      const std::string kept = KeptOf(name);
      ASSERT_FALSE(kept.empty());
      ASSERT_EQ(truncate(kept.c_str(), static_cast<off_t>(earlier.size() - 1)), 0);
    }
    const RunResult next = WriteRun({Out("other.CSV")}, "other");
    EXPECT_TRUE(next.written) << AllLines(next.lines);
    EXPECT_EQ(ReadFile(outputs[0]), "edited by hand");
    if (c.blocked == Blocked::NamesTaken || c.blocked == Blocked::EveryNameTaken) {
      EXPECT_EQ(ReadFile(Out(name + ".earlier-100")), "taken");
    }
    ExpectEarlierTextKept(c, AllLines(next.lines), earlier, RecordPath(geteuid()));
  }
}

// A commit killed before its first rename, its output then written over in
// place by hand: the kept link is still that file, so it keeps no earlier
// text that could be lost, and the next run says no damage and keeps
// nothing aside.
TEST_F(PutBackTest, AKeptLinkThatIsStillItsFileIsNoDamage) {
  UseStateOf(geteuid());
  KillACommit(OutputStep::Place, 1);
  ASSERT_EQ(ReadFile(Out("b.PRG")), "earlier b.PRG");
  ASSERT_FALSE(KeptOf("b.PRG").empty());
  WriteFile(Out("b.PRG"), "edited by hand");  // in place: the kept link changes with it
  const RunResult next = WriteRun({Out("other.CSV")}, "other");
  EXPECT_TRUE(next.written) << AllLines(next.lines);
  const std::string lines = AllLines(next.lines);
  EXPECT_EQ(lines.find("not whole"), std::string::npos) << lines;
  EXPECT_EQ(ReadFile(Out("b.PRG")), "edited by hand");
  EXPECT_EQ(Hidden(), std::vector<std::string>{});
}

// The same where the folder takes no new file, so the earlier texts of
// its files written in place are kept in the user's state folder, under
// the folder's prefix there (a name of 231 bytes is too long for
// .earlier). Run as this user in a folder of its own it may not add to,
// or, by root, as another user in root's folder.
TEST_F(PutBackTest, AnEarlierTextInTheStateFolderIsNeverDropped) {
  const uid_t user = geteuid() == 0 ? kRunner : geteuid();
  UseStateOf(user);
  const fs::path state = Scratch() / ("state-" + std::to_string(user));
  for (const EarlierCase& c : kEarlierCases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out_);
    fs::remove_all(state / "quorvantel");
    fs::create_directories(out_);
    const std::string name = c.blocked == Blocked::NameTooLong ? std::string(227, 'b') + ".BOM" : "b.BOM";
    const std::string file = Out(name), earlier = "earlier list, longer than the new one";
    WriteFile(file, earlier);
    ASSERT_EQ(chown(file.c_str(), user, user), 0);
    ASSERT_EQ(chmod(out_.c_str(), geteuid() == 0 ? 0755 : 0555), 0);  // no new file for the user
    const std::string failure = InChild([&]() -> std::string {
      if (geteuid() != user && !DropToUser(user, user)) return "cannot become the user";
      if (!KillAnInPlaceWrite(file)) return "not killed";
      WriteFile(file, "edited by hand");
      // The state folder's names of this folder start with its prefix, as
      // the record's does.
      std::string prefix, kept;
      for (const auto& entry : fs::directory_iterator(state / "quorvantel")) {
        const std::string found = entry.path().filename().string();
        if (const size_t at = found.find("journal-"); at != std::string::npos) prefix = found.substr(0, at);
      }
      for (const auto& entry : fs::directory_iterator(state / "quorvantel"))
        if (entry.path().string().ends_with(".old") && ReadFile(entry.path().string()) == earlier)
          kept = entry.path().string();
      if (prefix.empty() || kept.empty()) return "no record or kept copy in the state folder";
      const fs::path visible = state / "quorvantel" / (prefix + name);
      if (c.blocked == Blocked::NamesTaken || c.blocked == Blocked::EveryNameTaken)
        TakeEarlierNames(visible.string(), c.blocked == Blocked::EveryNameTaken);
      if (c.blocked == Blocked::KeptCopyCut && truncate(kept.c_str(), static_cast<off_t>(earlier.size() - 1)) != 0)
        return "cannot cut the kept copy";
      const RunResult next = WriteRun({file}, "again");
      if (!next.written) return "not written:\n" + AllLines(next.lines);
      if (ReadFile(file) != "again " + name) return "the run did not write its file";
      ExpectEarlierTextKept(c, AllLines(next.lines), earlier, state.string() + "/quorvantel/" + prefix + "journal-" +
                                                                  std::to_string(user));
      return ::testing::Test::HasFailure() ? "see above" : "";
    });
    EXPECT_EQ(failure, "");
    ASSERT_EQ(chmod(out_.c_str(), 0755), 0);
  }
}

// The put-back's own failures: one that fails keeps the record for the next
// run (which then puts the files back); a folder whose sync fails after the
// commit's renames fails the commit with the earlier set back; a record
// left half-written by a kill blocks nothing.
TEST_F(PutBackTest, APutBackThatFailsKeepsItsRecord) {
  UseStateOf(geteuid());
  KillACommit(OutputStep::Place, 3);
  // The folder is settled when the run makes its first temporary there, and
  // again under the lock at its commit: the first put-back fails.
  FailOutputStep(OutputStep::PutBack, 1, EIO);
  const RunResult next = WriteRun({Out("other.CSV")}, "other");
  FailOutputStep(OutputStep::PutBack, 0, 0);
  EXPECT_TRUE(next.written) << AllLines(next.lines);
  for (const std::string& name : Outputs())
    EXPECT_EQ(ReadFile(name), "earlier " + fs::path(name).filename().string()) << name;
  EXPECT_EQ(Hidden(), std::vector<std::string>{});
}

TEST_F(PutBackTest, AFolderThatCannotBeSyncedFailsTheCommit) {
  UseStateOf(geteuid());
  for (const std::string& name : Outputs()) WriteFile(name, "earlier " + fs::path(name).filename().string());
  // The record's folder sync, the one after the kept files, the one after
  // the renames.
  for (const int nth : {1, 2, 3}) {
    SCOPED_TRACE("folder sync " + std::to_string(nth));
    FailOutputStep(OutputStep::FolderSync, nth, EIO);
    const RunResult run = WriteRun(Outputs(), "new");
    FailOutputStep(OutputStep::FolderSync, 0, 0);
    EXPECT_FALSE(run.written);
    for (const std::string& name : Outputs())
      EXPECT_EQ(ReadFile(name), "earlier " + fs::path(name).filename().string()) << name;
    EXPECT_EQ(Hidden(), std::vector<std::string>{});
  }
}

// A run killed while an ended commit's kept files go, some gone and some
// not: its record still names the rest, and the next run removes them
// without putting anything back.
TEST_F(PutBackTest, AKillWhileKeptFilesGoLeavesNothingBehind) {
  UseStateOf(geteuid());
  for (const int nth : {1, 2}) {
    SCOPED_TRACE("killed after kept file " + std::to_string(nth));
    fs::remove_all(out_);
    fs::create_directories(out_);
    KillACommit(OutputStep::KeptGone, nth);
    for (const std::string& name : Outputs()) ASSERT_EQ(ReadFile(name), "killed " + fs::path(name).filename().string());
    const RunResult next = WriteRun({Out("other.CSV")}, "other");
    EXPECT_TRUE(next.written);
    EXPECT_FALSE(HasLineStarting(next.lines, kUndone)) << AllLines(next.lines);
    for (const std::string& name : Outputs()) EXPECT_EQ(ReadFile(name), "killed " + fs::path(name).filename().string());
    EXPECT_EQ(Hidden(), std::vector<std::string>{});
  }
}

TEST_F(PutBackTest, ARecordLeftHalfWrittenBlocksNothing) {
  UseStateOf(geteuid());
  WriteFile(RecordPath(geteuid()) + ".writing", "quorvantel commit record 2\nR 5:b.PRG ");
  ASSERT_EQ(chmod((RecordPath(geteuid()) + ".writing").c_str(), 0600), 0);
  const RunResult run = WriteRun(Outputs(), "new");
  EXPECT_TRUE(run.written) << AllLines(run.lines);
  EXPECT_EQ(Hidden(), std::vector<std::string>{});
}

// The kept texts of a file written in place lie in the state folder where
// its folder takes no new file: a kill there is put back by the next run
// as well. Run as this user in a folder of its own it may not add to, or,
// by root, as another user in root's folder.
TEST_F(PutBackTest, AStateFolderRecordIsPutBack) {
  const uid_t user = geteuid() == 0 ? kRunner : geteuid();
  UseStateOf(user);
  const std::string file = Out("b.BOM");
  WriteFile(file, "earlier list, longer than the new one");
  GiveTo(file, user);
  ASSERT_EQ(chmod(out_.c_str(), geteuid() == 0 ? 0755 : 0555), 0);  // no new file for the user
  const std::string failure = InChild([&]() -> std::string {
    if (geteuid() != user && !DropToUser(user, user)) return "cannot become the user";
    if (!KillAnInPlaceWrite(file)) return "not killed";
    if (ReadFile(file) == "earlier list, longer than the new one") return "the kill left the earlier text";
    const RunResult next = WriteRun({file}, "again");
    if (!next.written) return "not written:\n" + AllLines(next.lines);
    if (!HasLineStarting(next.lines, kUndone + out_.string() + ": put back b.BOM"))
      return "no line:\n" + AllLines(next.lines);
    return "";
  });
  ASSERT_EQ(chmod(out_.c_str(), 0755), 0);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(ReadFile(file), "again b.BOM");
  EXPECT_EQ(Hidden(), std::vector<std::string>{});
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(Scratch() / ("state-" + std::to_string(user)) / "quorvantel"))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{});
}

}  // namespace
