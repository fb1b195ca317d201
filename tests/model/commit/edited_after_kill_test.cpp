// A file someone changed after a commit was killed holds the only copy of
// that change: the next run into the folder never puts the earlier text
// over it, nor removes it when the killed run made it, however little was
// changed and however far into a large file. The earlier text stays the
// user's to take, beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "output_folder_test.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class EditedAfterKillTest : public OutputFolderTest {
 protected:
  // Runs `files` in a child killed at the `nth` step of `step`; "" when it
  // was killed there.
  std::string KillAt(OutputStep step, int nth, const std::vector<std::pair<std::string, std::string>>& files,
                     bool vfat = false) {
    const RunEnd end = RunInChild(0, state_, [&] {
      ActAsVfat(vfat);
      FailOutputStep(step, nth, -SIGKILL);
      return WriteOutputs(files);
    });
    return end.killed ? "" : "the commit was not killed";
  }
  // A run of other names into the folder, which settles it: its line on
  // the killed commit, or "" when it gave none.
  std::string NextRunsLine() {
    const RunEnd end = RunInChild(0, state_, [&] { return WriteOutputs({{Out("other.CSV"), "other"}}); });
    EXPECT_EQ(end.status, 0) << "the next run did not write";
    EXPECT_LE(end.undone.size(), 1u);
    return end.undone.empty() ? "" : end.undone.front();
  }
};

// The killed commit had given b.PRG (which replaced an earlier file) and
// b.BOM (a new file) their new text, not yet b.PIK. Either of the first
// two then edited, by a whole other text or by one byte of the same
// length, with the earlier files linked aside or copied aside.
TEST_F(EditedAfterKillTest, ARenamedFileEditedAfterTheKillKeepsTheEdit) {
  const struct Case {
    const char* what;
    bool vfat;            // the earlier files copied aside, not linked
    const char* program;  // what b.PRG holds after the kill (nullptr: as the kill left it)
    const char* bills;    // the same for b.BOM
  } cases[] = {
      {"both edited", false, "program edited by hand", "bills edited by hand"},
      {"both edited by one byte", false, "new b.PRX", "new b.BOX"},
      {"both edited, copied aside", true, "program edited by hand", "bills edited by hand"},
      {"both edited by one byte, copied aside", true, "new b.PRX", "new b.BOX"},
      {"the replaced file edited", false, "program edited by hand", nullptr},
      {"the new file edited", false, nullptr, "bills edited by hand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolders();
    WriteFile(Out("b.PRG"), "earlier program");
    WriteFile(Out("b.PIK"), "earlier list");
    ASSERT_EQ(KillAt(OutputStep::Commit, 3,
                     {{Out("b.PRG"), "new b.PRG"}, {Out("b.BOM"), "new b.BOM"}, {Out("b.PIK"), "new b.PIK"}}, c.vfat),
              "");
    ASSERT_EQ(ReadFile(Out("b.PRG")), "new b.PRG");
    ASSERT_EQ(ReadFile(Out("b.BOM")), "new b.BOM");
    if (c.program) WriteFile(Out("b.PRG"), c.program);
    if (c.bills) WriteFile(Out("b.BOM"), c.bills);

    const std::string line = NextRunsLine();
    EXPECT_EQ(ReadFile(Out("b.PIK")), "earlier list");
    if (c.program) {
      EXPECT_EQ(ReadFile(Out("b.PRG")), c.program) << "the edit was lost";
      EXPECT_EQ(ReadFile(Out("b.PRG.earlier")), "earlier program");
      EXPECT_NE(line.find("b.PRG"), std::string::npos) << line;
      EXPECT_NE(line.find(Out("b.PRG.earlier")), std::string::npos) << line;
      EXPECT_EQ(line.find("put back b.PRG"), std::string::npos) << line;
    } else {
      EXPECT_EQ(ReadFile(Out("b.PRG")), "earlier program");
      EXPECT_FALSE(fs::exists(Out("b.PRG.earlier")));
    }
    if (c.bills) {
      EXPECT_TRUE(fs::exists(Out("b.BOM"))) << "the edited new file was removed";
      EXPECT_EQ(ReadFile(Out("b.BOM")), c.bills);
      EXPECT_NE(line.find("b.BOM"), std::string::npos) << line;
      EXPECT_EQ(line.find("removed b.BOM"), std::string::npos) << line;
    } else {
      EXPECT_FALSE(fs::exists(Out("b.BOM")));
    }
    EXPECT_EQ(HiddenEntries(out_), std::vector<std::string>{});
  }
}

// Gives `path` an access ACL that lets one more user read it, as setfacl
// -m u:ID:r does: the kernel's own format of the attribute.
bool GiveReadingAcl(const std::string& path, uint32_t user) {
  struct Entry {
    uint16_t tag, perm;
    uint32_t id;
  };
  constexpr uint32_t kUndefined = UINT32_MAX;
  const Entry entries[] = {{0x01, 6, kUndefined}, {0x02, 4, user}, {0x04, 4, kUndefined},
                           {0x10, 4, kUndefined}, {0x20, 4, kUndefined}};
  std::string value = {2, 0, 0, 0};  // the format's version
  value.append(reinterpret_cast<const char*>(entries), sizeof entries);
  return setxattr(path.c_str(), "system.posix_acl_access", value.data(), value.size(), 0) == 0;
}

// The killed commit had given b.PRG its new text. Before the next run
// someone changes only its metadata: its mode, its ACL, a second hard link
// (a backup that links), a read that sets its access time. None is a
// write: the next run puts the whole earlier set back, b.PRG among them,
// and names no file as written again; renamed or written in place.
TEST_F(EditedAfterKillTest, AChangeOfAFilesMetadataIsNoWrite) {
  const struct Change {
    const char* what;
    bool (*make)(const std::string& path, const std::string& link_to);
  } changes[] = {
      {"chmod g+w", [](const std::string& path, const std::string&) { return chmod(path.c_str(), 0664) == 0; }},
      {"an ACL", [](const std::string& path, const std::string&) { return GiveReadingAcl(path, 65534); }},
      {"a second hard link",
       [](const std::string& path, const std::string& link_to) { return link(path.c_str(), link_to.c_str()) == 0; }},
      {"touch -a",
       [](const std::string& path, const std::string&) {
         const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
         return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
       }},
  };
  for (const bool in_place : {false, true})
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.what) + (in_place ? ", written in place" : ", renamed"));
      EmptyFolders();
      WriteFile(Out("b.PRG"), "earlier program");
      WriteFile(Out("b.PIK"), "earlier list");
      if (in_place) {
        Share("b.PRG");
        Share("b.PIK");
      }
      ASSERT_EQ(KillAt(OutputStep::Commit, 2, {{Out("b.PRG"), "new b.PRG"}, {Out("b.PIK"), "new b.PIK"}}), "");
      ASSERT_EQ(ReadFile(Out("b.PRG")), "new b.PRG");
      usleep(10000);  // a change time the kill's clock tick cannot hold
      if (!change.make(Out("b.PRG"), share_ + "/backup.PRG")) {
        // A filesystem without ACLs has nothing to change.
        if (errno != EOPNOTSUPP) ADD_FAILURE() << std::strerror(errno);
        continue;
      }

      const std::string line = NextRunsLine();
      EXPECT_EQ(ReadFile(Out("b.PRG")), "earlier program");
      EXPECT_EQ(ReadFile(Out("b.PIK")), "earlier list");
      EXPECT_EQ(line, std::string(kUndoneLine) + out_ + ": put back b.PRG");
      EXPECT_FALSE(fs::exists(Out("b.PRG.earlier")));
      EXPECT_EQ(HiddenEntries(out_), std::vector<std::string>{});
    }
}

