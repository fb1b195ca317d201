// Every catalogue row through the dispatcher, on boards no CAD tool should
// give but some do: texts that carry line breaks, quotes and the formats'
// own separators (an Eagle value holding "&#10;" reaches the writers as a
// line feed), and positions, fiducials, panel values and costs that are not
// finite. Each row, with the PIK list and the two bills of materials that
// PROCESS writes beside its program, must keep every record of its text
// files whole (as many records as the same board with plain texts), write
// no "nan" or "inf" as a number, keep its binary files' lengths, say in the
// log what it changed and echo no control character in the log. The same
// board as an Eagle XML file through PROCESS, reader, classifier, feeders,
// bills and every row, echoes none either.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <map>
#include <regex>
#include <set>

#include "machines/machine_test_support.h"
#include "model/c_format.h"
#include "outputs/dispatcher.h"
#include "outputs/outputs.h"

namespace {

// Rows that keep a broken text whole by quoting or escaping it (SQL
// literals, XML character references): their records stay whole without a
// warning.
const std::set<std::pair<int, int>> kRowsThatEscapeTexts = {
    {15, 0},   // Access SQL
    {15, 10},  // Juki FX-3 XML
    {12, 4},   // Samsung SM421 XML
};

// SQL scripts, where a line break inside a string literal belongs to the
// literal: their records are the line ends outside the literals.
const std::set<std::string> kSqlScripts = {"board.SQL"};
const std::pair<int, int> kAccessSql = {15, 0};

const char kControlWarning[] = "a line break or control character in its texts";
const char kNotFiniteWarning[] = "a coordinate or angle that is not a number is written as 0";
const char kHeldWarning[] = "a coordinate that is not a number or too large for the file";
const char kCostWarning[] = "a cost that is not a number is written as 0";

// Each hostile text has the length of its plain twin, so a format that
// stores a text's length keeps its size, and texts that are equal on one
// board are equal on the other.
std::string Plain(const std::string& hostile) {
  std::string text = hostile;
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '.') c = 'x';
  return text;
}

struct Files {
  std::map<std::string, std::string> bytes;  // by name in the scratch folder
};

// A line end: CR LF, LF or a CR alone (which a machine may also read as
// one). Outside double-quoted literals only, for SQL scripts.
size_t RecordCount(const std::string& text, bool sql) {
  size_t count = 0;
  bool in_literal = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (sql && c == '"') in_literal = !in_literal;
    if (in_literal) continue;
    if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++count;
  }
  return count;
}

bool IsText(const std::string& bytes) { return bytes.find('\0') == std::string::npos; }

// A control character other than the tab that the text formats' own lines
// carry into the log: what the hostile texts would bring (CR, LF, ESC,
// 0x01, DEL).
bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 0x20 && c != '\t') || code == 0x7F;
  });
}

// "nan", "inf" or "infinity" as a word, in any case.
bool HasNotFiniteWord(const std::string& text) {
  static const std::regex word("(^|[^A-Za-z0-9_])(nan|inf|infinity)([^A-Za-z0-9_]|$)", std::regex::icase);
  return std::regex_search(text, word);
}

// The reference board's shape with texts that would break a record in
// every text format: CR LF, LF, a CR alone, quotes, ";", "\", "--", "<&>",
// "," and "*", and the control characters no format takes as they are:
// ESC, 0x01 and DEL.
const std::vector<TestPart> kHostileParts = {
    {"R1\r\n;X\x7f", "10k \"q\";\r\nX\x1b", "0805\r\n--\x01", 12.5f, -3.25f, 90, 1},
    {"R2\n\"<&>", "10k \"q\";\r\nX\x1b", "0805\r\n--\x01", -1.5f, 0.5f, 359.9f, 1},
    {"C1\r\\',*\x01", "100nF\n<&>--\x7f", "0603\r\"a\\\x1b", 0.7f, 25.4f, 270, 2},
    {"J1", "CONN", "HDR3", 10, 10, 0, 3, true},
    {"U1", "NF", "SO8", 20, 20, 0, 4},
};

