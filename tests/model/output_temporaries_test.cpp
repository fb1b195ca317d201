// A run's files wait under temporary names beside the files they replace:
// they take their names when the run ends well, and a run that stops
// leaves every earlier file as it was and nothing beside it.
#include "model/output_temporaries.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "model/process_run.h"
#include "model/text_file.h"
#include "test_support.h"

namespace {

class OutputTemporariesTest : public BoardTest {
 protected:
  // The bytes of every file in the scratch folder, hidden ones included.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Scratch()))
      files[entry.path().filename().string()] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "";
    return files;
  }
  int HiddenFiles() {
    int hidden = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
      hidden += entry.path().filename().string()[0] == '.';
    return hidden;
  }
  static void Write(const std::string& path, const std::string& text) {
    OutputFile out;
    ASSERT_TRUE(out.Open(path, OutputFile::Binary)) << path;
    out.Write(text);
    ASSERT_TRUE(out.Close()) << path;
  }
};

// One run writes a file over an earlier one, a name twice (the trace, then
// the dump) and a new file. While it runs the earlier files stand, one
// temporary waits per name and a read of a name gives the run's text; at
// its end they all take their names, or, when it stops, none does.
TEST_F(OutputTemporariesTest, ARunsFilesTakeTheirNamesOnlyWhenItEndsWell) {
  const std::string over = ScratchFile("board.PRG"), twice = ScratchFile("board.TST"), fresh = ScratchFile("new.BOM");
  for (const bool ends_well : {true, false}) {
    SCOPED_TRACE(ends_well ? "ends well" : "stops");
    std::filesystem::remove(fresh);
    WriteFile(over, "earlier program");
    WriteFile(twice, "earlier dump");
    const auto before = Snapshot();
    {
      OutputRun run;
      Write(over, "new program");
      Write(twice, "trace");
      Write(twice, "dump");
      Write(fresh, "bills");
      EXPECT_EQ(WaitingOutputCount(), 3u);
      EXPECT_EQ(HiddenFiles(), 3);
      EXPECT_EQ(ReadFile(over), "earlier program");
      std::string read;
      ASSERT_TRUE(ReadFileBytes(twice, read));
      EXPECT_EQ(read, "dump");
      if (ends_well) EXPECT_TRUE(run.Commit().empty());
    }
    EXPECT_EQ(WaitingOutputCount(), 0u);
    EXPECT_EQ(HiddenFiles(), 0);
    if (ends_well) {
      EXPECT_EQ(ReadFile(over), "new program");
      EXPECT_EQ(ReadFile(twice), "dump");
      EXPECT_EQ(ReadFile(fresh), "bills");
    } else {
      EXPECT_EQ(Snapshot(), before);
    }
  }
}

// A run that ends without outputs discards what it began, even while its
// command goes on and returns well.
TEST_F(OutputTemporariesTest, ARunEndedWithoutOutputsWritesNothing) {
  const std::string trace = ScratchFile("board.TST");
  WriteFile(trace, "earlier dump");
  const auto before = Snapshot();
  OutputRun run;
  Write(trace, "trace of a cut board");
  EndRunWithoutOutputs();
  EXPECT_TRUE(run.Commit().empty());
  EXPECT_EQ(Snapshot(), before);
}

// Permission bits bind a user other than root: as root the refusals are
// checked under the "nobody" user's effective id.
class AsPlainUser {
 public:
  AsPlainUser() : root_(geteuid() == 0) {
    if (root_) EXPECT_EQ(seteuid(65534), 0);
  }
  ~AsPlainUser() {
    if (!root_) return;
    EXPECT_EQ(seteuid(0), 0);
    prctl(PR_SET_DUMPABLE, 1);  // a change of user made the process undumpable
  }
  AsPlainUser(const AsPlainUser&) = delete;
  AsPlainUser& operator=(const AsPlainUser&) = delete;

 private:
  bool root_;
};

// A file that cannot be written (no write permission, a folder) is refused
// before anything is written, with one reason from the run's start check
// and from the open alike; so is a file whose folder takes no temporary.
// Nothing is made or changed.
TEST_F(OutputTemporariesTest, RefusedFilesAreRefusedBeforeAnythingIsWritten) {
  const std::filesystem::path folder = Scratch() / "out";
  const struct Case {
    const char* what;
    const char* name;
    int file_bits;  // -1: no file; 0: a folder of that name
    mode_t folder_bits;
    const char* reason;
  } cases[] = {
      {"a file no one may write", "ro.PRG", 0444, 0777, "permission denied"},
      {"a file in a folder that takes no temporary", "rw.PRG", 0666, 0555, "permission denied"},
      {"a new file in that folder", "new.PRG", -1, 0555, "permission denied"},
      {"a folder", "sub", 0, 0777, "it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string path = (folder / c.name).string();
    if (c.file_bits == 0) std::filesystem::create_directory(path);
    if (c.file_bits > 0) {
      WriteFile(path, "earlier");
      ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.file_bits)), 0);
    }
    ASSERT_EQ(chmod(folder.c_str(), c.folder_bits), 0);
    const auto before = Snapshot();
    std::string reason;
    bool checked, opened;
    int error;
    {
      AsPlainUser plain;
      OutputRun run;
      checked = CanWriteFile(path, reason);
      OutputFile out;
      opened = out.Open(path);
      error = out.OpenError();
      out.Write("new");
      out.Close();
      run.Commit();
    }
    EXPECT_FALSE(checked);
    EXPECT_EQ(reason, c.reason);
    EXPECT_FALSE(opened);
    EXPECT_EQ(OpenFailureReason(path, error), c.reason);
    EXPECT_EQ(Snapshot(), before);
    chmod(folder.c_str(), 0777);
  }
}

}  // namespace
