// The run limit: the replaced operator new and delete count every form,
// the check in operator new stops a run past L once and only where it may,
// the bytes written and the log are bounded, and a stopped PROCESS leaves
// nothing of its board behind.
#include "model/run_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/window_command.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "test_support.h"

namespace {

// Keeps the compiler from dropping an allocation nobody reads.
void Keep(const void* block) { asm volatile("" : : "r"(block) : "memory"); }

constexpr uint64_t kMB = 1 << 20;

// The program's own limit comes back after every test.
class RunLimitTest : public BoardTest {
 protected:
  void TearDown() override {
    RestoreRunLimit();
    BoardTest::TearDown();
  }
};

struct Form {
  const char* name;
  // Allocates at least `size` bytes and returns what frees them again.
  std::function<std::function<void()>(size_t size)> allocate;
};

const Form kForms[] = {
    {"scalar", [](size_t size) -> std::function<void()> {
       void* block = ::operator new(size);
       return [block] { ::operator delete(block); };
     }},
    {"scalar, sized delete", [](size_t size) -> std::function<void()> {
       void* block = ::operator new(size);
       return [block, size] { ::operator delete(block, size); };
     }},
    {"array", [](size_t size) -> std::function<void()> {
       void* block = ::operator new[](size);
       return [block] { ::operator delete[](block); };
     }},
    {"array, sized delete", [](size_t size) -> std::function<void()> {
       void* block = ::operator new[](size);
       return [block, size] { ::operator delete[](block, size); };
     }},
    {"aligned", [](size_t size) -> std::function<void()> {
       void* block = ::operator new(size, std::align_val_t{64});
       return [block] { ::operator delete(block, std::align_val_t{64}); };
     }},
    {"aligned, sized delete", [](size_t size) -> std::function<void()> {
       void* block = ::operator new(size, std::align_val_t{64});
       return [block, size] { ::operator delete(block, size, std::align_val_t{64}); };
     }},
    {"aligned array", [](size_t size) -> std::function<void()> {
       void* block = ::operator new[](size, std::align_val_t{128});
       return [block] { ::operator delete[](block, std::align_val_t{128}); };
     }},
    {"aligned array, sized delete", [](size_t size) -> std::function<void()> {
       void* block = ::operator new[](size, std::align_val_t{128});
       return [block, size] { ::operator delete[](block, size, std::align_val_t{128}); };
     }},
    {"nothrow", [](size_t size) -> std::function<void()> {
       void* block = ::operator new(size, std::nothrow);
       return [block] { ::operator delete(block, std::nothrow); };
     }},
    {"nothrow array", [](size_t size) -> std::function<void()> {
       void* block = ::operator new[](size, std::nothrow);
       return [block] { ::operator delete[](block, std::nothrow); };
     }},
    {"nothrow aligned", [](size_t size) -> std::function<void()> {
       void* block = ::operator new(size, std::align_val_t{64}, std::nothrow);
       return [block] { ::operator delete(block, std::align_val_t{64}, std::nothrow); };
     }},
    {"nothrow aligned array", [](size_t size) -> std::function<void()> {
       void* block = ::operator new[](size, std::align_val_t{64}, std::nothrow);
       return [block] { ::operator delete[](block, std::align_val_t{64}, std::nothrow); };
     }},
    {"new expression", [](size_t size) -> std::function<void()> {
       auto* block = new std::vector<char>(size);
       Keep(block);
       return [block] { delete block; };
     }},
    {"growing string", [](size_t size) -> std::function<void()> {
       auto text = std::make_shared<std::string>();
       while (text->size() < size) text->push_back('x');
       Keep(text->data());
       return [text]() mutable { text.reset(); };
     }},
    {"growing vector", [](size_t size) -> std::function<void()> {
       auto numbers = std::make_shared<std::vector<int>>();
       while (numbers->size() * sizeof(int) < size) numbers->push_back(1);
       Keep(numbers->data());
       return [numbers]() mutable { numbers.reset(); };
     }},
    {"list", [](size_t size) -> std::function<void()> {
       auto items = std::make_shared<std::list<int>>();
       while (items->size() * sizeof(int) < size) items->push_back(1);
       Keep(&items->back());
       return [items]() mutable { items.reset(); };
     }},
};

TEST(RunAllocationTest, EveryFormIsCountedAndFreedBack) {
  for (const Form& form : kForms) {
    for (size_t size : {size_t{1}, size_t{24}, size_t{4000}, size_t{300000}}) {
      const int64_t before = ThreadHeldBytes();
      std::function<void()> release = form.allocate(size);
      EXPECT_GE(ThreadHeldBytes() - before, static_cast<int64_t>(size)) << form.name << ", " << size << " bytes";
      release();
      release = nullptr;
      EXPECT_EQ(ThreadHeldBytes(), before) << form.name << ", " << size << " bytes";
    }
  }
}

std::string StopText(const char* kind, uint64_t limit, uint64_t read) {
  return std::string("the run would ") + kind + " more than " + std::to_string(limit >> 20) + " MB for " +
         std::to_string(read) + " bytes read";
}

// Allocates blocks of 64 KB until `total` is held; what it got goes into
// `blocks`.
void Hold(std::vector<std::unique_ptr<char[]>>& blocks, uint64_t total) {
  for (uint64_t held = 0; held < total; held += 64 << 10) {
    blocks.emplace_back(new char[64 << 10]);
    Keep(blocks.back().get());
  }
}

TEST_F(RunLimitTest, OperatorNewStopsARunPastTheLimitOnce) {
  SetRunLimitForTesting(2 * kMB, 0);
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(200);
  std::string stop;
  {
    RunScope run(0);
    // Taken before the stop's text is copied, which the run holds too.
    int64_t held_at_stop = -1;
    try {
      Hold(blocks, 4 * kMB);
    } catch (const RunLimitStop& error) {
      held_at_stop = RunHeldBytes();
      stop = error.what();
      EXPECT_EQ(error.kind(), RunLimitStop::Hold);
    }
    EXPECT_LE(held_at_stop, static_cast<int64_t>(2 * kMB));
    EXPECT_GE(held_at_stop, static_cast<int64_t>(2 * kMB - (128 << 10)));
    // Once per run: the rest of it goes on.
    EXPECT_NO_THROW(Hold(blocks, 1 * kMB));
  }
  EXPECT_EQ(stop, StopText("hold", 2 * kMB, 0));
  // Outside a run nothing stops.
  EXPECT_NO_THROW(Hold(blocks, 3 * kMB));
  blocks.clear();
  // The next run may stop again.
  RunScope run(0);
  EXPECT_THROW(Hold(blocks, 4 * kMB), RunLimitStop);
}

// Where a run past its limit must not throw, and what happens instead.
TEST_F(RunLimitTest, NoStopWhereTheWindowRunsOrAnExceptionIsInFlight) {
  SetRunLimitForTesting(1 * kMB, 0);
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(200);
  RunScope run(0);
  {
    RunLimitQuiet quiet;
    EXPECT_NO_THROW(Hold(blocks, 2 * kMB));
  }
  // Outside, the nothrow forms say no, and the stop that waited comes at
  // the next allocation that may throw.
  EXPECT_EQ(::operator new(64, std::nothrow), nullptr);
  EXPECT_EQ(::operator new[](64, std::align_val_t{64}, std::nothrow), nullptr);
  EXPECT_THROW(Hold(blocks, 64), RunLimitStop);
  blocks.clear();

  RunScope second(0);  // nested: the same run, already stopped
  EXPECT_NO_THROW(Hold(blocks, 2 * kMB));
}

TEST_F(RunLimitTest, NoStopInADestructorDuringUnwinding) {
  SetRunLimitForTesting(1 * kMB, 0);
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(200);
  struct AllocatesOnUnwind {
    std::vector<std::unique_ptr<char[]>>& blocks;
    ~AllocatesOnUnwind() { Hold(blocks, 2 * kMB); }
  };
  RunScope run(0);
  try {
    AllocatesOnUnwind unwinding{blocks};
    throw std::runtime_error("a reader's own failure");
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "a reader's own failure");
  }
  EXPECT_THROW(Hold(blocks, 64), RunLimitStop);
}

