// The lines a run gives when its commit, or the settling of a folder
// before it, fails: each names what failed (a folder's sync as a folder,
// a record's end as a sync, the state folder and its owner, another
// user's file under a record's name), never an output that is not to
// blame, and says it once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/window_command.h"
#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "model/text_file.h"
#include "model/name_list.h"
#include "outputs/output_common.h"
#include "as_user.h"
#include "needs_root.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kRunner = 41022, kPlanter = 41021;

// An environment variable set for as long as this lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { before_ ? setenv(name_, before_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

class CommitLinesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    fs::create_directories(Scratch() / "state");
    state_.emplace("XDG_STATE_HOME", (Scratch() / "state").string());
    out_ = (Scratch() / "out").string();
  }
  void TearDown() override {
    for (int kind = 0; kind < static_cast<int>(OutputStep::Count); ++kind)
      FailOutputStep(static_cast<OutputStep>(kind), 0, 0);
    state_.reset();
    BoardTest::TearDown();
  }
  // The set: a file renamed in, one written in place (it has attributes of
  // its own), and a new one.
  std::vector<std::string> Outputs() const { return {out_ + "/board.PRG", out_ + "/board.CSV", out_ + "/board.BOM"}; }
  void PutEarlierSet() {
    fs::remove_all(out_);
    fs::create_directories(out_);
    WriteFile(out_ + "/board.PRG", "earlier board.PRG");
    WriteFile(out_ + "/board.CSV", "earlier board.CSV");
    ASSERT_EQ(setxattr((out_ + "/board.CSV").c_str(), "user.machine", "line 2", 6, 0), 0);
  }
  bool HoldsEarlierSet() const {
    return ReadFile(out_ + "/board.PRG") == "earlier board.PRG" && ReadFile(out_ + "/board.CSV") == "earlier board.CSV" &&
           !fs::exists(out_ + "/board.BOM");
  }
  std::string out_;

 private:
  std::optional<ScopedEnv> state_;
};

