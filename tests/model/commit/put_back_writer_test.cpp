// Who wrote a file last decides whether a killed commit's put-back writes
// over it, never what it holds. Placement programs are fixed-width text,
// so a later board that keeps some of the killed board's edits is, byte for
// byte, a mix of the earlier and the killed text, as a write cut short is:
// it is still never put back. A put-back killed at any of its own writes is
// finished by the next run; a file whose write was under way at the kill
// is put back only while every other file of its set, in every folder of
// it, is as the commit left it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/commit.h"
#include "model/commit/faults.h"
#include "output_folder_test.h"
#include "output_runs.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A fixed-width placement line of part `part` at (x, y).
std::string Place(int part, int x, int y) {
  char line[40];
  snprintf(line, sizeof line, "R%03d %06d %06d\n", part, x, y);
  return line;
}

// A program of `parts` lines, the parts in `moved` placed elsewhere (and
// those in `moved_far` further still).
std::string Program(int parts, const std::vector<int>& moved, const std::vector<int>& moved_far = {}) {
  std::string text;
  for (int part = 1; part <= parts; ++part) {
    int x = part * 100;
    for (int m : moved) x += m == part ? 7 : 0;
    for (int m : moved_far) x += m == part ? 9000 : 0;
    text += Place(part, x, part * 50);
  }
  return text;
}

// Three texts of one output: the earlier board, the board the killed run
// wrote, and a later board that is a byte mix of the two.
struct Texts {
  std::string earlier, killed, later;
};

// Board B moves parts 1 and 2; a later board C only part 1. A list cut
// shorter: the killed run writes 90 of 100 lines, a later run 95.
std::vector<Texts> Boards(int files) {
  std::vector<Texts> boards;
  for (int i = 0; i < files; ++i) {
    if (i % 2 == 0)
      boards.push_back({Program(20 + i, {}), Program(20 + i, {1, 2}), Program(20 + i, {1})});
    else
      boards.push_back({Program(100, {}), Program(90, {}), Program(95, {})});
  }
  return boards;
}

class PutBackWriterTest : public OutputFolderTest {
 protected:
  std::vector<std::string> Names(int files) const {
    std::vector<std::string> names;
    for (int i = 0; i < files; ++i) names.push_back("board" + std::to_string(i + 1) + ".PRG");
    return names;
  }
  std::vector<std::pair<std::string, std::string>> Set(const std::vector<std::string>& paths,
                                                       const std::vector<Texts>& texts, std::string Texts::*which) {
    std::vector<std::pair<std::string, std::string>> set;
    for (size_t i = 0; i < paths.size(); ++i) set.push_back({paths[i], texts[i].*which});
    return set;
  }
  // Lays the earlier texts; `in_place`: each file has a second name in the
  // share, so the commit writes it in place.
  void Lay(const std::vector<std::string>& paths, const std::vector<Texts>& texts, bool in_place) {
    for (size_t i = 0; i < paths.size(); ++i) {
      WriteFile(paths[i], texts[i].earlier);
      if (in_place) {
        const std::string link = share_ + "/" + std::to_string(i) + "-" + fs::path(paths[i]).filename().string();
        ASSERT_EQ(::link(paths[i].c_str(), link.c_str()), 0) << paths[i];
      }
    }
  }
  // The set `files` committed in a child killed at the `nth` step of
  // `step`; whether it was killed.
  bool KilledCommit(const std::vector<std::pair<std::string, std::string>>& files, OutputStep step, int nth,
                    bool vfat = false) {
    return RunInChild(0, state_, [&] {
             ActAsVfat(vfat);
             FailOutputStep(step, nth, -SIGKILL);
             return WriteOutputs(files);
           }).killed;
  }
  // A run that settles `folder` and writes another name there.
  RunEnd NextRun(const std::string& folder) {
    return RunInChild(0, state_, [&] { return WriteOutputs({{folder + "/other.CSV", "other"}}); });
  }
  static std::string Lines(const RunEnd& end) {
    std::string text;
    for (const std::string& line : end.undone) text += line + "\n";
    return text;
  }
};

