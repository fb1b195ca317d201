// Sub-sheets that are not read whole. A pipe is not waited on (the
// binary-sheet probe opens only plain files) and a sheet symbol naming
// /dev/zero does not grow memory (the probe reads a bounded first line). A
// sub-sheet that is missing, not a sheet, binary or cut fails the run as a
// cut one does, naming the sheet and why, so the other sheets' parts never
// pass for the whole design.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/scan_schad/schematic_subsheet.h"
#include "test_support.h"

namespace {

const char kNoOutputs[] = "no outputs were written; the output files of earlier runs are unchanged";
const char kUntick[] = "the run stops; to read the top sheet alone, untick \"Read Schematic subsheets\"";
const char kBinarySheet[] = "Protel for Windows - Schematic Capture Binary File Version 5.0\0\x01\x02";

class OddSubSheetTest : public BoardTest {
 protected:
  // A pipe, a folder and the system's endless device, by the names a sheet
  // gives them: the device through enough "../" to reach the root from the
  // scratch folder.
  void MakeOddSheets(const std::string& extension) {
    ASSERT_EQ(mkfifo(ScratchFile("pipe" + extension).c_str(), 0600), 0);
    std::filesystem::create_directory(ScratchFile("folder" + extension));
    device_name_.clear();
    for (const auto& part : Scratch().relative_path()) {
      (void)part;
      device_name_ += "../";
    }
    device_name_ += "dev/zero";
  }
  std::vector<std::string> OddNames(const std::string& extension) const {
    return {"pipe" + extension, "folder" + extension, device_name_};
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool LoggedStartingWith(const std::string& start) const {
    const std::vector<std::string> lines = LogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
  }

  std::string device_name_;
};

TEST_F(OddSubSheetTest, ProbeOpensOnlyPlainFiles) {
  MakeOddSheets(".sch");
  for (const std::string& name : OddNames(".sch")) {
    SCOPED_TRACE(name);
    const std::string path = ScratchFile(name);
    EXPECT_FALSE(SubSheetIsBinary(path, 0));
    EXPECT_FALSE(SubSheetIsBinary(path, 256));
  }
  // A plain file's first line is still looked at, up to its bound.
  WriteFile(ScratchFile("binary.sch"), "Protel for Windows - Schematic Capture Binary File Version 1.2\n\x01");
  WriteFile(ScratchFile("long.sch"), std::string(8192, ' ') + "Schematic Capture Binary File\n");
  EXPECT_TRUE(SubSheetIsBinary(ScratchFile("binary.sch"), 0));
  EXPECT_FALSE(SubSheetIsBinary(ScratchFile("long.sch"), 0));
  // The first line ends at any line end: a marker on line 2 is text.
  for (const char* line_end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(line_end));
    WriteFile(ScratchFile("later.sch"), std::string("first line") + line_end + "Schematic Capture Binary File" + line_end);
    EXPECT_FALSE(SubSheetIsBinary(ScratchFile("later.sch"), 0));
    EXPECT_TRUE(SubSheetIsBinary(ScratchFile("later.sch"), 256));
  }
}

// A top sheet of each reader that follows sub-sheets, with one part, R1,
// naming one sub-sheet; a sub-sheet of its format with one part, S1.
struct SheetFormat {
  const char* reader;
  const char* extension;
  const char* format;  // as the log names it
  std::string head;
  std::string (*sub_sheet_line)(const std::string& name);
  std::string tail;
  std::string sub_sheet;
  std::string cut_sub_sheet;
  // The line a reader that knows binary sheets logs where one is named
  // (the path follows it); nullptr: such a sheet is not one of its format.
  std::string (*binary_line)(const std::string& name, const std::string& path);
  std::string (*part)(const std::string& designator);  // a part of value 1k
  std::string Top(const std::string& name) const { return head + sub_sheet_line(name) + tail; }
};

std::string AltiumPart(const std::string& name, const std::string& value) {
  return "|RECORD=34|OWNERINDEX=1|NAME=Designator|TEXT=" + name + "\r\n|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT=" +
         value + "\r\n";
}
std::string ProtelPart(const std::string& name, const std::string& value) {
  return " Part 420 340 0 0 1 0 0 'RES2' 'AXIAL0.4'\n  Designator 430 350 0 0 0 0 0 '" + name +
         "'\n  PartType 430 330 0 0 0 0 0 '" + value + "'\n";
}
std::string EeschemaPart(const std::string& name, const std::string& value) {
  return "$Comp\nL R " + name + "\nU 1 1 5B000001\nP 1000 1000\nF 0 \"" + name +
         "\" H 1000 1000 50 0000 C CNN\nF 1 \"" + value + "\" V 1000 1000 50 0000 C CNN\n$EndComp\n";
}

std::vector<SheetFormat> SheetFormats() {
  const std::string altium = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0";
  const std::string protel = "Protel for Windows - Schematic Capture Ascii File Version 1.2 - 2.0\n";
  const auto eeschema = [](const char* version, const char* format) {
    const std::string head = std::string("EESchema Schematic File Version ") + version + "\n";
    const std::string sub_part = EeschemaPart("S1", "2k");
    return SheetFormat{"EESchema", ".sch", format, head + EeschemaPart("R1", "1k"),
                       [](const std::string& name) {
                         return "$Sheet\nS 100 100 500 500\nF0 \"sub\" 60\nF1 \"" + name + "\" 60\n$EndSheet\n";
                       },
                       "$EndSCHEMATC\n", head + sub_part + "$EndSCHEMATC\n", head + sub_part, nullptr,
                       [](const std::string& name) { return EeschemaPart(name, "1k"); }};
  };
  return {
      {"Altium", ".SchDoc", "Altium Designer schematic", altium + "|WEIGHT=3\r\n" + AltiumPart("R1", "1k"),
       [](const std::string& name) { return "|RECORD=33|TEXT=" + name + "\r\n"; }, "",
       altium + "|WEIGHT=2\r\n" + AltiumPart("S1", "2k"), altium + "|WEIGHT=3\r\n" + AltiumPart("S1", "2k"),
       [](const std::string& name, const std::string&) {
         return "Altium Designer Schematic Subsheet Binary file.." + name + " we can't process this";
       },
       [](const std::string& name) { return AltiumPart(name, "1k"); }},
      {"Protel", ".sch", "Protel 98 schematic", protel + "Sheet\n" + ProtelPart("R1", "1k"),
       [](const std::string& name) { return " SheetSymbol 1\n  SheetFileName 0 '" + name + "'\n EndSheetSymbol\n"; },
       "EndSheet\n",
       protel + "Sheet\n" + ProtelPart("S1", "2k") + "EndSheet\n", protel + "Sheet\n" + ProtelPart("S1", "2k"),
       [](const std::string&, const std::string& path) {
         return "Protel98 Schematic Subsheet Binary file.." + path + "we can't process this";
       },
       [](const std::string& name) { return ProtelPart(name, "1k"); }},
      eeschema("1", "KiCad EESchema"),
      eeschema("2", "KiCad EESchema version 2"),
  };
}

class SubSheetRunTest : public OddSubSheetTest {
 protected:
  void SetUp() override {
    OddSubSheetTest::SetUp();
    Form1->CheckBox4->SetChecked(true);
  }
  // PROCESS on `top`, saved as top + the format's extension, outputs and
  // side files in a scratch folder emptied first.
  void Process(const SheetFormat& format, const std::string& top) {
    for (const char* output : kWritten) std::filesystem::remove(ScratchFile(output));
    WriteFile(ScratchFile("top" + std::string(format.extension)), top);
    Form1->Memo1->Lines.Clear();
    ProcessFile(ScratchFile("top" + std::string(format.extension)));
  }
  // Neither an output nor a side file beside the input: a failed run
  // leaves nothing behind.
  void ExpectNothingWritten() {
    EXPECT_EQ(LogLines().back(), kNoOutputs);
    for (const char* output : kWritten) EXPECT_FALSE(std::filesystem::exists(ScratchFile(output))) << output;
  }
  // The count before placing failed the run: the budget line follows
  // "Reading SubSheets" at once, and nothing is written.
  void ExpectRefusedBeforeASubSheetIsPlaced() {
    const std::vector<std::string> log = LogLines();
    const auto reading = std::find(log.begin(), log.end(), "Reading SubSheets");
    ASSERT_NE(reading, log.end());
    ASSERT_LT(std::next(reading), log.end());
    EXPECT_EQ(*std::next(reading), "the sheets place more than 2000000 sheets and parts: the run stops");
    ExpectNothingWritten();
  }
  // What a run writes: the outputs, the component dump and the second trace.
  static constexpr const char* kWritten[] = {"out.PRG", "out.PIK", "out.BOM", "out.CSV", "top.TST", "top.TDT"};
  // The run failed for the sub-sheet at `path` and `why`: those two lines
  // end the log before its last.
  void ExpectFailedFor(const std::string& path, const std::string& why) {
    const std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "the sub-sheet " + path + " " + why);
    EXPECT_EQ(log[log.size() - 2], kUntick);
    ExpectNothingWritten();
  }
};