// An attribute value as an Eagle board holds it: markup and control
// characters as character references.
std::string XmlAttribute(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '&') escaped += "&amp;";
    else if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else if (c == '"') escaped += "&quot;";
    else if (code < 0x20 || code == 0x7F) escaped += "&#" + std::to_string(code) + ";";
    else escaped += c;
  }
  return escaped;
}

// The parts as an Eagle XML board: one library with each pattern as a
// package of two pads (a through-hole part's are pads, the others' smd).
std::string EagleBoardOf(const std::vector<TestPart>& parts) {
  std::string packages, elements;
  std::set<std::string> patterns;
  for (const TestPart& part : parts) {
    const std::string pattern = XmlAttribute(part.pattern);
    if (patterns.insert(pattern).second) {
      const char* pad = part.through_hole ? "<pad name=\"%d\" x=\"%d\" y=\"0\" drill=\"0.8\"/>\n"
                                          : "<smd name=\"%d\" x=\"%d\" y=\"0\" dx=\"1\" dy=\"1\" layer=\"1\"/>\n";
      packages += "<package name=\"" + pattern + "\">\n" + Format(pad, 1, -1) + Format(pad, 2, 1) + "</package>\n";
    }
    elements += "<element name=\"" + XmlAttribute(part.designator) + "\" library=\"lib\" package=\"" + pattern +
                "\" value=\"" + XmlAttribute(part.comment) + "\" x=\"" + Format("%g", part.x) + "\" y=\"" +
                Format("%g", part.y) + "\"" + (part.rotation != 0 ? Format(" rot=\"R%g\"", part.rotation) : "") +
                "/>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n"
         "<eagle version=\"9.6.0\">\n<drawing>\n<layers>\n<layer number=\"1\" name=\"Top\" color=\"4\"/>\n"
         "</layers>\n<board>\n<plain>\n<wire x1=\"-10\" y1=\"-10\" x2=\"60\" y2=\"-10\" width=\"0\" layer=\"20\"/>\n"
         "</plain>\n<libraries>\n<library name=\"lib\">\n<packages>\n" +
         packages + "</packages>\n</library>\n</libraries>\n<elements>\n" + elements +
         "</elements>\n<signals>\n</signals>\n</board>\n</drawing>\n</eagle>\n";
}

class CatalogueRowsTest : public MachineWriterTest {
 protected:
  void SetUp() override {
    MachineWriterTest::SetUp();
    // The lists every run writes beside the program go aside, so no
    // program's name meets theirs; the bills show their cost columns.
    PrepareDispatcherRuns();
    Form1->CheckBox1->SetChecked(true);
    Form1->MaskEdit1->SetText("2");
  }

  // The hostile parts, or their plain twins.
  void AddBoard(bool hostile) {
    std::vector<TestPart> board;
    for (TestPart part : kHostileParts) {
      if (!hostile) {
        part.designator = Plain(part.designator);
        part.comment = Plain(part.comment);
        part.pattern = Plain(part.pattern);
      }
      board.push_back(part);
    }
    AddParts(board);
    Fiducial1X = 3.5f;
    Fiducial1Y = 4.25f;
    Fiducial2X = 100;
    Fiducial2Y = 50;
    Fiducial3X = 7;
    Fiducial3Y = 8;
    SetPanel("2", "3", "50", "40", "2", "5", "1.5", "2.5");
    PanelSettings.BoardBottomLeftX = 0.5f;
    PanelSettings.BoardBottomLeftY = 0.25f;
  }

  // The plain board with every number that is not finite: positions,
  // turns, fiducials, the board size as the reader left it, panel fields
  // whose steps leave the range of a float, a cost and a line total (two
  // boards of a part that costs 3e38).
  void AddNotFiniteBoard() {
    AddBoard(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto& parts = ComponentList;
    auto it = parts.begin();
    it->MidX = nan;
    it->MidY = inf;
    ++it;
    it->MidX = -inf;
    it->Rotation = nan;
    ++it;
    it->Rotation = inf;
    it->MidY = nan;
    Fiducial1X = nan;
    Fiducial1Y = inf;
    Fiducial2X = -inf;
    Fiducial2Y = nan;
    Fiducial3X = inf;
    Fiducial3Y = nan;
    SetPanel("2", "3", "3e38", "-3e38", "3e38", "3e38", "nan", "inf");
    PanelSettings.BoardSizeX = nan;
    PanelSettings.BoardSizeY = inf;
    PanelSettings.BoardBottomLeftX = nan;
    PanelSettings.BoardBottomLeftY = -inf;
    Form1->Edit29->SetText("3e38");
    Form1->Edit32->SetText("-3e38");
    Form1->Edit22->SetText("3e38");
    auto feeder = FeederList.begin();
    feeder->Cost = inf;
    (++feeder)->Cost = 3e38f;
  }

  void Choose(const MachineTableRow& row) { ChooseMachineRow(row.maker, row.model); }

  // Empties the scratch folder but for the inputs and the lists' folder,
  // and that folder.
  void ClearOutputs() {
    for (const auto& entry : std::filesystem::directory_iterator(Scratch())) {
      const std::string name = entry.path().filename().string();
      if (name != "board.PCB" && name != "board.brd" && name != "lists") std::filesystem::remove_all(entry.path());
    }
    for (const auto& entry : std::filesystem::directory_iterator(Scratch() / "lists"))
      std::filesystem::remove_all(entry.path());
  }

  // Every row on the board now in the lists, as PROCESS ends: the bills of
  // materials, then the dispatcher. The files each wrote (the lists as
  // "lists/<name>"), and its log.
  struct RowRun {
    Files files;
    std::vector<std::string> log;
  };
  std::map<std::pair<int, int>, RowRun> RunEveryRow() {
    const T_PanelSettings panel = PanelSettings;
    std::map<std::pair<int, int>, RowRun> runs;
    for (const auto& row : MachineTable()) {
      ClearOutputs();
      Form1->Memo1->Lines.Clear();
      PanelSettings = panel;
      Choose(row);
      WriteBOMFiles(Form1->StringGrid1);
      WriteMachineProgram(Form1->StringGrid1);
      RowRun& run = runs[{row.maker, row.model}];
      for (const auto& entry : std::filesystem::directory_iterator(Scratch())) {
        const std::string name = entry.path().filename().string();
        if (name != "board.PCB" && name != "lists") run.files.bytes[name] = ReadFile(entry.path().string());
      }
      for (const auto& entry : std::filesystem::directory_iterator(Scratch() / "lists"))
        run.files.bytes["lists/" + entry.path().filename().string()] = ReadFile(entry.path().string());
      run.log = LogLines();
    }
    return runs;
  }

  // The lists the run writes beside the program are among the files
  // compared: the bills always, the PIK list after every row with a writer.
  static void ExpectListsAmong(const MachineTableRow& row, const RowRun& run) {
    for (const std::string name : {"lists/list.BOM", "lists/list.CSV", "lists/list.PIK"}) {
      if (name == "lists/list.PIK" && row.output == RowOutput::Nothing) continue;
      EXPECT_TRUE(run.files.bytes.count(name)) << name;
    }
  }

  static bool LogHas(const std::vector<std::string>& log, const char* text) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.rfind("warning: ", 0) == 0 && line.find(text) != std::string::npos;
    });
  }

  // The checks both odd boards share: the same files as on the plain
  // board, binary ones of the same length, text ones with as many records.
  // True when a text file (or, where `binary_counts`, any file) differs
  // from the plain board's.
  static bool SameShape(const std::pair<int, int>& key, const RowRun& plain, const RowRun& odd,
                        bool binary_counts) {
    bool differs = false;
    EXPECT_EQ(plain.files.bytes.size(), odd.files.bytes.size());
    for (const auto& [name, bytes] : plain.files.bytes) {
      SCOPED_TRACE(name);
      const auto found = odd.files.bytes.find(name);
      if (found == odd.files.bytes.end()) {
        ADD_FAILURE() << "not written";
        continue;
      }
      const std::string& other = found->second;
      if (!IsText(bytes)) {
        EXPECT_EQ(other.size(), bytes.size());
        differs = differs || (binary_counts && other != bytes);
        continue;
      }
      const bool sql = kSqlScripts.count(name) > 0 || (key == kAccessSql && name == "program.POS");
      EXPECT_EQ(RecordCount(other, sql), RecordCount(bytes, sql));
      differs = differs || other != bytes;
    }
    return differs;
  }
};