TEST_F(RunLimitTest, FreesOfAnEarlierBoardGiveTheRunNoRoom) {
  SetRunLimitForTesting(2 * kMB, 0);
  std::vector<std::unique_ptr<char[]>> earlier;
  earlier.reserve(200);
  Hold(earlier, 4 * kMB);
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(200);
  RunScope run(0);
  earlier.clear();
  EXPECT_THROW(Hold(blocks, 3 * kMB), RunLimitStop);
}

TEST_F(RunLimitTest, EachFileReadOnceWidensTheLimit) {
  const std::string a = ScratchFile("a.txt"), b = ScratchFile("b.txt"), link = ScratchFile("link.txt");
  WriteFile(a, std::string(1000, 'a'));
  WriteFile(b, std::string(300, 'b'));
  std::filesystem::create_hard_link(a, link);
  SetRunLimitForTesting(kMB, 4096);
  RunScope run(50);
  std::string bytes;
  EXPECT_EQ(RunLimitBytes(), kMB);
  for (const std::string& path : {a, a, link, b}) ASSERT_TRUE(ReadFileBytes(path, bytes)) << path;
  EXPECT_EQ(RunBytesRead(), 1350u);
  EXPECT_EQ(RunLimitBytes(), 1350u * 4096);
}

TEST_F(RunLimitTest, WritingPastTheLimitStopsTheRun) {
  SetRunLimitForTesting(1 * kMB, 0);
  const std::string line(1000, 'w');
  std::string stop;
  RunScope run(0);
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(ScratchFile("big.txt")));
    try {
      for (int i = 0; i < 3000; ++i) file.WriteLine(line);
    } catch (const RunLimitStop& error) {
      stop = error.what();
    }
  }  // closing flushes the last block: no throw out of the destructor
  EXPECT_EQ(stop, StopText("write", 1 * kMB, 0));
  EXPECT_LE(RunBytesWritten(), 1 * kMB + (64 << 10) + 1002);
}