// Each way of keeping, killed at each point of its commit; then another
// program of this user's writes a later board over every file in place:
// one that keeps some of the killed board's edits, or a list cut between
// the two lengths. The next run puts none of it back.
TEST_F(PutBackWriterTest, ALaterBoardThatMixesBothTextsIsNeverPutBack) {
  const struct Case {
    const char* what;
    bool in_place;
    bool vfat;
    OutputStep step;
    int nth;
  } cases[] = {
      {"in place, before any write", true, false, OutputStep::Commit, 1},
      {"in place, before the second write", true, false, OutputStep::Commit, 2},
      {"in place, between the second write and its cut", true, false, OutputStep::Truncate, 2},
      {"in place, between the second write and its line", true, false, OutputStep::Sync, 2},
      {"in place, between the last write and its line", true, false, OutputStep::Sync, 3},
      {"renamed, before any rename", false, false, OutputStep::Place, 1},
      {"renamed, after two renames", false, false, OutputStep::Place, 3},
      {"copied aside, after two renames", false, true, OutputStep::Place, 3},
  };
  const std::vector<Texts> boards = Boards(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolders();
    std::vector<std::string> paths;
    for (const std::string& name : Names(3)) paths.push_back(Out(name));
    Lay(paths, boards, c.in_place);
    ASSERT_TRUE(KilledCommit(Set(paths, boards, &Texts::killed), c.step, c.nth, c.vfat));
    for (size_t i = 0; i < paths.size(); ++i) WriteFile(paths[i], boards[i].later);

    const RunEnd next = NextRun(out_);
    EXPECT_EQ(next.status, 0);
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(ReadFile(paths[i]), boards[i].later) << paths[i];
    EXPECT_EQ(Lines(next).find("put back"), std::string::npos) << Lines(next);
    // Written in place, each is named: written again after the kill, or,
    // the one whose write may have been under way, by a run that cannot be
    // told. A renamed file may be left unnamed: where its kept link is still
    // the file under its name, the commit never replaced it.
    for (const std::string& name : Names(3)) {
      if (c.in_place) {
        EXPECT_NE(Lines(next).find(name), std::string::npos) << Lines(next);
      }
    }
  }
}

// A set written in place whose earlier texts are the shorter, its commit
// killed between the last write and its line; the put-back of it killed at
// each of its writes: before a write, between a write and its cut, between
// the cut and its line. The next run finishes the put-back: the earlier set
// whole, no file called written again, nothing hidden left.
TEST_F(PutBackWriterTest, APutBackKilledAtAnyOfItsWritesIsFinished) {
  const std::vector<Texts> boards = {{"earlier 1\n", "the killed run's first program, longer\n", ""},
                                     {"earlier 2\n", "the killed run's second program, longer\n", ""},
                                     {"earlier 3\n", "the killed run's third program, longer\n", ""}};
  const struct Case {
    const char* what;
    OutputStep step;
  } cases[] = {{"before the write of", OutputStep::PutBack},
               {"between the write and the cut of", OutputStep::PutBackTruncate},
               {"between the cut and the line of", OutputStep::Sync}};
  for (const Case& c : cases) {
    for (const int nth : {1, 2, 3}) {
      SCOPED_TRACE(std::string("the put-back killed ") + c.what + " its file " + std::to_string(nth) + " of 3");
      EmptyFolders();
      std::vector<std::string> paths;
      for (const std::string& name : Names(3)) paths.push_back(Out(name));
      Lay(paths, boards, true);
      ASSERT_TRUE(KilledCommit(Set(paths, boards, &Texts::killed), OutputStep::Sync, 3));
      const RunEnd killed_put_back = RunInChild(0, state_, [&] {
        FailOutputStep(c.step, nth, -SIGKILL);
        return WriteOutputs({{Out("other.CSV"), "a run killed in its put-back"}});
      });
      ASSERT_TRUE(killed_put_back.killed);

      const RunEnd next = NextRun(out_);
      EXPECT_EQ(next.status, 0);
      for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(ReadFile(paths[i]), boards[i].earlier) << paths[i];
      EXPECT_EQ(Lines(next).find("written again"), std::string::npos) << Lines(next);
      EXPECT_EQ(Lines(next).find("could not tell"), std::string::npos) << Lines(next);
      EXPECT_EQ(HiddenEntries(out_), std::vector<std::string>{});
    }
  }
}

// A commit killed between a file's write in place and its line, then a
// person edits another file of the set: in a set of two files and of
// three, in one folder and across two. The file under way is left as it
// is, with its earlier text beside it, and the line says that no run can
// tell who wrote it last, never that it was written again; the edit stays.
TEST_F(PutBackWriterTest, AFileUnderWayIsLeftWhenAnotherFileOfItsSetWasWrittenSince) {
  const std::string second = (Scratch() / "second").string();
  const struct Case {
    const char* what;
    int files;
    bool two_folders;  // the last file in a folder of its own
    int under_way;     // the file whose write was cut from its line
    int edited;
  } cases[] = {
      {"two files, the first edited", 2, false, 2, 1},
      {"three files, the first edited", 3, false, 3, 1},
      {"three files, the one not yet written edited", 3, false, 2, 3},
      {"two folders, the first folder's file edited", 2, true, 2, 1},
      {"two folders, the file under way in the first folder", 3, true, 2, 3},
  };
  const std::vector<Texts> boards = {{"earlier 1\n", "new 1\n", ""},
                                     {"earlier 2\n", "new 2\n", ""},
                                     {"earlier 3\n", "new 3\n", ""}};
  for (const Case& c : cases) {
    for (const bool into_second : {false, true}) {
      if (into_second && !c.two_folders) continue;
      SCOPED_TRACE(std::string(c.what) + (into_second ? ", the next run into the second folder" : ""));
      EmptyFolders();
      fs::remove_all(second);
      fs::create_directories(second);
      fs::remove_all(state_);
      fs::create_directories(state_);
      std::vector<std::string> paths;
      for (const std::string& name : Names(c.files)) paths.push_back(Out(name));
      if (c.two_folders) paths.back() = second + "/" + fs::path(paths.back()).filename().string();
      const std::vector<Texts> texts(boards.begin(), boards.begin() + c.files);
      Lay(paths, texts, true);
      ASSERT_TRUE(KilledCommit(Set(paths, texts, &Texts::killed), OutputStep::Sync, c.under_way));
      const std::string& under_way = paths[static_cast<size_t>(c.under_way - 1)];
      const std::string& edited = paths[static_cast<size_t>(c.edited - 1)];
      ASSERT_EQ(ReadFile(under_way), texts[static_cast<size_t>(c.under_way - 1)].killed);
      WriteFile(edited, "edited by hand\n");

      const RunEnd next = NextRun(into_second ? second : out_);
      EXPECT_EQ(next.status, 0);
      EXPECT_EQ(ReadFile(edited), "edited by hand\n");
      EXPECT_EQ(ReadFile(under_way), texts[static_cast<size_t>(c.under_way - 1)].killed) << "put back";
      EXPECT_EQ(ReadFile(under_way + ".earlier"), texts[static_cast<size_t>(c.under_way - 1)].earlier);
      const std::string lines = Lines(next);
      const std::string name = fs::path(under_way).filename().string();
      EXPECT_NE(lines.find("could not tell which run wrote it last: " + name + " (its earlier text is kept as " +
                           under_way + ".earlier)"),
                std::string::npos)
          << lines;
      EXPECT_EQ(lines.find("written again after it: " + name), std::string::npos) << lines;
      EXPECT_EQ(lines.find("put back " + name), std::string::npos) << lines;
      // Once each folder has had a run, its record is settled for good.
      const RunEnd later = NextRun(into_second ? out_ : second);
      EXPECT_EQ(ReadFile(under_way), texts[static_cast<size_t>(c.under_way - 1)].killed) << "put back later";
      EXPECT_EQ(ReadFile(edited), "edited by hand\n");
    }
  }
}