// Once with the texts as they stand and once with the extended designator
// and the value-and-footprint name, which carry the same breaks.
TEST_F(CatalogueRowsTest, HostileTextsKeepEveryRecordWhole) {
  for (const bool name_options : {false, true}) {
    SCOPED_TRACE(name_options ? "CheckBox18 and CheckBox21 ticked" : "plain names");
    Form1->CheckBox18->SetChecked(name_options);
    Form1->CheckBox21->SetChecked(name_options);
    ComponentList.clear();
    FeederList.clear();
    AddBoard(false);
    const auto plain = RunEveryRow();
    ComponentList.clear();
    FeederList.clear();
    AddBoard(true);
    const auto hostile = RunEveryRow();
    for (const auto& row : MachineTable()) {
      const std::pair<int, int> key = {row.maker, row.model};
      SCOPED_TRACE(row.model_item);
      ExpectListsAmong(row, plain.at(key));
      const bool differs = SameShape(key, plain.at(key), hostile.at(key), false);
      if (differs && !kRowsThatEscapeTexts.count(key)) {
        EXPECT_TRUE(LogHas(hostile.at(key).log, kControlWarning)) << testing::PrintToString(hostile.at(key).log);
      }
      // The log shows the texts it echoes (a binary record's designator, a
      // duplicate designator) with the same "_" as the files.
      for (const std::string& line : hostile.at(key).log)
        EXPECT_FALSE(HasControlCharacter(line)) << testing::PrintToString(line);
    }
  }
}

