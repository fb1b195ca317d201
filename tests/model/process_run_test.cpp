/*
 * Drives whole processing runs through the form and checks what they log and what files they
 * leave. UseInput writes an input into the scratch folder and points the form's input and output
 * fields at it; a click on a process button then runs the reading and the writing. Each test
 * compares LogLines with the expected text and checks which outputs exist or changed. Inputs and
 * outputs are swapped for refused formats, missing paths, folders and named pipes, and two real
 * KiCad boards are run to the end.
 */
#include "model/process_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

// Every run's log opens with this line of 62 dashes, so each expected log starts with it.
const std::string kDashes(62, '-');
// The last log line of any run that stops before writing; its presence or absence tells a stopped
// run from one that went on.
const std::string kNoOutputs = "no outputs were written; the output files of earlier runs are unchanged";

class ProcessRunTest : public BoardTest {
 protected:
  // Points the form at an input in the scratch folder and outputs beside it.
  std::string UseInput(const std::string& name, const std::string& bytes) {
    const std::string input = ScratchFile(name);
    WriteFile(input, bytes);
    // The combo box text is the path the run reads.
    Form1->ComboBox5->SetText(input);
    // The names below are the user's own: the run keeps them.
    Form1->CheckBox5->SetChecked(false);
    // Every output sits in the scratch folder beside the input, so each file a run writes or
    // leaves alone can be checked by its path.
    Form1->Edit2->SetText(ScratchFile("out.PRG"));
    Form1->Edit3->SetText(ScratchFile("out.FDR"));
    Form1->Edit4->SetText(ScratchFile("out.PIK"));
    Form1->Edit5->SetText(ScratchFile("out.BOM"));
    Form1->Edit6->SetText(ScratchFile("out.CSV"));
    return input;
  }
  // Four of the five output names in a fixed order (program, PIK, BOM, CSV); Edit3's name is left
  // out.
  std::vector<std::string> OutputNames() {
    return {Form1->Edit2->Text(), Form1->Edit4->Text(), Form1->Edit5->Text(), Form1->Edit6->Text()};
  }
};

// Lets an expected log be written as a braced list and compared with LogLines as one vector.
std::vector<std::string> Lines(std::initializer_list<std::string> lines) { return lines; }

}  // namespace

TEST_F(ProcessRunTest, RefusedFileLogsTheAcceptedFormatsAndWritesNothing) {
  UseInput("notes.txt", "just some text\n");
  Form1->BitBtn1->Click();
  EXPECT_EQ(LogLines(), Lines({kDashes, "Wrong file..we can't process this",
                               "This software only accepts Protel Autotrax,98,99,99SE,PIK ASCII Formats",
                               "Altium Designer ASCIII PCBDOC, SCHDOC Formats",
                               "Cadstar ASCII CPA, CSA ,PAF (CADIF)(in development) Formats",
                               "Eagle binary and XML BRD, Essemtec Binary Formats ", "GenCAD rev 1.4 CAD Formats",
                               "Kicad ASCII BRD, SCH and kicad_pcb", "ORCAD ASCII MIN and MAX (in development",
                               "PADS ASCII (in development)", "PCAD ASCII PCB (in development) Formats",
                               "Tango-PCB ASCII Formats", "Several PCB CSV files (see the manual and FAQ's ) ",
                               kNoOutputs}));
  // The stopped run creates none of the outputs.
  for (const std::string& output : OutputNames()) EXPECT_FALSE(std::filesystem::exists(output)) << output;
  // The component dump takes the input's name with ".TST", as board.TST in the KiCad tests below;
  // a refused input gets none.
  EXPECT_FALSE(std::filesystem::exists(ScratchFile("notes.TST")));
}

TEST_F(ProcessRunTest, EveryProcessButtonRunsTheRun) {
  UseInput("notes.txt", "x\n");
  for (TBitBtn* button : {Form1->BitBtn1, Form1->BitBtn3, Form1->BitBtn5}) {
    // The log is cleared before each click, so index 1 is the line just after the dashes of this
    // click's run.
    Form1->Memo1->Lines.Clear();
    button->Click();
    // ASSERT rather than EXPECT keeps the index below from reading past an empty log.
    ASSERT_FALSE(LogLines().empty()) << button->Name();
    EXPECT_EQ(LogLines()[1], "Wrong file..we can't process this") << button->Name();
  }
}