// A put-back of a commit written in place, killed midway, with a file of
// the commit written again by someone before it: the next run finishes it
// and leaves the edited file as it is. What the killed put-back decided
// stands: that the file written again is another's (else the file it was
// writing would seem one whose last writer no run can tell), and that the
// file whose write was under way at the commit's kill is the commit's
// (else, once another file is written since, it would seem so too).
TEST_F(EditedAfterKillTest, APutBackKilledMidwayIsFinishedBesideAFileWrittenSince) {
  const struct Case {
    const char* what;
    OutputStep commit_kill;  // where the commit was killed, its third file untouched
    OutputStep put_back_kill;
    bool edited_before_put_back;  // else edited between the put-back's kill and the next run
  } cases[] = {
      {"the put-back killed in its write, b.PRG edited before it", OutputStep::Commit, OutputStep::PutBackTruncate,
       true},
      {"the put-back killed before its write of b.BOM, whose line the commit lacked, b.PRG edited after it",
       OutputStep::Noted, OutputStep::PutBack, false},
  };
  const std::string earlier_bills = "earlier bills", new_bills = "new b.BOM, longer than the earlier bills";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolders();
    WriteFile(Out("b.PRG"), "earlier program");
    WriteFile(Out("b.BOM"), earlier_bills);
    WriteFile(Out("b.PIK"), "earlier list");
    for (const char* name : {"b.PRG", "b.BOM", "b.PIK"}) Share(name);
    ASSERT_EQ(KillAt(c.commit_kill, c.commit_kill == OutputStep::Commit ? 3 : 2,
                     {{Out("b.PRG"), "new b.PRG"}, {Out("b.BOM"), new_bills}, {Out("b.PIK"), "new b.PIK"}}),
              "");
    ASSERT_EQ(ReadFile(Out("b.BOM")), new_bills);
    if (c.edited_before_put_back) WriteFile(Out("b.PRG"), "program edited by hand");
    const RunEnd put_back = RunInChild(0, state_, [&] {
      FailOutputStep(c.put_back_kill, 1, -SIGKILL);
      return WriteOutputs({{Out("other.CSV"), "a run killed in its put-back"}});
    });
    ASSERT_TRUE(put_back.killed) << "the put-back was not killed";
    if (!c.edited_before_put_back) WriteFile(Out("b.PRG"), "program edited by hand");

    const std::string line = NextRunsLine();
    EXPECT_EQ(ReadFile(Out("b.BOM")), earlier_bills);
    EXPECT_EQ(ReadFile(Out("b.PIK")), "earlier list");
    EXPECT_EQ(ReadFile(Out("b.PRG")), "program edited by hand");
    EXPECT_EQ(ReadFile(Out("b.PRG.earlier")), "earlier program");
    EXPECT_NE(line.find("put back b.BOM"), std::string::npos) << line;
    EXPECT_NE(line.find("written again after it: b.PRG"), std::string::npos) << line;
    EXPECT_EQ(HiddenEntries(out_), std::vector<std::string>{});
  }
}