// PROCESS from the button on the board as an Eagle XML file, classified:
// the reader's component lines, the classifier's value lines, the feeder
// and pipeline reports, the bills and every row's own lines show the texts
// with "_"; only the formats' own tabs stay.
TEST_F(CatalogueRowsTest, ProcessOnAnEagleBoardEchoesNoControlCharacter) {
  const std::string board = ScratchFile("board.brd");
  WriteFile(board, EagleBoardOf(kHostileParts));
  Form1->CheckBox6->SetChecked(true);
  for (const auto& row : MachineTable()) {
    SCOPED_TRACE(row.model_item);
    ClearOutputs();
    Form1->Memo1->Lines.Clear();
    Choose(row);
    Form1->CheckBox5->SetChecked(false);
    Form1->ComboBox5->SetText(board);
    Form1->Edit2->SetText(ProgramPath());
    Form1->Edit3->SetText(SetupPath());
    Form1->BitBtn1->Click();
    const std::vector<std::string> log = LogLines();
    EXPECT_THAT(log, testing::Contains(testing::StartsWith("Component:  R1__;X_  0805__--_  10k \"q\";__X_")));
    EXPECT_THAT(log, testing::Contains(testing::StartsWith("File reading and Output file generation took: ")));
    for (const std::string& line : log) EXPECT_FALSE(HasControlCharacter(line)) << testing::PrintToString(line);
  }
}

TEST_F(CatalogueRowsTest, NumbersThatAreNotFiniteAreWrittenAsNumbers) {
  AddBoard(false);
  const auto plain = RunEveryRow();
  ComponentList.clear();
  FeederList.clear();
  AddNotFiniteBoard();
  const auto odd = RunEveryRow();
  for (const auto& row : MachineTable()) {
    const std::pair<int, int> key = {row.maker, row.model};
    SCOPED_TRACE(row.model_item);
    ExpectListsAmong(row, plain.at(key));
    const bool differs = SameShape(key, plain.at(key), odd.at(key), true);
    for (const auto& [name, bytes] : odd.at(key).files.bytes) {
      if (IsText(bytes)) {
        EXPECT_FALSE(HasNotFiniteWord(bytes)) << name;
      }
    }
    if (differs) {
      const auto& log = odd.at(key).log;
      EXPECT_TRUE(LogHas(log, kNotFiniteWarning) || LogHas(log, kHeldWarning) || LogHas(log, kCostWarning))
          << testing::PrintToString(log);
    }
  }
}

}  // namespace