// Each sub-sheet that is not read whole fails the run: nothing is written,
// and the log names the sheet, why, and how to read the top sheet alone.
TEST_F(SubSheetRunTest, SubSheetNotReadWholeFailsTheRun) {
  enum Why { kNotASheet, kBinary, kCut };
  const struct {
    const char* name;
    std::string bytes;  // of sub.<extension>
    Why why;
  } cases[] = {
      {"a line of text", "a line of text\n", kNotASheet},
      {"one blank line", "\n", kNotASheet},
      {"empty", "", kNotASheet},
      {"binary", std::string(kBinarySheet, sizeof kBinarySheet - 1), kBinary},
      {"cut", "", kCut},  // the format's own cut sheet
  };
  for (const SheetFormat& format : SheetFormats()) {
    SCOPED_TRACE(format.format);
    const std::string sub = "sub" + std::string(format.extension);
    const std::string path = ScratchFile(sub);
    const std::string not_a_sheet = "is not a sheet of the top sheet's format (" + std::string(format.format) + ")";
    // The sub-sheet whole: its part joins the top sheet's.
    WriteFile(path, format.sub_sheet);
    Process(format, format.Top(sub));
    EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
    EXPECT_EQ(ComponentList.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(ScratchFile("out.BOM")));
    EXPECT_TRUE(std::filesystem::exists(ScratchFile("top.TST")));

    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      WriteFile(path, c.why == kCut ? format.cut_sub_sheet : c.bytes);
      Process(format, format.Top(sub));
      switch (c.why) {
        case kNotASheet: ExpectFailedFor(path, not_a_sheet); break;
        case kBinary:
          if (format.binary_line) {
            const std::vector<std::string> log = LogLines();
            const auto named = std::find(log.begin(), log.end(), format.binary_line(sub, path));
            ASSERT_NE(named, log.end());
            EXPECT_EQ(*std::next(named), path);
            ExpectFailedFor(path, "is binary");
          } else {
            ExpectFailedFor(path, not_a_sheet);
          }
          break;
        case kCut:
          EXPECT_TRUE(LoggedStartingWith("the file ends early at line "));
          ExpectFailedFor(path, "is cut");
          break;
      }
    }
    // Missing, and files that are none: a pipe, a folder, an endless device.
    std::filesystem::remove(path);
    MakeOddSheets(format.extension);
    std::vector<std::string> names = OddNames(format.extension);
    names.push_back(sub);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      Process(format, format.Top(name));
      EXPECT_TRUE(LoggedStartingWith("cannot open file " + ScratchFile(name) + " ("));
      ExpectFailedFor(ScratchFile(name), "cannot be opened");
    }
    EmptyScratch();
  }
}