// Writes `text` into each of `names` in one window command, as a writer
// does (a file that cannot be opened is logged), and commits: whether they
// took their names.
bool WriteCommand(const std::vector<std::string>& names, const std::string& text) {
  bool written = false;
  RunWindowCommand([&] {
    for (const std::string& name : names) {
      OutputFile out;
      if (!OpenOutputOrLog(out, name, OutputFile::Binary)) continue;
      out.Write(text + " " + fs::path(name).filename().string());
      CloseOutputOrLog(out);
    }
    written = CommitCommandOutputs();
  });
  return written;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The lines that name `path` as a whole name (not "path.earlier").
int LinesNaming(const std::vector<std::string>& lines, const std::string& path) {
  int count = 0;
  for (const std::string& line : lines) {
    for (size_t at = line.find(path); at != std::string::npos; at = line.find(path, at + 1)) {
      const size_t end = at + path.size();
      if (end == line.size() || line[end] == ' ' || line[end] == ',' || line[end] == ')' || line[end] == ';') {
        ++count;
        break;
      }
    }
  }
  return count;
}

// What a failed commit's lines must not do: blame an output for a
// folder's sync, say a file exists where a sync failed, name a file twice.
void ExpectTrueLines(const std::vector<std::string>& lines, const std::vector<std::string>& outputs,
                     bool folder_sync_failed) {
  for (const std::string& line : lines) {
    EXPECT_EQ(Lower(line).find("file exists"), std::string::npos) << JoinNames(lines);
    if (folder_sync_failed) {
      EXPECT_NE(line.rfind("cannot write file", 0), 0u) << JoinNames(lines);
    }
  }
  for (const std::string& output : outputs) EXPECT_LE(LinesNaming(lines, output), 1) << output << JoinNames(lines);
}

// Each step of a commit failing in turn (its Nth time, until a commit gets
// past every one of that kind): the earlier set stays, and the lines name
// each file at most once; a failed folder sync is named as the folder's,
// never as an output's.
TEST_F(CommitLinesTest, AFailedCommitNamesWhatFailedOnce) {
  const struct Case {
    const char* what;
    OutputStep step;
    OutputStep then;  // a second step failing after it (Count: none)
  } cases[] = {
      {"a file taking its text", OutputStep::Commit, OutputStep::Count},
      {"a rename", OutputStep::Place, OutputStep::Count},
      {"a sync of an output", OutputStep::Sync, OutputStep::Count},
      {"a cut in place", OutputStep::Truncate, OutputStep::Count},
      {"a folder's sync", OutputStep::FolderSync, OutputStep::Count},
      {"a rename, then its put-back", OutputStep::Place, OutputStep::PutBack},
      {"a cut in place, then its put-back", OutputStep::Truncate, OutputStep::PutBack},
      {"a folder's sync, then the put-back", OutputStep::FolderSync, OutputStep::PutBack},
  };
  for (const Case& c : cases) {
    for (int nth = 1; nth <= 8; ++nth) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(nth));
      PutEarlierSet();
      Form1->Memo1->Lines.Clear();
      FailOutputStep(c.step, nth, EIO);
      if (c.then != OutputStep::Count) FailOutputStep(c.then, 1, EIO);
      const bool written = WriteCommand(Outputs(), "new");
      const bool met = !OutputFaultArmed(c.step);
      FailOutputStep(c.step, 0, 0);
      FailOutputStep(c.then == OutputStep::Count ? c.step : c.then, 0, 0);
      if (!met) {
        EXPECT_TRUE(written);
        break;
      }
      EXPECT_FALSE(written);
      const std::vector<std::string> lines = LogLines();
      ExpectTrueLines(lines, Outputs(), c.step == OutputStep::FolderSync);
      if (c.then == OutputStep::Count) {
        EXPECT_TRUE(HoldsEarlierSet()) << JoinNames(lines);
      }
      if (c.step == OutputStep::FolderSync) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
          return line.find("could not be synced") != std::string::npos;
        })) << JoinNames(lines);
      }
    }
  }
}

// A killed commit's put-back whose folder sync or end mark cannot be
// synced: the line says so, as a sync, never "file exists" nor a file
// it could not write; the record stays until it ends, and the folder
// ends with one whole set.
TEST_F(CommitLinesTest, AFailedSyncOfAPutBackIsNamedAsASync) {
  for (int nth = 1; nth <= 8; ++nth) {
    SCOPED_TRACE("folder sync " + std::to_string(nth));
    PutEarlierSet();
    const std::string why = InChild([&]() -> std::string {
      FailOutputStep(OutputStep::Place, 2, -SIGKILL);
      WriteCommand(Outputs(), "killed");
      return "the commit was not killed";
    });
    ASSERT_NE(why, "the commit was not killed");
    Form1->Memo1->Lines.Clear();
    FailOutputStep(OutputStep::FolderSync, nth, EIO);
    const bool written = WriteCommand(Outputs(), "next");
    const bool met = !OutputFaultArmed(OutputStep::FolderSync);
    FailOutputStep(OutputStep::FolderSync, 0, 0);
    const std::vector<std::string> lines = LogLines();
    ExpectTrueLines(lines, Outputs(), true);
    if (written) {
      for (const std::string& name : Outputs())
        EXPECT_EQ(ReadFile(name), "next " + fs::path(name).filename().string()) << JoinNames(lines);
    } else {
      EXPECT_TRUE(met);
    }
    // A failed sync is said, also where the run then wrote its set after
    // all (the put-back taken up again at its commit).
    if (met) {
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("could not be synced") != std::string::npos;
      })) << JoinNames(lines);
    }
    // The next run, with nothing failing, leaves one whole set.
    EXPECT_TRUE(WriteCommand(Outputs(), "last"));
    for (const std::string& name : Outputs()) EXPECT_EQ(ReadFile(name), "last " + fs::path(name).filename().string());
    if (!met) break;
  }
}

