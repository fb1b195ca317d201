// The stages of the processing run on hand-built lists.
#include <gtest/gtest.h>

#include <stdexcept>

#include <cmath>
#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "model/sheet_placing.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

class ProcessStageTest : public BoardTest {
 protected:
  T_Component& Add(const std::string& designator, float x = 1, float y = 1) {
    T_Component& c = ComponentList.emplace_back();
    c.Designator = designator;
    c.Pattern = "0805";
    c.Comment = "1K";
    c.Layer = "TOP";
    c.MidX = x;
    c.MidY = y;
    return c;
  }
  ProcessRun RunFor(const std::string& input_name) {
    ProcessRun run;
    run.InputPath = ScratchFile(input_name);
    Form1->ComboBox5->SetText(run.InputPath);
    return run;
  }
  std::vector<std::string> Designators() const {
    std::vector<std::string> out;
    for (const T_Component& c : ComponentList) out.push_back(c.Designator);
    return out;
  }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(ProcessStageTest, ImpossiblePositionsAreErasedAndDumped) {
  Add("A", 3000.0f, 5);
  Add("B", 2999.99f, 5);
  Add("C", 5, -10.0f);
  Add("D", 5, -9.99f);
  Add("E", 0, 0);
  Add("F", NAN, 5);
  Add("G", 5, 3000.0f);
  CleanComponentList(RunFor("b.PCB"));
  EXPECT_EQ(Designators(), (Names{"B", "D", "E"}));
  EXPECT_EQ(LogLines(), (Names{"Component:-  A 0805 1K 3000.00 5.00 erased for bad XY Location",
                               "Component:-  C 0805 1K 5.00 -10.00 erased for bad XY Location",
                               "Component:-  F 0805 1K nan 5.00 erased for bad XY Location",
                               "Component:-  G 0805 1K 5.00 3000.00 erased for bad XY Location"}));
  const std::string dump = ReadFile(ScratchFile("b.TST"));
  EXPECT_NE(dump.find("B\t0805\t1K\t2999.99\t  5.00\tTOP\t  0.00\r\n\r\n"), std::string::npos);
  const std::string last = "Component:-  G 0805 1K 5.00 3000.00 erased for bad XY Location\r\n\r\n";
  EXPECT_EQ(dump.substr(dump.size() - 2 * last.size()), last + last);
}

TEST_F(ProcessStageTest, EmptyListDump) {
  MessageBuffer = "stale";
  CleanComponentList(RunFor("empty.PCB"));
  const std::string header = "Designator\tPattern\tComment\tMid X\tMid Y\tTB\tRotation\r\n\r\n";
  EXPECT_EQ(ReadFile(ScratchFile("empty.TST")), "extension: .PCB\r\n\r\n" + header + header);
}

// An input named like its own dump is read, never written over.
TEST_F(ProcessStageTest, DumpNeverOverwritesTheInput) {
  const ProcessRun run = RunFor("board.TST");
  WriteFile(run.InputPath, "the input");
  Add("R1");
  CleanComponentList(run);
  EXPECT_EQ(ReadFile(run.InputPath), "the input");
  EXPECT_EQ(LogLines(), (Names{"refused to write over the input file: " + ScratchFile("board.TST")}));
  EXPECT_EQ(Designators(), (Names{"R1"}));
}

TEST_F(ProcessStageTest, TestPointsOnlyOnRequest) {
  for (const char* d : {"TP1", "TPX", "REF2", "RTP1", "tp1", "FV1", "~FV3", "R1"}) {
    Add(d);
    PadList.emplace_back().Designator = d;
  }
  CleanComponentList(RunFor("t.PCB"));
  EXPECT_EQ(ComponentList.size(), 8u);
  EXPECT_EQ(PadList.size(), 8u);

  Form1->CheckBox28->SetChecked(true);
  Form1->Memo1->Lines.Clear();
  CleanComponentList(RunFor("t.PCB"));
  EXPECT_EQ(Designators(), (Names{"RTP1", "tp1", "R1"}));
  Names pads;
  for (const T_Pad& p : PadList) pads.push_back(p.Designator);
  EXPECT_EQ(pads, (Names{"RTP1", "tp1", "R1"}));
  EXPECT_EQ(LogLines(), Names(3, "Test Point/Reference  erased"));
}

TEST_F(ProcessStageTest, FiducialsMoveAndSetThePositions) {
  Add("F1", 1, 2).Pattern = "FIDUCIAL_1MM";
  Add("R1");
  Add("F2", 3, 4).Comment = "FID";
  Add("F3", 5, 6).Pattern = "FID";
  Add("F4", 7, 8).Pattern = "FID";
  Add("R2").Comment = "fid";
  Fiducial1X = Fiducial2X = Fiducial3X = 99;
  CollectFiducials();
  EXPECT_EQ(Designators(), (Names{"R1", "R2"}));
  EXPECT_EQ(FiducialList.size(), 4u);
  EXPECT_EQ(LogLines().front(), "F1  1K  FIDUCIAL_1MM   1.000   2.000  0.00 ");
  EXPECT_EQ(LogLines().size(), 4u);
  EXPECT_EQ(Fiducial1X, 1);
  EXPECT_EQ(Fiducial2Y, 4);
  EXPECT_EQ(Fiducial3X, 5);

  ComponentList.clear();
  Add("F9", 10, 11).Pattern = "FID";
  Fiducial2X = 42;
  CollectFiducials();
  EXPECT_EQ(FiducialList.size(), 1u);
  EXPECT_EQ(Fiducial1X, 10);
  EXPECT_EQ(Fiducial2X, 42);
}

TEST_F(ProcessStageTest, NotFittedOnRequest) {
  Add("R1").Comment = "NF";
  Add("R2").Pattern = "NF1";
  Add("R3").Pattern = "NF";
  RemoveNotFitted();
  EXPECT_EQ(ComponentList.size(), 3u);
  Form1->CheckBox3->SetChecked(true);
  RemoveNotFitted();
  EXPECT_EQ(Designators(), (Names{"R2"}));
  EXPECT_EQ(LogLines(), (Names{"NF erased", "NF erased"}));
}

TEST_F(ProcessStageTest, ComponentTypeFilter) {
  struct Case {
    int index;
    Names kept;
  } cases[] = {
      {-1, {"TopSmd", "BottomSmd", "TopTh", "BottomTh"}}, {0, {"TopSmd", "BottomSmd", "TopTh", "BottomTh"}},
      {1, {"TopSmd", "BottomSmd"}},  {2, {"TopSmd"}},  {3, {"BottomSmd"}},
      {4, {"TopTh", "BottomTh"}},    {5, {"BottomSmd"}},
  };
  for (const Case& c : cases) {
    ComponentList.clear();
    for (auto [name, top, th] : {std::tuple{"TopSmd", true, false}, std::tuple{"BottomSmd", false, false},
                                 std::tuple{"TopTh", true, true}, std::tuple{"BottomTh", false, true}}) {
      T_Component& k = Add(name, 30, 7);
      k.is_top = top;
      k.is_throughhole = th;
    }
    Form1->ComboBox1->SetItemIndex(c.index);
    ApplyComponentTypeFilter();
    EXPECT_EQ(Designators(), c.kept) << c.index;
  }
  Form1->Edit30->SetText("100.00");
  ComponentList.clear();
  T_Component& bottom = Add("B", 30, 7);
  bottom.is_top = false;
  Form1->ComboBox1->SetItemIndex(5);
  ApplyComponentTypeFilter();
  EXPECT_EQ(ComponentList.front().MidX, 70.0f);
  EXPECT_EQ(ComponentList.front().MidY, 7.0f);
  EXPECT_EQ(PanelSettings.BoardSizeX, 100.0f);

  Form1->Edit30->SetText("");
  T_Component c;
  c.MidX = 12.5f;
  MirrorComponentX(c);
  EXPECT_EQ(c.MidX, -12.5f);
}

TEST_F(ProcessStageTest, SortFollowsTheFormsOrder) {
  Add("R2");
  Add("C1");
  Add("R1");
  for (T_Component& c : ComponentList) c.DesignatorNumber = c.Designator[1] - '0';
  Form1->MaskEdit5->SetText("CR");
  SortComponentList();
  EXPECT_EQ(Designators(), (Names{"C1", "R1", "R2"}));
  EXPECT_EQ(DesignatorSortOrder, "CR");
}

// Sub-sheets with a fake sheet reader: each sheet names the sheets in its
// text, one file name per line, and a line "part X" is a part designated X.
class SubSheetTest : public ProcessStageTest {
 protected:
  std::string Sheet(const std::string& name, const std::string& names_inside) {
    const std::string path = ScratchFile(name);
    WriteFile(path, names_inside);
    return path;
  }
  // Every file is a sheet to it.
  SubSheetReader Reader() { return {ReadNames(), [](const std::string&, std::string_view) { return true; }, "names"}; }
  SheetReader ReadNames() {
    return [this](std::string_view bytes) {
      read.emplace_back(bytes);
      std::string rest(bytes);
      size_t start = 0;
      while (start < rest.size()) {
        size_t end = rest.find('\n', start);
        if (end == std::string::npos) end = rest.size();
        const std::string line = rest.substr(start, end - start);
        if (line.rfind("part ", 0) == 0) ComponentList.emplace_back().Designator = line.substr(5);
        else if (!line.empty()) FileList.push_back({ScratchFile(line)});
        start = end + 1;
      }
    };
  }
  std::vector<std::string> Designators() const {
    std::vector<std::string> names;
    for (const T_Component& c : ComponentList) names.push_back(c.Designator);
    return names;
  }
  // The same reader with an outline of the same reading: the sheets named
  // and the parts held.
  SubSheetReader OutliningReader() {
    SubSheetReader reader = Reader();
    reader.outline = [this](std::string_view bytes) {
      SheetOutline outline;
      std::string rest(bytes);
      for (size_t start = 0, end; start < rest.size(); start = end + 1) {
        end = std::min(rest.find('\n', start), rest.size());
        const std::string line = rest.substr(start, end - start);
        if (line.rfind("part ", 0) == 0) ++outline.parts;
        else if (!line.empty()) outline.sheets.push_back(ScratchFile(line));
      }
      return outline;
    };
    return reader;
  }
  // The sub-sheets of `top` read with `reader` under `budget`; the log
  // lines after "Reading SubSheets".
  std::vector<std::string> ReadUnder(const std::string& top, const SubSheetReader& reader, uint64_t budget) {
    Form1->ComboBox5->SetText(top);
    Form1->Memo1->Lines.Clear();
    ClearBoardLists();
    FileList.clear();
    ReadNames()(ReadFile(top));
    StartReadOutcome();
    ReadSubSheets(reader, SubSheetStyle::Kicad, top, budget);
    std::vector<std::string> log = LogLines();
    log.erase(log.begin());
    return log;
  }
  std::vector<std::string> read;
};

std::string Repeated(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

// The count before any sheet is placed sees what the loop places: each
// placing on its own path, where a cycle cut on one path is not cut on
// another, and the parts, the sheets queued and the bytes of their names
// at each; and it saturates, at 70 levels as at 40. Each design is refused
// before its first sub-sheet is placed.
TEST_F(SubSheetTest, TheCountRefusesWhatTheLoopWouldStop) {
  const std::string long_name = Repeated("./", 1500) + "n.sch\n";
  // Top names a, then c0; a holds 100 parts and names b, which names a: a
  // cycle below a, none below c0. c0 .. c3 double down to b.
  Sheet("a.sch", Repeated("part A\n", 100) + "b.sch\n");
  Sheet("b.sch", "a.sch\n");
  for (int level = 0; level < 4; ++level)
    Sheet("c" + std::to_string(level) + ".sch", Repeated(level == 3 ? "b.sch\n" : "c" + std::to_string(level + 1) + ".sch\n", 2));
  Sheet("n.sch", "part N\n");
  Sheet("m.sch", Repeated(long_name, 100));
  for (int level = 0; level < 70; ++level)
    Sheet("d" + std::to_string(level) + ".sch", Repeated("d" + std::to_string(level + 1) + ".sch\n", level < 69 ? 2 : 0));
  const struct {
    const char* name;
    std::string top;
    uint64_t budget;
  } cases[] = {
      // 16 placings of a through b: some 1,700 parts and sheets; with b's
      // count taken on a's path, where a is cut below it, some 100.
      {"a cycle cut on one path only", "a.sch\nc0.sch\n", 1000},
      // m names n 100 times, by a name of 3,000 bytes: some 200 sheets and
      // parts, and some 9,400 items of their names.
      {"long sheet names", "m.sch\n", 2000},
      {"70 levels that each name the next twice", "d0.sch\n", 2000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string top = Sheet("top.sch", c.top);
    read.clear();
    const std::vector<std::string> log = ReadUnder(top, OutliningReader(), c.budget);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "the sheets place more than " + std::to_string(c.budget) + " sheets and parts: the run stops");
    EXPECT_EQ(read.size(), 1u);  // the top sheet's own
    EXPECT_TRUE(ReadFailed());
  }
}

// The loop counts what it places as it goes, for a reader without an
// outline: parts and sheets placed alike.
TEST_F(SubSheetTest, TheLoopCountsThePartsItPlaces) {
  Sheet("a.sch", Repeated("part A\n", 60));
  const struct {
    const char* name;
    std::string top;
    bool stops;
  } cases[] = {
      {"60 parts placed twice", "a.sch\na.sch\n", true},
      {"60 parts placed once", "a.sch\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> log = ReadUnder(Sheet("top.sch", c.top), Reader(), 100);
    EXPECT_EQ(ReadFailed(), c.stops);
    EXPECT_EQ(log.back() == "the sheets place more than 100 sheets and parts: the run stops", c.stops);
  }
}

// Only a cycle is cut: a sheet naming the top sheet or itself is not
// followed. A missing sheet fails the run: the sheets queued after it are
// not read.
TEST_F(SubSheetTest, CyclesEndAMissingSheetStopsTheRead) {
  const std::string top = Sheet("top.sch", "a.sch\nb.sch\n");
  Sheet("a.sch", "top.sch\na.sch\nmissing.sch\nc.sch\n");
  Sheet("b.sch", "a.sch\n");
  Sheet("c.sch", "");
  Form1->ComboBox5->SetText(top);
  ReadNames()(ReadFile(top));
  StartReadOutcome();
  ReadSubSheets(Reader(), SubSheetStyle::Kicad, top);
  EXPECT_EQ(read.size(), 3u);
  EXPECT_TRUE(ReadFailed());
  const std::string above = "subsheet names a sheet above it, not read again: ";
  EXPECT_EQ(LogLines(), (Names{"Reading SubSheets", ScratchFile("a.sch"), ScratchFile("b.sch"), ScratchFile("top.sch"),
                               above + ScratchFile("top.sch"), ScratchFile("a.sch"), above + ScratchFile("a.sch"),
                               ScratchFile("missing.sch"),
                               "cannot open file " + ScratchFile("missing.sch") + " (no such file or directory)",
                               "the sub-sheet " + ScratchFile("missing.sch") + " cannot be opened",
                               "the run stops; to read the top sheet alone, untick \"Read Schematic subsheets\""}));
  EXPECT_EQ(MessageBuffer, ScratchFile("missing.sch"));
}

// Every placing of a sheet gives its parts and the sheets below it, in the
// loop's order; each file is read once. A sheet that names one beside it,
// not above it, is no cycle.
TEST_F(SubSheetTest, EveryPlacingIsPlacedEachFileReadOnce) {
  const std::string top = Sheet("top.sch", "part T1\na.sch\nb.sch\na.sch\n");
  Sheet("a.sch", "part A1\nc.sch\n");
  Sheet("b.sch", "a.sch\npart B1\n");
  Sheet("c.sch", "part C1\n");
  Form1->ComboBox5->SetText(top);
  ReadNames()(ReadFile(top));
  StartReadOutcome();
  ReadSubSheets(Reader(), SubSheetStyle::Kicad, top);
  EXPECT_FALSE(ReadFailed());
  EXPECT_EQ(read.size(), 4u);
  // Placings: a, b, a, then c (below the first a), a (below b), c, c.
  const std::string a = ScratchFile("a.sch"), b = ScratchFile("b.sch"), c = ScratchFile("c.sch");
  EXPECT_EQ(LogLines(), (Names{"Reading SubSheets", a, b, a, c, a, c, c}));
  EXPECT_EQ(Designators(), (Names{"T1", "A1", "B1", "A1", "C1", "A1", "C1", "C1"}));
}

// Names cut as cycles cost a queued entry and a log line each: a sheet
// placed 2,500 times that names the sheet above it 1,000 times queues 2.5
// million of them. They count toward the budget as they are queued, so the
// run stops after some 2,000 placings instead of going through them all.
TEST_F(SubSheetTest, NamesCutAsCyclesCountTowardTheBudget) {
  std::string b_names, a_names;
  for (int i = 0; i < 2500; ++i) b_names += "b.sch\n";
  for (int i = 0; i < 1000; ++i) a_names += "a.sch\n";
  const std::string top = Sheet("top.sch", "a.sch\n");
  Sheet("a.sch", b_names);
  Sheet("b.sch", a_names);
  Form1->ComboBox5->SetText(top);
  ReadNames()(ReadFile(top));
  StartReadOutcome();
  ReadSubSheets(Reader(), SubSheetStyle::Kicad, top);
  EXPECT_TRUE(ReadFailed());
  EXPECT_EQ(LogLines().back(), "the sheets place more than 2000000 sheets and parts: the run stops");
  EXPECT_LT(LogLines().size(), 2500u);
}

// A read that throws (out of memory, say) ends the loop: no reader is left
// pointing at a placing of it.
TEST_F(SubSheetTest, AThrowLeavesNoPlacingBehind) {
  const std::string top = Sheet("top.sch", "a.sch\n");
  Sheet("a.sch", "throw");
  Form1->ComboBox5->SetText(top);
  FileList.push_back({ScratchFile("a.sch")});
  const SubSheetReader throwing{[](std::string_view) { throw std::runtime_error("out of room"); },
                                [](const std::string&, std::string_view) { return true; }, "names"};
  StartReadOutcome();
  EXPECT_THROW(ReadSubSheets(throwing, SubSheetStyle::Kicad, top), std::runtime_error);
  EXPECT_EQ(CurrentSheetPlacing, nullptr);
  EXPECT_TRUE(QueuedSheetStamps.empty());
}

TEST_F(SubSheetTest, ProtelAndAltiumStyles) {
  const std::string top = Sheet("top.sch", "s.sch\n");
  Sheet("s.sch", "");
  Form1->ComboBox5->SetText(top);
  FileList.push_back({ScratchFile("s.sch")});
  StartReadOutcome();
  ReadSubSheets(Reader(), SubSheetStyle::Protel, top);
  EXPECT_EQ(LogLines(), (Names{"Reading SubSheets", ScratchFile("s.sch"), ScratchFile("s.sch") + " subsheet file processing",
                               top}));
  EXPECT_EQ(FileList.size(), 1u);

  Form1->Memo1->Lines.Clear();
  ReadSubSheets(Reader(), SubSheetStyle::Altium, top);
  EXPECT_TRUE(FileList.empty());
}
