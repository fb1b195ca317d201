// The hidden names a commit makes (its temporaries' names, the kept
// earlier files, its record) can be guessed, and another user may take one
// at the moment the run makes it. The run answers at once, from the failed
// call itself: the next name, or the record in the state folder; where that
// fails too, its line names the other file. A file another user put under
// the live record's name is never marked ended nor removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/record.h"
#include "model/commit/state_folder.h"
#include "needs_root.h"
#include "stopped_run.h"
#include "test_support.h"

namespace {

constexpr uid_t kColleague = 41003;

// What another user puts under a name: a file of their own (needs root),
// or, for a plain user, a link or a pipe of this user's, which no record
// of the run's may be either, or a plain file of this user's that the run
// did not make (one look would take it for a record's own name).
enum class Plant { ColleaguesFile, Link, Pipe, OwnFile };

const char* PlantName(Plant plant) {
  switch (plant) {
    case Plant::ColleaguesFile: return "a colleague's file";
    case Plant::Link: return "a link";
    case Plant::Pipe: return "a pipe";
    case Plant::OwnFile: return "a file of this user's";
  }
  return "";
}

class TakenNamesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    state_ = (Scratch() / "state").string();
    std::filesystem::create_directories(state_);
    chmod(state_.c_str(), 0700);
    setenv("XDG_STATE_HOME", state_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_STATE_HOME");
    BoardTest::TearDown();
  }