TEST_F(ProcessRunTest, MissingInput) {
  UseInput("board.PCB", "");
  const std::string missing = ScratchFile("nowhere.PCB");
  // The input is repointed at a path that was never created; board.PCB only served to fill the
  // output fields.
  Form1->ComboBox5->SetText(missing);
  Form1->BitBtn1->Click();
  EXPECT_EQ(LogLines(),
            Lines({kDashes, "cannot open file " + missing + " (no such file or directory); nothing was written",
                   kNoOutputs}));

  // A device or a pipe is no input file: reading it would never end, or
  // wait for a writer.
  const std::string pipe = ScratchFile("pipe.PCB");
  // A POSIX named pipe; the rest of the test depends on it, hence ASSERT.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Both paths exist but are no regular files, so each gets "(not a plain file)" instead of "(no
  // such file or directory)".
  for (const std::string& input : {std::string("/dev/null"), pipe}) {
    Form1->ComboBox5->SetText(input);
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    EXPECT_EQ(LogLines(),
              Lines({kDashes, "cannot open file " + input + " (not a plain file); nothing was written", kNoOutputs}));
  }
}

TEST_F(ProcessRunTest, UnwritableOutputsEndTheRunAndLeaveEarlierOutputsAlone) {
  UseInput("notes.txt", "x\n");
  // An earlier program output is written first so the end of the test can show that no stopped run
  // touched it.
  WriteFile(Form1->Edit2->Text(), "previous program");
  // The folders on this path are never created.
  const std::string nowhere = ScratchFile("no/such/folder/out");
  struct Case {
    TEdit* field;
    std::string want;
  } cases[] = {
      {Form1->Edit4, "cannot open file " + nowhere + " (no such folder); nothing was written"},
      {Form1->Edit5, "cannot open file " + nowhere + " (no such folder); nothing was written"},
      {Form1->Edit6, "cannot open file " + nowhere + " is it open in Excel? (no such folder); nothing was written"},
  };
  // One field at a time points at the unreachable path and is restored afterwards, so each case
  // fails on that field alone; only the CSV message adds the Excel hint.
  for (const Case& c : cases) {
    const std::string kept = c.field->Text();
    c.field->SetText(nowhere);
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    EXPECT_EQ(LogLines(), Lines({kDashes, c.want, kNoOutputs})) << c.field->Name();
    c.field->SetText(kept);
  }
  // The program output from before the runs is unchanged, and the PIK name never came into being.
  EXPECT_EQ(ReadFile(Form1->Edit2->Text()), "previous program");
  EXPECT_FALSE(std::filesystem::exists(Form1->Edit4->Text()));

  // Names the output writers refuse as folders, and the designer's texts,
  // end the run at the check.
  const struct {
    std::string name, want;
  } refused[] = {
      {"C:\\My Documents", "no output file chosen for \"Text *.BOM\"; nothing was written"},
      {"Text BOM file", "no output file chosen for \"Text *.BOM\"; nothing was written"},
      {"", "no output file chosen for \"Text *.BOM\"; nothing was written"},
      {ScratchFile("sub") + "/", "cannot open file " + ScratchFile("sub") + "/ (it is a folder); nothing was written"},
  };
  // An empty name, a folder-like name and a descriptive text all count as no file chosen; a name
  // ending in a slash is reported as a folder.
  for (const auto& r : refused) {
    Form1->Edit5->SetText(r.name);
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    EXPECT_EQ(LogLines(), Lines({kDashes, r.want, kNoOutputs})) << r.name;
  }
}