TEST_F(RunLimitTest, AFileClosedOnTheWayOutOfAScopeStopsTheRunAfterwards) {
  SetRunLimitForTesting(1 * kMB, 0);
  RunScope run(0);
  NoteBytesWritten(1 * kMB - 1000);
  {
    OutputFile file;
    ASSERT_TRUE(file.Open(ScratchFile("last_block.txt")));
    file.Write(std::string(5000, 'w'));  // under one block: written when closed
  }
  std::vector<std::unique_ptr<char[]>> blocks;
  try {
    Hold(blocks, 64);
    ADD_FAILURE() << "no stop";
  } catch (const RunLimitStop& error) {
    EXPECT_EQ(error.what(), StopText("write", 1 * kMB, 0));
  }
  EXPECT_EQ(ReadFile(ScratchFile("last_block.txt")).size(), 5000u);
}

TEST_F(RunLimitTest, ARunAddsAtMostSixteenMegabytesOfLog) {
  const std::string line(1 << 20, 'l');
  RunWindowCommand([&] {
    for (int i = 0; i < 20; ++i) LogLine(line);
    throw std::runtime_error("the reader gave up");
  });
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 15u + 2u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 15);
  EXPECT_EQ(lines[15], "the log of this run passed 16 MB; its further lines are left out");
  EXPECT_EQ(lines[16], "Processing stopped: the reader gave up");
  // The next run has its own 16 MB.
  RunWindowCommand([&] { LogLine("next"); });
  EXPECT_EQ(LogLines().back(), "next");
}

const std::string kNoOutputs = "no outputs were written; the output files of earlier runs are unchanged";

TEST_F(RunLimitTest, AStoppedProcessEmptiesTheBoardAndTheNextOneWorks) {
  const std::string input = ScratchFile("six_parts.MIN");
  WriteFile(input, ReadFile(TestDataPath("orcad/six_parts.MIN")));
  SetRunLimitForTesting(16 << 10, 0);
  ProcessFile(input);
  std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].rfind("Processing stopped: the run would hold more than 0 MB for ", 0), 0u)
      << lines[lines.size() - 2];
  EXPECT_EQ(lines.back(), kNoOutputs);
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_TRUE(FeederList.empty());
  EXPECT_EQ(Form1->StringGrid1->RowCount(), 2);

  RestoreRunLimit();
  ProcessFile(input);
  EXPECT_EQ(ComponentList.size(), 6u);
  EXPECT_NE(LogLines().back(), kNoOutputs);
}