// The state folder set ($XDG_STATE_HOME) to a folder of another user's,
// for a file written in place in a folder this user may add no file to:
// the run writes nothing, and its line names the state folder and its
// owner, never the output. Run as this user in a folder of its own it may
// not add to, or, by root, as another user in root's folder; the state
// folder is root's "/" either way.
TEST_F(CommitLinesTest, AStateFolderOfAnotherUsersIsNamedWithItsOwner) {
  const uid_t user = geteuid() == 0 ? kRunner : geteuid();
  fs::create_directories(out_);
  const std::string file = out_ + "/board.BOM";
  WriteFile(file, "earlier board.BOM");
  ASSERT_EQ(chown(file.c_str(), user, user), 0);
  ASSERT_EQ(chmod(Scratch().c_str(), 0755), 0);
  ASSERT_EQ(chmod(out_.c_str(), geteuid() == 0 ? 0755 : 0555), 0);
  const std::string said = InChild([&]() -> std::string {
    if (geteuid() != user && !DropToUser(user, user)) return "cannot become the user";
    setenv("XDG_STATE_HOME", "/", 1);
    if (WriteCommand({file}, "new")) return "written";
    std::string lines;
    for (const std::string& line : LogLines()) lines += line + "\n";
    return lines;
  });
  ASSERT_EQ(chmod(out_.c_str(), 0755), 0);
  EXPECT_NE(said.find("the folder /, which holds the state folder /quorvantel, belongs to root (uid 0)"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find(file), std::string::npos) << said;
  EXPECT_EQ(ReadFile(file), "earlier board.BOM");
}

// What stands under this user's record name and is not its record (its
// own file that others may write, a pipe): one line names it in a run,
// though the run meets it when it settles the folder and again when it
// places its record.
TEST_F(CommitLinesTest, AFileUnderARecordsNameIsNamedOncePerRun) {
  const std::string record = out_ + "/.qvjournal-" + std::to_string(geteuid());
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a file others may write");
    PutEarlierSet();
    if (pipe) {
      ASSERT_EQ(mkfifo(record.c_str(), 0600), 0);
    } else {
      WriteFile(record, "not a record");
      ASSERT_EQ(chmod(record.c_str(), 0666), 0);
    }
    Form1->Memo1->Lines.Clear();
    EXPECT_TRUE(WriteCommand(Outputs(), "new"));
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(LinesNaming(lines, record), 1) << JoinNames(lines);
  }
}

// The same for another user's file there, in a folder both may write.
TEST_F(CommitLinesTest, AnotherUsersRecordIsNamedOncePerRun) {
  SKIP_UNLESS_ROOT("another user plants a record in a folder both may write");
  PutEarlierSet();
  ASSERT_EQ(chmod(Scratch().c_str(), 0755), 0);
  ASSERT_EQ(chmod(out_.c_str(), 01777), 0);
  const std::string record = out_ + "/.qvjournal-" + std::to_string(kRunner);
  WriteFile(record, "not a record");
  ASSERT_EQ(chown(record.c_str(), kPlanter, kPlanter), 0);
  fs::create_directories(Scratch() / "runner-state");
  ASSERT_EQ(chown((Scratch() / "runner-state").c_str(), kRunner, kRunner), 0);
  const std::string said = InChild([&]() -> std::string {
    if (!DropToUser(kRunner, kRunner)) return "cannot become the user";
    setenv("XDG_STATE_HOME", (Scratch() / "runner-state").c_str(), 1);
    if (!WriteCommand({out_ + "/board.BOM"}, "new")) return "not written";
    const int naming = LinesNaming(LogLines(), record);
    return naming == 1 ? "" : std::to_string(naming) + " lines name it:\n" + JoinNames(LogLines());
  });
  EXPECT_EQ(said, "");
}

}  // namespace