// A file written in place (it has a second name, a machine's share),
// larger than any one block the judgement reads: killed between its write
// and its cut, it holds the new text's head on the earlier text's tail.
// That, or a power cut's mix of their 4 KB blocks anywhere along it, is the
// commit's and is put back; one byte changed anywhere, also far past the
// first blocks, is an edit and stays.
TEST_F(EditedAfterKillTest, ALargeFileIsJudgedOverItsWholeLength) {
  constexpr size_t kBlock = 4096;
  std::string earlier, written;
  for (size_t i = 0; i < 200 * 1024; ++i) earlier += static_cast<char>('a' + i % 23);
  for (size_t i = 0; i < 150 * 1024; ++i) written += static_cast<char>('A' + i % 19);
  const std::string torn = written + earlier.substr(written.size());
  // Each 4 KB block from the new text where `fresh(block)` and the new
  // text reaches, else from the earlier one; `size` long.
  const auto mix = [&](bool (*fresh)(size_t), size_t size) {
    std::string text;
    for (size_t at = 0; at < size; ++at) text += fresh(at / kBlock) && at < written.size() ? written[at] : earlier[at];
    return text;
  };
  const auto changed = [&](size_t at) {
    std::string text = torn;
    text[at] = '#';  // in neither text
    return text;
  };
  const struct Case {
    const char* what;
    std::string now;  // empty: as the kill left it
    bool put_back;
  } cases[] = {
      {"as the kill left it", "", true},
      {"blocks of both at the earlier length", mix([](size_t block) { return block % 3 == 0; }, earlier.size()), true},
      {"blocks of both at the new length", mix([](size_t block) { return block % 5 != 2; }, written.size()), true},
      {"one byte changed in the first block", changed(100), false},
      {"one byte changed at 100 KB, in the new text", changed(100 * 1024), false},
      {"one byte changed at 190 KB, in the earlier tail", changed(190 * 1024), false},
      {"one byte changed in the last block", changed(torn.size() - 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolders();
    WriteFile(Out("b.BOM"), earlier);
    Share("b.BOM");
    ASSERT_EQ(KillAt(OutputStep::Truncate, 1, {{Out("b.BOM"), written}}), "");
    ASSERT_EQ(ReadFile(Out("b.BOM")), torn);
    if (!c.now.empty()) WriteFile(Out("b.BOM"), c.now);
    const std::string now = ReadFile(Out("b.BOM"));

    const std::string line = NextRunsLine();
    if (c.put_back) {
      EXPECT_EQ(ReadFile(Out("b.BOM")), earlier);
      EXPECT_EQ(ReadFile(share_ + "/b.BOM"), earlier) << "put back in the file itself";
      EXPECT_NE(line.find("put back b.BOM"), std::string::npos) << line;
      EXPECT_FALSE(fs::exists(Out("b.BOM.earlier")));
    } else {
      EXPECT_TRUE(ReadFile(Out("b.BOM")) == now) << "the edit was lost";
      EXPECT_TRUE(ReadFile(Out("b.BOM.earlier")) == earlier) << "the earlier text is not kept beside it";
      EXPECT_NE(line.find(Out("b.BOM.earlier")), std::string::npos) << line;
      EXPECT_EQ(line.find("put back b.BOM"), std::string::npos) << line;
    }
    struct stat info {};
    ASSERT_EQ(stat(Out("b.BOM").c_str(), &info), 0);
    EXPECT_EQ(info.st_nlink, 2u) << "the file keeps its other name";
    EXPECT_EQ(HiddenEntries(out_), std::vector<std::string>{});
  }
}

}  // namespace