  // A group share with two earlier outputs.
  void MakeShare() {
    share_ = (Scratch() / "share").string();
    std::filesystem::remove_all(share_);
    std::filesystem::create_directories(share_);
    ASSERT_EQ(chmod(share_.c_str(), 0777), 0);
    WriteFile(share_ + "/board.PAD", "earlier pads");
    WriteFile(share_ + "/board.LST", "earlier list");
  }
  std::vector<std::pair<std::string, std::string>> Outputs() const {
    return {{share_ + "/board.PAD", "new pads"}, {share_ + "/board.LST", "new list"}, {share_ + "/board.POS", "new pos"}};
  }
  // Puts `plant` under `path`; what it holds, to be checked afterwards.
  static std::string Put(Plant plant, const std::string& path) {
    switch (plant) {
      case Plant::ColleaguesFile:
        WriteFile(path, "the colleague's own");
        EXPECT_EQ(chown(path.c_str(), kColleague, kColleague), 0);
        return "the colleague's own";
      case Plant::Link:
        EXPECT_EQ(symlink("elsewhere", path.c_str()), 0);
        return "link to elsewhere";
      case Plant::Pipe:
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return "pipe";
      case Plant::OwnFile:
        WriteFile(path, "this user's own");
        chmod(path.c_str(), 0600);
        return "this user's own";
    }
    return "";
  }
  // What stands under `path`, as Put says it.
  static std::string Found(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISLNK(info.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
    if (S_ISFIFO(info.st_mode)) return "pipe";
    return ReadFile(path);
  }
  // Whether the run wrote every output, as its word says.
  void ExpectWritten(const StoppedRun& run) const {
    EXPECT_TRUE(run.written);
    for (const auto& [path, text] : Outputs()) EXPECT_EQ(ReadFile(path), text) << path;
  }
  // Every hidden name the live record in the share names.
  std::vector<std::string> HiddenNamesOfRecord() const {
    CommitRecord record;
    const std::string path = share_ + "/.qvjournal-" + std::to_string(geteuid());
    EXPECT_TRUE(ParseRecord(ReadFile(path), record)) << path;
    std::vector<std::string> names;
    for (const RecordEntry& entry : record.files)
      for (const std::string* name : {&entry.temporary, &entry.kept, &entry.new_text})
        if (!name->empty()) names.push_back(share_ + "/" + *name);
    return names;
  }

  // The run is stopped once its record is written, before it makes the
  // names the record gives; each is then taken. The run still writes its
  // outputs, under other names, and what was put there stays as it was.
  void CheckHiddenNamesTaken(Plant plant) {
    SCOPED_TRACE(PlantName(plant));
    MakeShare();
    std::vector<std::pair<std::string, std::string>> planted;
    const StoppedRun run = RunStoppedAt(OutputStep::FolderSync, 1, Outputs(), [&] {
      for (const std::string& name : HiddenNamesOfRecord()) planted.push_back({name, Put(plant, name)});
    });
    ASSERT_TRUE(run.ended && run.met);
    ASSERT_EQ(planted.size(), 5u);  // three temporaries, two earlier files
    ExpectWritten(run);
    for (const auto& [path, held] : planted) EXPECT_EQ(Found(path), held) << path;
    // Nothing of the run's own is left beside them.
    size_t hidden = 0;
    for (const auto& entry : std::filesystem::directory_iterator(share_))
      hidden += entry.path().filename().string()[0] == '.';
    EXPECT_EQ(hidden, planted.size());
  }

  // The run is stopped before it writes its record, and the record's name
  // (or the name it is written under first) is taken. The record goes to
  // the state folder at once and the outputs are written; a line names
  // what took the name, which stays as it was.
  void CheckRecordNameTaken(Plant plant, const std::string& suffix) {
    SCOPED_TRACE(std::string(PlantName(plant)) + " under the record's name" + suffix);
    MakeShare();
    const std::string name = share_ + "/.qvjournal-" + std::to_string(geteuid()) + suffix;
    std::string held;
    const StoppedRun run = RunStoppedAt(OutputStep::Sync, 1, Outputs(), [&] { held = Put(plant, name); });
    ASSERT_TRUE(run.ended && run.met);
    ExpectWritten(run);
    EXPECT_EQ(Found(name), held);
    bool named = false;
    for (const std::string& line : run.lines)
      named = named || (line.find(name) != std::string::npos && line.find("is left as it is") != std::string::npos);
    EXPECT_TRUE(named) << "no line names " << name;
  }

  // The run is stopped once its record is written and its earlier files
  // kept; the record's name then leads to another file (a colleague may
  // rename over it in a share that is not sticky). That file is neither
  // marked ended nor removed.
  void CheckLiveRecordReplaced(Plant plant) {
    SCOPED_TRACE(PlantName(plant));
    MakeShare();
    const std::string record = share_ + "/.qvjournal-" + std::to_string(geteuid());
    std::string held;
    const StoppedRun run = RunStoppedAt(OutputStep::Commit, 1, Outputs(), [&] {
      const std::string aside = share_ + "/colleague.tmp";
      held = Put(plant, aside);
      EXPECT_EQ(rename(aside.c_str(), record.c_str()), 0);
    });
    ASSERT_TRUE(run.ended && run.met);
    ExpectWritten(run);
    EXPECT_EQ(Found(record), held);
    EXPECT_EQ(Found(record + ".ended"), "nothing");
  }

  std::string state_, share_;
};

TEST_F(TakenNamesTest, HiddenNamesTakenAsTheRunMakesThemAreAnsweredWithTheNext) {
  for (const Plant plant : {Plant::Link, Plant::Pipe, Plant::OwnFile}) CheckHiddenNamesTaken(plant);
}

TEST_F(TakenNamesTest, AColleaguesFilesUnderTheHiddenNamesStayTheirs) {
  SKIP_UNLESS_ROOT("the files under the names belong to another user");
  CheckHiddenNamesTaken(Plant::ColleaguesFile);
}

TEST_F(TakenNamesTest, ARecordNameTakenAsTheRunWritesItSendsTheRecordToTheStateFolder) {
  for (const Plant plant : {Plant::Link, Plant::Pipe, Plant::OwnFile})
    for (const std::string suffix : {"", ".writing"}) CheckRecordNameTaken(plant, suffix);
}

TEST_F(TakenNamesTest, AColleaguesFileUnderTheRecordNameStaysTheirs) {
  SKIP_UNLESS_ROOT("the file under the record's name belongs to another user");
  for (const std::string suffix : {"", ".writing"}) CheckRecordNameTaken(Plant::ColleaguesFile, suffix);
}

TEST_F(TakenNamesTest, AFileRenamedOverTheLiveRecordIsNeitherEndedNorRemoved) {
  for (const Plant plant : {Plant::Link, Plant::Pipe, Plant::OwnFile}) CheckLiveRecordReplaced(plant);
}

TEST_F(TakenNamesTest, AColleaguesFileRenamedOverTheLiveRecordIsNeitherEndedNorRemoved) {
  SKIP_UNLESS_ROOT("the file renamed over the record belongs to another user");
  CheckLiveRecordReplaced(Plant::ColleaguesFile);
}

}  // namespace