std::multiset<std::string> Designators() {
  std::multiset<std::string> designators;
  for (const T_Component& c : ComponentList) designators.insert(c.Designator);
  return designators;
}

// A sub-sheet placed twice gives its part twice, each placing a part of
// its own, and the log names it once per placing.
TEST_F(SubSheetRunTest, SubSheetPlacedTwiceGivesItsPartsTwice) {
  for (const SheetFormat& format : SheetFormats()) {
    SCOPED_TRACE(format.format);
    const std::string sub = "sub" + std::string(format.extension);
    WriteFile(ScratchFile(sub), format.sub_sheet);
    Process(format, format.head + format.sub_sheet_line(sub) + format.sub_sheet_line(sub) + format.tail);
    EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
    EXPECT_EQ(Designators(), (std::multiset<std::string>{"R1", "S1", "S1"}));
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), ScratchFile(sub)), 2);
  }
}

// The formats whose sheets were drawn on Windows: a sub-sheet's name may
// differ in letter case from its file.
std::vector<SheetFormat> CaseFoldedFormats() {
  std::vector<SheetFormat> formats = SheetFormats();
  std::erase_if(formats, [](const SheetFormat& format) { return format.reader == std::string("EESchema"); });
  return formats;
}

// Where files differ only in letter case, a name takes its own file; a
// name that matches none exactly takes one of them.
TEST_F(SubSheetRunTest, ANameTakesItsOwnFileBeforeOneInAnotherLetterCase) {
  for (const SheetFormat& format : CaseFoldedFormats()) {
    SCOPED_TRACE(format.format);
    const std::string extension = format.extension;
    const std::pair<const char*, const char*> files[] = {{"sub", "S1"}, {"Sub", "S2"}, {"SUB", "S3"}};
    for (const auto& [stem, part] : files) {
      std::string sheet = format.sub_sheet;
      WriteFile(ScratchFile(stem + extension), sheet.replace(sheet.find("S1"), 2, part));
    }
    for (const auto& [stem, part] : files) {
      SCOPED_TRACE(stem);
      Process(format, format.Top(stem + extension));
      EXPECT_TRUE(LoggedStartingWith("File reading and Output file generation took"));
      EXPECT_EQ(Designators(), (std::multiset<std::string>{"R1", part}));
    }
    Process(format, format.Top("sUb" + extension));
    EXPECT_TRUE(LoggedStartingWith("File reading and Output file generation took"));
    const std::multiset<std::string> designators = Designators();
    ASSERT_EQ(designators.size(), 2u);
    const std::string taken = *designators.rbegin();
    EXPECT_TRUE(taken == "S1" || taken == "S2" || taken == "S3") << taken;
  }
}