// With no other file written since, the file under way is the commit's
// and is put back, in one folder and across two, whichever folder the
// next run goes into.
TEST_F(PutBackWriterTest, AFileUnderWayIsPutBackWhileItsSetIsAsTheCommitLeftIt) {
  const std::string second = (Scratch() / "second").string();
  const std::vector<Texts> boards = {{"earlier 1\n", "new 1\n", ""}, {"earlier 2\n", "new 2\n", ""}};
  for (const bool two_folders : {false, true}) {
    for (const bool into_second : {false, true}) {
      if (into_second && !two_folders) continue;
      SCOPED_TRACE(std::string(two_folders ? "two folders" : "one folder") + (into_second ? ", into the second" : ""));
      EmptyFolders();
      fs::remove_all(second);
      fs::create_directories(second);
      std::vector<std::string> paths = {Out("board1.PRG"), (two_folders ? second : out_) + "/board2.PRG"};
      Lay(paths, boards, true);
      ASSERT_TRUE(KilledCommit(Set(paths, boards, &Texts::killed), OutputStep::Sync, 2));
      NextRun(into_second ? second : out_);
      if (two_folders) NextRun(into_second ? out_ : second);
      for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(ReadFile(paths[i]), boards[i].earlier) << paths[i];
      for (const std::string& folder : {out_, second}) EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{});
    }
  }
}

// A person cut the last lines of the file under way, shorter than both
// texts: that is no write of the commit's, and it stays.
TEST_F(PutBackWriterTest, AFileCutShorterThanBothTextsIsAnEdit) {
  const std::vector<Texts> boards = {{Program(30, {}), Program(30, {4}), ""}};
  const std::vector<std::string> paths = {Out("board.PRG")};
  Lay(paths, boards, true);
  ASSERT_TRUE(KilledCommit(Set(paths, boards, &Texts::killed), OutputStep::Sync, 1));
  const std::string cut = boards[0].killed.substr(0, boards[0].killed.size() / 2);
  WriteFile(paths[0], cut);
  const RunEnd next = NextRun(out_);
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(ReadFile(paths[0]), cut);
  EXPECT_EQ(ReadFile(paths[0] + ".earlier"), boards[0].earlier);
}

// A file's line that cannot be added to the record (a full disk) fails the
// commit: without it a later kill would leave two files no record knows.
TEST_F(PutBackWriterTest, AStampLineThatCannotBeWrittenFailsTheCommit) {
  const std::vector<Texts> boards = {{"earlier 1\n", "new 1\n", ""}, {"earlier 2\n", "new 2\n", ""}};
  const std::vector<std::string> paths = {Out("board1.PRG"), Out("board2.PRG")};
  for (const int nth : {1, 2}) {
    SCOPED_TRACE("line " + std::to_string(nth));
    EmptyFolders();
    Lay(paths, boards, true);
    const RunEnd run = RunInChild(0, state_, [&] {
      FailOutputStep(OutputStep::Noted, nth, ENOSPC);
      return WriteOutputs(Set(paths, boards, &Texts::killed));
    });
    EXPECT_NE(run.status, 0) << "the commit said it wrote its set";
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(ReadFile(paths[i]), boards[i].earlier) << paths[i];
    EXPECT_EQ(HiddenEntries(out_), std::vector<std::string>{});
  }
}

}  // namespace