// Whatever allocation of a PROCESS fails, the run ends as a failed read
// does: no crash, no half board. The limit is lowered step by step through
// what the run holds.
TEST_F(RunLimitTest, AProcessStoppedAtAnyPointLeavesNoBoard) {
  const std::string input = ScratchFile("six_parts.MIN");
  WriteFile(input, ReadFile(TestDataPath("orcad/six_parts.MIN")));
  ProcessFile(input);
  ASSERT_EQ(ComponentList.size(), 6u);
  int stops = 0;
  for (uint64_t limit = 0; limit < 400 << 10; limit += 1 << 10) {
    SetRunLimitForTesting(limit, 0);
    ProcessFile(input);
    if (LogLines().back() != kNoOutputs) break;
    ++stops;
    ASSERT_TRUE(ComponentList.empty()) << limit;
    ASSERT_TRUE(FeederList.empty()) << limit;
  }
  EXPECT_GT(stops, 20);
  EXPECT_EQ(ComponentList.size(), 6u);
}

// The bytes of every file in the scratch folder, hidden ones included.
std::map<std::string, std::string> ScratchFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

std::string ProtelPart(int id, int x, const std::string& pattern, const std::string& designator) {
  const std::string number = std::to_string(id);
  return "|RECORD=Component|ID=" + number + "|LAYER=TOP|X=" + std::to_string(x) + "|Y=100|PATTERN=" + pattern +
         "|HEIGHT=0|ROTATION=0\r\n|RECORD=Text|COMPONENT=" + number + "|COMMENT=True|TEXT=10K\r\n" +
         (designator.empty() ? ""
                             : "|RECORD=Text|COMPONENT=" + number + "|DESIGNATOR=True|TEXT=" + designator + "\r\n");
}

const char kProtelHead[] = "|RECORD=Board|FILENAME=board.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n";

// 100 parts of one footprint whose name is 1,000 bytes: each part, each
// row of a list and each cell holds a copy.
std::string FootprintNameOfEveryPart() {
  std::string board = kProtelHead;
  for (int i = 0; i < 100; ++i)
    board += ProtelPart(i, 100 + i * 320, std::string(1000, 'P'), "R" + std::to_string(i + 1));
  return board;
}

// The 64 owners of one number, all given one designator of 2,000 bytes.
std::string DesignatorOfAllOwners() {
  std::string board = kProtelHead;
  for (int owner = 0; owner < 64; ++owner) board += ProtelPart(0, 100 + owner * 320, "0805", "");
  return board + "|RECORD=Text|COMPONENT=0|DESIGNATOR=True|TEXT=R" + std::string(2000, '1') + "\r\n";
}

bool ReadWhole(const std::vector<std::string>& log) {
  return !log.empty() && log.back().starts_with("File reading and Output file generation took");
}

// A good board is written; then a board that passes the limit is saved
// under its name and processed with ever higher limits, so that it stops
// at every point of its run: reading, classifying, and writing each output.
// After every stop the earlier run's outputs, its traces and the board are
// byte for byte what they were, with nothing beside them. Each board stops
// at least once after the output named began, the outputs before it
// written whole: the long footprint name while the PIK list is written,
// the long designator while the second bills are.
TEST_F(RunLimitTest, AStopAtAnyPointLeavesTheEarlierRunsFilesAsTheyWere) {
  const struct {
    const char* name;
    std::string board;
    const char* stops_while;  // the line that begins an output
  } cases[] = {
      {"a long footprint name in every part", FootprintNameOfEveryPart(), "generating PIK file..."},
      {"a long designator for every owner of a number", DesignatorOfAllOwners(), "generating CSV file..."},
  };
  const std::string input = ScratchFile("board.PCB");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreRunLimit();
    WriteFile(input, ReadFile(TestDataPath("gui/three_parts.PCB")));
    Form1->Memo1->Lines.Clear();
    ProcessFile(input);
    ASSERT_TRUE(ReadWhole(LogLines())) << LogLines().back();
    WriteFile(input, c.board);
    const auto before = ScratchFiles(Scratch());
    int stops = 0, stops_while_writing = 0;
    for (uint64_t limit = 0; limit < 64 * kMB; limit += 16 << 10) {
      SetRunLimitForTesting(limit, 0);
      Form1->Memo1->Lines.Clear();
      ProcessFile(input);
      const std::vector<std::string> log = LogLines();
      if (log.back() != kNoOutputs) break;
      ++stops;
      ASSERT_EQ(ScratchFiles(Scratch()), before) << "stopped at a limit of " << limit << " bytes";
      const auto stop = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.starts_with("Processing stopped: the run would");
      });
      ASSERT_NE(stop, log.end()) << log[log.size() - 2];
      stops_while_writing += std::find(log.begin(), stop, c.stops_while) != stop;
    }
    EXPECT_GT(stops, 20);
    EXPECT_GT(stops_while_writing, 0);
    // With the limit the board needs, it reads whole and writes its own.
    EXPECT_TRUE(ReadWhole(LogLines())) << LogLines().back();
    EXPECT_NE(ReadFile(ScratchFile("out.PIK")), before.at("out.PIK"));
  }
}