// A sheet file added between two runs is found by the second, under a
// name in another letter case: each run lists the folder afresh.
TEST_F(SubSheetRunTest, ASheetFileAddedBetweenRunsIsFound) {
  for (const SheetFormat& format : CaseFoldedFormats()) {
    SCOPED_TRACE(format.format);
    const std::string extension = format.extension;
    std::filesystem::remove(ScratchFile("added" + extension));
    Process(format, format.Top("ADDED" + extension));
    EXPECT_EQ(LogLines().back(), kNoOutputs);
    WriteFile(ScratchFile("added" + extension), format.sub_sheet);
    Process(format, format.Top("ADDED" + extension));
    EXPECT_TRUE(LoggedStartingWith("File reading and Output file generation took"));
    EXPECT_EQ(Designators(), (std::multiset<std::string>{"R1", "S1"}));
  }
}

// Designs that the loop would stop only after placing for seconds and a
// gigabyte: in every format the run counts the hierarchy first, each
// placing on its own path with the parts its file holds, and fails before it
// places a sub-sheet, writing nothing.
TEST_F(SubSheetRunTest, WhatTheLoopWouldStopFailsBeforeASubSheetIsPlaced) {
  const struct {
    const char* name;
    int depth;  // files s0, s1, ..., each naming the next twice
    int parts;  // in each of them
    bool cycle;  // the top names a, then s0; a holds 100 parts and names b,
                 // b names a, and the last s names b twice
  } cases[] = {
      {"40 levels: 2^40 sheets", 40, 1, false},
      // Some 65,000 sheets, and 6.5 million parts in them.
      {"16 levels of 100 parts", 16, 100, false},
      // a is cut below b on a's own path only: 65,536 placings of b place a
      // and its parts again.
      {"a cycle cut on one path, not on another", 16, 0, true},
  };
  for (const SheetFormat& format : SheetFormats()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(format.format) + ": " + c.name);
      const std::string extension = format.extension;
      auto write = [&](const std::string& name, const std::string& parts, const std::string& sheets) {
        WriteFile(ScratchFile(name + extension), format.head + parts + sheets + format.tail);
      };
      auto parts = [&](int count) {
        std::string blocks;
        for (int part = 0; part < count; ++part) blocks += format.part("R" + std::to_string(part + 2));
        return blocks;
      };
      const std::string last_names = c.cycle ? "b" + extension : "";
      for (int level = 0; level < c.depth; ++level) {
        const std::string next = level + 1 < c.depth ? "s" + std::to_string(level + 1) + extension : last_names;
        write("s" + std::to_string(level), parts(c.parts),
              next.empty() ? "" : format.sub_sheet_line(next) + format.sub_sheet_line(next));
      }
      write("a", parts(100), format.sub_sheet_line("b" + extension));
      write("b", "", format.sub_sheet_line("a" + extension));
      Process(format, format.head + (c.cycle ? format.sub_sheet_line("a" + extension) : "") +
                          format.sub_sheet_line("s0" + extension) + format.tail);
      ExpectRefusedBeforeASubSheetIsPlaced();
    }
  }
}

