// The text machine programs of the smaller makers, side by side: the
// reference board byte for byte, the row vectors of their formats, boards
// with nothing to place, an output that cannot be opened and board texts
// that carry a row's own separator.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "machines/machine_test_support.h"
#include "machines/marantz/marantz_writer.h"
#include "machines/unicam/unicam_writer.h"
#include "outputs/dispatcher.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

using Writer = void (*)(TStringGrid*);

std::string Blanks(int n) { return std::string(n, ' '); }

struct TextWriter {
  const char* name;
  Writer write;
  const char* golden;         // the program (Edit2)
  const char* second_golden;  // the second file (Edit3), where there is one
};

const TextWriter kWriters[] = {
    {"UNICAM", WriteUnicam, "unicam/reference.txt", nullptr},
    {"Marantz", WriteMarantzNCD, "marantz/reference.NCD", nullptr},
};

class TextProgramsTest : public MachineWriterTest {
 protected:
  void RemoveOutputs() {
    for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
      if (entry.path().filename() != "board.PCB") std::filesystem::remove_all(entry.path());
  }
  long WarningCount() {
    const auto log = LogLines();
    return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; });
  }
};

TEST_F(TextProgramsTest, ReferenceBoardFiles) {
  AddReferenceBoard();
  for (const TextWriter& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    RemoveOutputs();
    writer.write(nullptr);
    EXPECT_EQ(Output("program.POS"), MachineGolden(writer.golden));
    if (writer.second_golden) {
      EXPECT_EQ(Output("setup.SET"), MachineGolden(writer.second_golden));
    }
    EXPECT_EQ(WarningCount(), 0);
  }
}

// An Edit2 that cannot be opened: the one failure line, no status, and no
// second file touched.
TEST_F(TextProgramsTest, ProgramThatCannotBeOpened) {
  AddReferenceBoard();
  for (const std::string& path : {std::string(), ScratchFile("missing/program.POS")}) {
    for (const TextWriter& writer : kWriters) {
      SCOPED_TRACE(std::string(writer.name) + " " + path);
      RemoveOutputs();
      Form1->Memo1->Lines.Clear();
      Form1->StatusBar1->SetSimpleText("");
      Form1->Edit2->SetText(path);
      writer.write(nullptr);
      ASSERT_EQ(LogLines().size(), 1u);
      EXPECT_THAT(LogLines()[0], StartsWith("cannot open file " + path));
      EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
      EXPECT_FALSE(Exists("setup.SET"));
    }
  }
}

// Nothing to place: a through-hole part and a part that is not fitted.
TEST_F(TextProgramsTest, BoardWithNothingToPlace) {
  AddParts({{"J1", "CONN", "HDR3", 10, 10, 0, 1, true}, {"U1", "NF", "SO8", 20, 20, 0, 2}});
  const struct {
    Writer write;
    std::function<void(const std::string&)> check;
  } cases[] = {
      {WriteUnicam,
       [](const std::string& file) {
         EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 10);
         EXPECT_THAT(file, testing::EndsWith("*I2" + Blanks(9) + "0.000  0.000\r\n"));
       }},
      {WriteMarantzNCD, [](const std::string& file) { EXPECT_EQ(file, "$\r\n*\r\n"); }},
  };
  for (const auto& c : cases) {
    RemoveOutputs();
    c.write(nullptr);
    c.check(Output("program.POS"));
  }
}

// The row vectors the format descriptions give, one board each.
TEST_F(TextProgramsTest, RowVectors) {
  const struct {
    const char* name;
    Writer write;
    TestPart part;
    std::function<void()> setup;
    std::string line;
  } cases[] = {
      {"UNICAM origin", WriteUnicam, {"R1", "1k", "0603", 0, 0, 0, 1},
       [] {
         Form1->Edit25->SetText("10.5");
         Form1->Edit26->SetText("20");
       },
       "000" + Blanks(23) + "{XYOFFSET}  10.500  20.000"},
      {"UNICAM wide fiducial", WriteUnicam, {"R1", "1k", "0603", 0, 0, 0, 1},
       [] {
         Fiducial1X = -3.25f;
         Fiducial1Y = 100;
       },
       "Fid1" + Blanks(22) + "*I1" + Blanks(8) + "-3.250  100.000"},
      {"UNICAM row", WriteUnicam, {"C 12", "100nF", "0603", 12.5f, 7.25f, 90, 1}, [] {},
       "100nF[0603]" + Blanks(14) + " C12" + Blanks(7) + "  12.500  7.250  90.000"},
      {"Marantz row", WriteMarantzNCD, {"R1", "10 K", "0805", 12.345f, 6.789f, 90, 1}, [] {},
       "X1234Y678W90;R1\\10K" + Blanks(12)},
      {"Marantz negative and cut angle", WriteMarantzNCD, {"R1", "1k", "0805", -1.5f, 0, 89.9f, 1}, [] {},
       "X-150Y0W89;R1\\1k" + Blanks(13)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentList.clear();
    FeederList.clear();
    AddParts({c.part});
    c.setup();
    c.write(nullptr);
    EXPECT_THAT(Output("program.POS"), HasSubstr("\r\n" + c.line + "\r\n"));
  }
}

// A board text carrying a character that would end its field is written
// with "_" there and one warning naming the component.
TEST_F(TextProgramsTest, SeparatorsInBoardTexts) {
  const struct {
    Writer write;
    TestPart part;
    std::string written;
  } cases[] = {
      {WriteMarantzNCD, {"R;1", "1\\k", "0805", 1, 1, 0, 1}, ";R_1\\1_k"},
      {WriteMarantzNCD, {"R\\1", "1k", "0805", 1, 1, 0, 1}, ";R_1\\1k"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part.designator);
    ComponentList.clear();
    FeederList.clear();
    Form1->Memo1->Lines.Clear();
    AddParts({c.part});
    c.write(nullptr);
    EXPECT_THAT(Output("program.POS"), HasSubstr(c.written));
    EXPECT_GE(WarningCount(), 1);
    for (const auto& line : LogLines()) {
      if (line.rfind("warning: ", 0) == 0) {
        EXPECT_THAT(line, HasSubstr("part " + c.part.designator + ":"));
      }
    }
  }
}

// The dispatcher's rows of these models call their writers.
TEST_F(TextProgramsTest, DispatcherRows) {
  const struct {
    int maker, model;
    Writer write;
  } rows[] = {
      {16, 0, WriteUnicam},
      {15, 11, WriteMarantzNCD},
  };
  for (const auto& row : rows) {
    const MachineTableRow* found = FindMachineRow(row.maker, row.model);
    ASSERT_NE(found, nullptr);
    SCOPED_TRACE(found->model_item);
    EXPECT_EQ(found->first.run, row.write);
    EXPECT_FALSE(found->second.Present());
  }
}

}  // namespace