// The 64 owners of one number, all given one comment of `size` bytes: the
// parts, the lists and the grids each hold a copy for every owner.
std::string CommentOfAllOwners(size_t size) {
  std::string board = kProtelHead;
  for (int owner = 0; owner < 64; ++owner) board += ProtelPart(0, 100 + owner * 320, "0805", "");
  return board + "|RECORD=Text|COMPONENT=0|DESIGNATOR=True|TEXT=R1\r\n|RECORD=Text|COMPONENT=0|COMMENT=True|TEXT=" +
         std::string(size, 'C') + "\r\n";
}

// One board gives one answer at one limit, whatever ran before it in the
// window: a user who presses PROCESS again on the same file gets the same
// result. The least limit the board reads whole at is found in a fresh
// window; after each earlier run, the board must stop a step under it and
// read whole a step over it. A step, not a byte: where the C library places
// a large block (a mapping of its own, or the heap once a mapping was
// freed) changes its size by up to a page, and a fresh window's first run
// makes a few small blocks more.
TEST_F(RunLimitTest, ABoardStopsAtTheSameLimitWhateverRanBefore) {
  const std::string input = ScratchFile("board.PCB");
  WriteFile(input, CommentOfAllOwners(64 << 10));
  const auto press = [this, &input](uint64_t limit) {
    SetRunLimitForTesting(limit, 0);
    Form1->Memo1->Lines.Clear();
    ProcessFile(input);
    return ReadWhole(LogLines());
  };
  constexpr uint64_t kStep = 64 << 10;
  const auto in_a_fresh_window = [&press](uint64_t limit) {
    ResetForm1();
    return press(limit);
  };
  uint64_t stops = 0, whole = 64 * kMB;
  ASSERT_TRUE(in_a_fresh_window(whole));
  while (whole - stops > kStep) {
    const uint64_t mid = (stops + whole) / 2;
    (in_a_fresh_window(mid) ? whole : stops) = mid;
  }
  ASSERT_GT(whole, 4 * kMB);
  const struct {
    const char* name;
    std::function<void()> before;
  } earlier[] = {
      {"nothing", [] { ResetForm1(); }},
      {"a run stopped at once", [&] { press(0); }},
      {"the board read whole", [&] { ASSERT_TRUE(press(2 * whole)); }},
      {"the board stopped late", [&] { ASSERT_FALSE(press(whole - kStep)); }},
      {"the board stopped late twice", [&] {
         press(whole - kStep);
         press(whole - kStep);
       }},
  };
  for (const auto& run : earlier) {
    run.before();
    EXPECT_FALSE(press(whole - kStep)) << "after " << run.name << ": reads whole under " << whole << " bytes";
    run.before();
    EXPECT_TRUE(press(whole + kStep)) << "after " << run.name << ": stops over " << whole << " bytes";
  }
}

TEST_F(RunLimitTest, TheViewerSurvivesAStop) {
  const std::string input = ScratchFile("six_parts.MIN");
  WriteFile(input, ReadFile(TestDataPath("orcad/six_parts.MIN")));
  ProcessFile(input);
  ASSERT_EQ(ComponentList.size(), 6u);
  SetRunLimitForTesting(0, 0);
  Form1->PageControl1->SetActivePage(Form1->TabSheet5);
  Form1->DrawButtonClick();
  EXPECT_EQ(LogLines().back().rfind("Processing stopped: the run would hold more than 0 MB", 0), 0u)
      << LogLines().back();
}

}  // namespace