// An output or a side file that is a pipe would block the run for ever
// waiting for a reader: it is named in the log and never opened.
TEST_F(ProcessRunTest, PipesInPlaceOfOutputsOrSideFilesAreNotOpened) {
  // An empty read means the test board is missing; ASSERT stops the test instead of running on
  // nothing.
  const std::string board = ReadFile(TestDataPath("kicad/ESP32-C6-DevKit-Lipo_Rev_A.kicad_pcb"));
  ASSERT_FALSE(board.empty());
  UseInput("board.kicad_pcb", board);
  const std::string pik = ScratchFile("list.FIFO");
  // The PIK output is a FIFO: the run names it in the log and ends without outputs.
  ASSERT_EQ(mkfifo(pik.c_str(), 0666), 0);
  Form1->Edit4->SetText(pik);
  Form1->BitBtn1->Click();
  auto lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "cannot open file " + pik + " (not a plain file); nothing was written"),
            lines.end());
  EXPECT_EQ(lines.back(), kNoOutputs);

  Form1->Edit4->SetText(ScratchFile("out.PIK"));
  const std::string dump = ScratchFile("board.TST");
  // The first run may have written board.TST, and mkfifo fails on a path that already exists.
  std::filesystem::remove(dump);
  ASSERT_EQ(mkfifo(dump.c_str(), 0666), 0);
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1->Click();
  lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "cannot open file " + dump + " (not a plain file); nothing was written"),
            lines.end());
  struct stat info {};
  // The pipe is still a FIFO after the run: it was neither replaced nor removed.
  ASSERT_EQ(stat(dump.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The second trace ".TDT" of a line reader was passed over without a word
// when a pipe stood in its place. It is named like the other side files, and
// the run goes on to the same outputs as beside a plain ".TDT".
TEST_F(ProcessRunTest, PipeInPlaceOfTheSecondTraceIsNamedAndTheRunGoesOn) {
  const std::string board = ReadFile(TestDataPath("kicad/legacy/real/endive.brd"));
  ASSERT_FALSE(board.empty());
  UseInput("endive.brd", board);
  // A first run with a plain ".TDT" gives the reference outputs.
  Form1->BitBtn1->Click();
  std::vector<std::string> plain_outputs;
  for (const std::string& output : OutputNames()) plain_outputs.push_back(ReadFile(output));
  // Index 2 is the BOM in OutputNames order; a non-empty reference keeps the comparison below
  // meaningful.
  ASSERT_FALSE(plain_outputs[2].empty());

  const std::string tdt = ScratchFile("endive.TDT");
  std::filesystem::remove(tdt);
  ASSERT_EQ(mkfifo(tdt.c_str(), 0666), 0);
  // The outputs are removed so the equal contents below prove the second run wrote them again.
  for (const std::string& output : OutputNames()) std::filesystem::remove(output);
  Form1->Memo1->Lines.Clear();
  Form1->BitBtn1->Click();
  const std::vector<std::string> lines = LogLines();
  // The pipe is named exactly once, and the absence of kNoOutputs shows the run went on.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "cannot open file " + tdt + " (not a plain file); nothing was written"),
            1);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), kNoOutputs), lines.end());
  for (size_t i = 0; i < plain_outputs.size(); ++i)
    EXPECT_EQ(ReadFile(OutputNames()[i]), plain_outputs[i]) << OutputNames()[i];
  struct stat info {};
  ASSERT_EQ(stat(tdt.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The second machine file matters only for the models that write one; the
// Zevatech PM-560 (*.P3B) writes none and must be processable.
TEST_F(ProcessRunTest, SecondMachineFileOnlyForModelsThatWriteOne) {
  // Edit3 points at this unreachable path in every case; only a model that writes the second
  // machine file should stop on it.
  const std::string nowhere = ScratchFile("no/such/folder/out.SQL");
  struct Case {
    int maker, model;
    bool stops;
  } cases[] = {{18, 1, false}, {-1, -1, false}, {0, 0, true}};
  for (const Case& c : cases) {
    // A negative maker skips the selection, so that case runs under the selection left by the case
    // before it.
    if (c.maker >= 0) {
      Form1->ComboBox3->UserSelect(c.maker);
      Form1->ComboBox4->UserSelect(c.model);
    }
    // UseInput resets Edit3 to its scratch name, so the unreachable name must be set after it.
    UseInput("notes.txt", "x\n");
    Form1->Edit3->SetText(nowhere);
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    // Where the run does not stop at Edit3, it gets past the output checks to the refusal of the
    // ".txt" input.
    if (c.stops)
      EXPECT_EQ(LogLines(),
                Lines({kDashes, "cannot open file " + nowhere + " (no such folder); nothing was written", kNoOutputs}))
          << c.maker;
    else
      EXPECT_EQ(LogLines().at(1), "Wrong file..we can't process this") << c.maker;
  }
}

TEST_F(ProcessRunTest, OutputNamingTheInputIsRefused) {
  Form1->ComboBox3->UserSelect(9);  // NeoDen: a machine program is written
  Form1->ComboBox4->UserSelect(0);
  const std::string input = UseInput("board.PCB", "|RECORD=Board|FILENAME=x|VERSION=3.00\n");
  // Each output field in turn names the input; the run refuses before writing, and the field is
  // restored for the next case.
  for (TEdit* field : {Form1->Edit2, Form1->Edit4, Form1->Edit6}) {
    const std::string kept = field->Text();
    field->SetText(input);
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    EXPECT_EQ(LogLines(), Lines({kDashes, "refused to write over the input file: " + input, kNoOutputs}))
        << field->Name();
    field->SetText(kept);
  }
  // The input's bytes are untouched after all three refusals.
  EXPECT_EQ(ReadFile(input), "|RECORD=Board|FILENAME=x|VERSION=3.00\n");
}

TEST_F(ProcessRunTest, FormatsWithoutAReaderSaySoAndStop) {
  struct Case {
    const char* name;
    const char* bytes;
    std::vector<std::string> want;
  } cases[] = {
      {"b.pcb", "# release: pcb 2011\n", {"scanning gEDA PCB file...", "Just not happening at this time.."}},
      {"c.max", "x\n", {"ORCAD binary MAX file in development!...", "Not ready for Show Time!..."}},
      {"e.pcb", "PCB 3.0 Binary File\n",
       {"Protel 98 Binary file..we can't process this",
        "This file needs to be converted to Protel 98,99,99SE ASCII Format for successful file reading"}},
  };
  for (const Case& c : cases) {
    UseInput(c.name, c.bytes);
    Form1->Memo1->Lines.Clear();
    Form1->BitBtn1->Click();
    // The expected log is the dashes, the case's own lines, then kNoOutputs.
    std::vector<std::string> want{kDashes};
    want.insert(want.end(), c.want.begin(), c.want.end());
    want.push_back(kNoOutputs);
    EXPECT_EQ(LogLines(), want) << c.name;
    EXPECT_FALSE(std::filesystem::exists(Form1->Edit5->Text())) << c.name;
  }
}

// Every schematic branch has its reader: a sheet without parts is read (the
// reader's two lines) and the run ends without outputs, its lists empty.
TEST_F(ProcessRunTest, SchematicWithoutPartsIsReadAndEmptiesTheListsItOwns) {
  // A stale entry left in FileList, which the run must empty.
  FileList.emplace_back().FileName = "left over";
  UseInput("top.SchDoc", "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=0\n");
  Form1->BitBtn1->Click();
  const auto lines = LogLines();
  // ASSERT guards the indexes below.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "scanning Altium Designer Schematic file...");
  EXPECT_EQ(lines[2], "This file being generated from a Schematic has no board locations,");
  EXPECT_EQ(lines[3], "it can be used for Feeder Setup and BOM / Accounting purposes");
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_TRUE(FileList.empty());
}

// "Reload Feeder List" restores the backup; it must never point into a
// component list that a later run emptied.
TEST_F(ProcessRunTest, RunStartEmptiesTheFeederBackup) {
  // The backup feeder holds a pointer into ComponentList; after the run both lists are empty, so
  // no pointer into the emptied list remains.
  ComponentList.emplace_back();
  T_Feeder feeder;
  feeder.Components.push_back(&ComponentList.back());
  FeederListBackup.push_back(feeder);
  UseInput("notes.txt", "x\n");
  Form1->BitBtn1->Click();
  EXPECT_TRUE(FeederListBackup.empty());
  EXPECT_TRUE(ComponentList.empty());
}

TEST_F(ProcessRunTest, KicadBoardRunsToTheEnd) {
  const std::string board = ReadFile(TestDataPath("kicad/ESP32-C6-DevKit-Lipo_Rev_A.kicad_pcb"));
  ASSERT_FALSE(board.empty());
  UseInput("board.kicad_pcb", board);
  Form1->BitBtn1->Click();
  const auto lines = LogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "scanning Kicad PCB file...");
  // rfind with position 0 returns 0 only when the line starts with the text: a prefix test.
  EXPECT_EQ(lines.back().rfind("File reading and Output file generation took: ", 0), 0u) << lines.back();
  EXPECT_FALSE(ComponentList.empty());
  const std::string dump = ReadFile(ScratchFile("board.TST"));
  // The dump starts with the input's extension line, then the column header.
  EXPECT_EQ(dump.rfind("extension: .kicad_pcb\r\n\r\nDesignator\tPattern\t", 0), 0u);
}

namespace {

// Splits on each separator; getline adds no empty field after a final separator, and empty text
// gives no fields.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, separator)) fields.push_back(field);
  return fields;
}

}  // namespace