// What a placing's time-stamp path and a sheet's name add is counted before
// any sub-sheet is placed: twelve EESchema files that each name the next
// twice, the last naming a leaf under a time stamp of 60,000 bytes (2,048
// paths of 60 KB), and fifteen Protel files naming the next twice by a name
// of 3,000 bytes (32,766 names of 3 KB), are refused at once.
TEST_F(SubSheetRunTest, TimeStampsAndNamesAreCountedBeforeASubSheetIsPlaced) {
  const std::vector<SheetFormat> formats = SheetFormats();
  const struct {
    const SheetFormat& format;
    int depth;
    std::string stamp;
    std::string name_start;
  } cases[] = {
      {formats[2], 12, std::string(60000, 'A'), ""},
      {formats[1], 15, "", [] {
         std::string dots;
         for (int i = 0; i < 1500; ++i) dots += "./";
         return dots;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format.format);
    const int depth = c.depth;
    for (int level = 0; level < depth; ++level) {
      std::string body = c.format.head;
      const std::string next = c.name_start + "s" + std::to_string(level + 1) + c.format.extension;
      if (level + 1 < depth) body += c.format.sub_sheet_line(next) + c.format.sub_sheet_line(next);
      else if (!c.stamp.empty())
        body += "$Sheet\nS 100 100 500 500\nU " + c.stamp + "\nF1 \"leaf" + c.format.extension + "\" 60\n$EndSheet\n";
      WriteFile(ScratchFile("s" + std::to_string(level) + c.format.extension), body + c.format.tail);
    }
    WriteFile(ScratchFile("leaf" + std::string(c.format.extension)), c.format.sub_sheet);
    Process(c.format, c.format.Top("s0" + std::string(c.format.extension)));
    ExpectRefusedBeforeASubSheetIsPlaced();
  }
}

// A top sheet cut inside the line that names its last sub-sheet names a
// file that is not there: the run fails on it rather than say "Success"
// with the parts of the sheets it found. An EESchema or Protel sheet cut
// there is itself cut, and no sub-sheet is read.
TEST_F(SubSheetRunTest, TopSheetCutInsideItsLastSubSheetsName) {
  for (const SheetFormat& format : SheetFormats()) {
    SCOPED_TRACE(format.format);
    const std::string sub = "sub" + std::string(format.extension);
    WriteFile(ScratchFile(sub), format.sub_sheet);
    const std::string top = format.head + format.sub_sheet_line(sub);
    const std::string cut = top.substr(0, top.rfind(sub) + 4);  // "sub." is left of the name
    Process(format, cut);
    if (format.reader != std::string("Altium")) {
      EXPECT_TRUE(LoggedStartingWith("the file ends early at line "));
      EXPECT_FALSE(Logged("Reading SubSheets"));
      ExpectNothingWritten();
    } else {
      ExpectFailedFor(ScratchFile("sub."), "cannot be opened");
    }
  }
}

// A sub-sheet is read only by the reader of the top sheet: a whole sheet
// of another format fails the run, while both EESchema versions read as
// each other's sub-sheets.
TEST_F(SubSheetRunTest, SubSheetOfAnotherFormatFailsTheRun) {
  const std::vector<SheetFormat> formats = SheetFormats();
  for (const SheetFormat& top : formats) {
    for (const SheetFormat& sub : formats) {
      SCOPED_TRACE(std::string(top.format) + " naming a " + sub.format + " sub-sheet");
      const std::string name = "sub" + std::string(sub.extension);
      WriteFile(ScratchFile(name), sub.sub_sheet);
      Process(top, top.Top(name));
      if (top.reader == std::string(sub.reader)) {
        EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
        EXPECT_EQ(ComponentList.size(), 2u);
      } else {
        const std::string why = "is not a sheet of the top sheet's format (" + std::string(top.format) + ")";
        ExpectFailedFor(ScratchFile(name), why);
      }
      std::filesystem::remove(ScratchFile(name));
    }
  }
}

// A Protel sheet's binary marker is looked for in its first line alone,
// whatever its line ends: a text sub-sheet that names the marker on line 2
// is read, in every line-end form.
TEST_F(SubSheetRunTest, ProtelTextSubSheetWithTheBinaryMarkerOnLineTwo) {
  const SheetFormat format = SheetFormats()[1];
  ASSERT_EQ(format.reader, std::string("Protel"));
  const std::string lf = format.sub_sheet;
  const std::string sub = lf.substr(0, lf.find('\n') + 1) + "Schematic Capture Binary File, saved as text\n" +
                          lf.substr(lf.find('\n') + 1);
  for (const char* line_end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(line_end));
    std::string bytes;
    for (char c : sub) bytes += c == '\n' ? std::string(line_end) : std::string(1, c);
    WriteFile(ScratchFile("sub.sch"), bytes);
    Process(format, format.Top("sub.sch"));
    EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
    EXPECT_EQ(ComponentList.size(), 2u);
  }
}

// With "Read Schematic subsheets" unticked the top sheet is read alone,
// whatever its sub-sheets are; a binary one is still logged where named.
TEST_F(SubSheetRunTest, UntickedTheTopSheetIsReadAlone) {
  Form1->CheckBox4->SetChecked(false);
  for (const SheetFormat& format : SheetFormats()) {
    SCOPED_TRACE(format.format);
    const std::string sub = "sub" + std::string(format.extension);
    WriteFile(ScratchFile(sub), std::string(kBinarySheet, sizeof kBinarySheet - 1));
    Process(format, format.Top(sub));
    EXPECT_NE(LogLines().back().find("File reading and Output file generation took"), std::string::npos);
    ASSERT_EQ(ComponentList.size(), 1u);
    EXPECT_EQ(ComponentList.front().Designator, "R1");
  }
}

}  // namespace