namespace {

std::string EeschemaSheet(const std::string& body) {
  return "EESchema Schematic File Version 2  date Sun Jun  9 23:35:01 2013\nLIBS:device\nEELAYER 27 0\n"
         "EELAYER END\n" +
         body + "$EndSCHEMATC\n";
}

// Sheets s0 to s7, each of ten parts and naming the next twice: 255
// placings, which hold far more than 64 times the 6 KB they are.
std::string WriteDoublingSheets(const std::filesystem::path& folder) {
  std::string top;
  for (int level = 7; level >= 0; --level) {
    std::string body;
    for (int part = 1; part <= 10; ++part) {
      const std::string designator = "R" + std::to_string(level * 100 + part);
      body += "$Comp\nL R " + designator + "\nU 1 1 5A0000" + std::to_string(10 + part) + "\nF 0 \"" +
              designator + "\" V 0 0 50 0000 C CNN\n$EndComp\n";
    }
    if (level < 7)
      for (const char* stamp : {"5B000001", "5B000002"})
        body += "$Sheet\nU " + std::string(stamp) + "\nF1 \"s" + std::to_string(level + 1) + ".sch\" 60\n$EndSheet\n";
    top = EeschemaSheet(body);
    WriteFile((folder / ("s" + std::to_string(level) + ".sch")).string(), top);
  }
  return top;
}

bool StoppedByTheLimit(const std::vector<std::string>& log) {
  return std::any_of(log.begin(), log.end(),
                     [](const std::string& line) { return line.starts_with("Processing stopped: the run would hold"); });
}

}  // namespace

// A top sheet whose file goes on past its text, with a hole of a sparse
// file or with bytes after a Ctrl-Z, where the EESchema reader stops: what
// no reader walks adds nothing to B (which stays within the twin's, less
// where the run stopped before its last sheet), and the hierarchy stops as
// the same sheets without the tail do. Counted as the file's size, B would
// let it read whole.
TEST_F(RunLimitTest, BytesNoReaderWalksGiveTheRunNoRoom) {
  Form1->CheckBox4->SetChecked(true);
  const std::string top = WriteDoublingSheets(Scratch());
  const std::string input = ScratchFile("s0.sch");
  SetRunLimitForTesting(kMB, 64);
  ProcessFile(input);
  ASSERT_TRUE(StoppedByTheLimit(LogLines())) << LogLines().back();
  const uint64_t twin_read = RunBytesRead();

  const struct {
    const char* name;
    std::string tail;     // written after the sheet
    uint64_t hole_to;     // the file's size, past a hole; 0 for none
    uint64_t most_extra;  // what B may count beyond the twin's whole: the rest of a block on disk
  } cases[] = {
      {"a hole to 256 MB", "", uint64_t{256} << 20, 64 << 10},
      // Too small to map: read as a copy (ReadFileBytes), as sub-sheets are.
      {"a hole to 16 MB", "", uint64_t{16} << 20, 64 << 10},
      {"4 MB after a Ctrl-Z", "\x1a" + std::string(4 << 20, 'x'), 0, 0},
      {"a Ctrl-Z and a hole to 1 TB", "\x1a", uint64_t{1} << 40, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(input, top + c.tail);
    if (c.hole_to != 0) std::filesystem::resize_file(input, c.hole_to);
    Form1->Memo1->Lines.Clear();
    ProcessFile(input);
    EXPECT_TRUE(StoppedByTheLimit(LogLines())) << LogLines().back();
    EXPECT_LE(RunBytesRead(), twin_read + c.most_extra);
  }
}

// A plain file counts whole, its bytes after a Ctrl-Z too, to a reader
// that does not stop there.
TEST_F(RunLimitTest, APlainFileCountsItsWholeSize) {
  const std::string path = ScratchFile("board.bin");
  WriteFile(path, std::string(3000, 'a') + "\x1a" + std::string(5000, 'b'));
  RunScope run(0);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(RunBytesRead(), 8001u);
}