// A small real board through the whole run: the component dump that
// replaces the reader's trace lists every footprint where KiCad itself puts
// it, moved to the outline's bottom-left corner with Y up.
TEST_F(ProcessRunTest, KicadBoardDumpMatchesKicadsOwnPositions) {
  const std::string path = TestDataPath("kicad/tomu.kicad_pcb");
  UseInput("tomu.kicad_pcb", ReadFile(path));
  Form1->BitBtn1->Click();
  ASSERT_FALSE(CornerList.empty());
  // The leftmost X and largest Y of the outline are the dump's origin: a footprint at KiCad X
  // 112.5 with x_min 100 is dumped at 12.5, and Y is taken as y_max minus KiCad's Y, since KiCad's
  // Y grows downward.
  float x_min = CornerList.front().X, y_max = CornerList.front().Y;
  for (const T_Corner& c : CornerList) {
    x_min = std::min(x_min, c.X);
    y_max = std::max(y_max, c.Y);
  }
  struct Row {
    std::string pattern, comment, side;
    double x, y, rotation;
  };
  std::map<std::string, Row> dump;
  for (std::string line : SplitOn(ReadFile(ScratchFile("tomu.TST")), '\n')) {
    // Dump lines end in "\r\n"; the '\r' left after splitting on '\n' is dropped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> f = SplitOn(line, '\t');
    // Only seven-field rows are parts; the extension line, blank lines and header rows are
    // skipped.
    if (f.size() != 7 || f[0] == "Designator") continue;
    dump[f[0]] = Row{f[1], f[2], f[5], std::stod(f[3]), std::stod(f[4]), std::stod(f[6])};
  }
  std::vector<std::string> oracle = SplitOn(ReadFile(path + ".positions.csv"), '\n');
  ASSERT_GT(oracle.size(), 1u);
  // The oracle's first line is a header, so the dump holds one row per remaining line.
  EXPECT_EQ(dump.size(), oracle.size() - 1);
  for (size_t i = 1; i < oracle.size(); ++i) {
    std::vector<std::string> f = SplitOn(oracle[i], ',');
    ASSERT_GE(f.size(), 11u) << oracle[i];
    const size_t n = f.size();  // the value may hold commas: count from the end
    SCOPED_TRACE(f[0]);
    auto found = dump.find(f[0]);
    ASSERT_NE(found, dump.end());
    const Row& row = found->second;
    // Fields are taken from the end: n-9 footprint, n-8 X, n-7 Y, n-6 rotation, n-5 side.
    EXPECT_NEAR(row.x, std::stod(f[n - 8]) - x_min, 0.006);
    EXPECT_NEAR(row.y, y_max - std::stod(f[n - 7]), 0.006);
    // Adding 360 before fmod maps a dumped -90 to 270, the range the oracle uses.
    EXPECT_NEAR(std::fmod(row.rotation + 360, 360), std::stod(f[n - 6]), 0.006);
    EXPECT_EQ(row.side, f[n - 5] == "bottom" ? "BOT" : "TOP");
    const std::string footprint = f[n - 9];
    // The library prefix up to ':' is dropped; with no colon, find gives npos and npos + 1 wraps
    // to 0, so the whole name is compared.
    EXPECT_EQ(row.pattern, footprint.substr(footprint.find(':') + 1));
  }
}
