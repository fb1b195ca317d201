/*
 * Fixture code shared by the machine-writer tests. SetUp points the form's input, program and
 * setup edits at scratch files and pins the board date and time so the golden output does not
 * change between runs. AddParts fills the global ComponentList and FeederList, links each part to
 * its feeder and recounts both lists. The reference and extreme boards build on it, and SetPanel
 * keeps the panel edits and the PanelSettings sizes in step. The other helpers filter log lines,
 * check scratch files and fill the dispatcher combo boxes.
 */
#include "machine_test_support.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "model/c_format.h"
#include "model/text_file.h"
#include "outputs/dispatcher.h"
#include "outputs/field_routines.h"

void MachineWriterTest::SetUp() {
  BoardTest::SetUp();
  // The input file holds a single Board record; the job-text cases replace it with one whose name
  // has a blank.
  WriteFile(InputPath(), "|RECORD=Board|FILENAME=board.PCB\n");
  Form1->ComboBox5->SetText(InputPath());
  Form1->Edit2->SetText(ProgramPath());
  Form1->Edit3->SetText(SetupPath());
  BoardInfo.Date = "Tue 31/May/2011";
  BoardInfo.Time = "02:01:23";
}

void MachineWriterTest::AddParts(const std::vector<TestPart>& parts) {
  for (const auto& part : parts) {
    // Each feeder stores &c and each c.Feeder points into FeederList, so both lists must keep
    // element addresses while later parts are added.
    T_Component& c = ComponentList.emplace_back();
    c.Designator = part.designator;
    c.Comment = part.comment;
    c.Pattern = part.pattern;
    // For R1, 10k and 0805 this gives "R1_10k_0805" and "10k[0805]"; for "10K 1%" the footprint
    // text becomes "10K1%[0603]".
    c.ExtendedDesignator = RemoveBlanks(part.designator + "_" + part.comment + "_" + part.pattern);
    c.ValueFootprint = RemoveBlanks(part.comment + "[" + part.pattern + "]");
    c.MidX = part.x;
    c.MidY = part.y;
    c.Rotation = part.rotation;
    c.is_throughhole = part.through_hole;
    c.Layer = "TOP";
    // Feeder 0 means the part has no feeder; it is still added and counted.
    if (part.feeder == 0) continue;
    T_Feeder* feeder = nullptr;
    // A feeder is created only when no feeder with that ID exists, so each ID appears once and
    // parts on the same ID share it.
    for (auto& f : FeederList)
      if (f.FeederID == part.feeder) feeder = &f;
    if (!feeder) {
      feeder = &FeederList.emplace_back();
      feeder->FeederID = part.feeder;
    }
    feeder->Components.push_back(&c);
    c.Feeder = feeder;
  }
  // The counts are taken from the whole lists, so repeated calls add to the board.
  NumberOfComponents = static_cast<int>(ComponentList.size());
  NumberOfFeeders = static_cast<int>(FeederList.size());
}

void MachineWriterTest::AddReferenceBoard() {
  // J1 is through-hole with its own feeder and U1's comment is NF, so writers keep three of the
  // five parts.
  AddParts({
      {"R1", "10k", "0805", 12.5f, -3.25f, 90, 1},
      {"R2", "10k", "0805", -1.5f, 0, 359.9f, 1},
      {"C1", "100nF", "0603", 0.7f, 25.4f, 270, 2},
      {"J1", "CONN", "HDR3", 10, 10, 0, 3, true},
      {"U1", "NF", "SO8", 20, 20, 0, 4},
  });
  Fiducial1X = 3.5f;
  Fiducial1Y = 4.25f;
  Fiducial2X = 100;
  Fiducial2Y = 50;
  Fiducial3X = Fiducial3Y = 0;
  SetPanel("2", "3", "50", "40", "2", "5", "1.5", "2.5");
}

void MachineWriterTest::AddExtremeBoard() {
  const std::string long_text(300, 'W');
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AddParts({
      {long_text, long_text + " " + long_text, long_text, nan, 1e12f, nan, 1},
      {"R2", "10k", "0805", -1e12f, std::numeric_limits<float>::infinity(), 1e12f, 2},
  });
  // A feeder with no components, which gives the "feeds no component" warning.
  FeederList.emplace_back().FeederID = std::numeric_limits<int>::max();
  Fiducial1X = nan;
  Fiducial2Y = -1e12f;
  PanelSettings.BoardSizeX = 1e12f;
  // Panel fields parsed by CAtof include "nan" and "1e12" sizes, so PanelSettings gets those
  // values.
  SetPanel("1000", "1000", "1e12", "nan", "1e30", "-1e30", "nan", "1e12");
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
}

void MachineWriterTest::SetPanel(const std::string& boards_x, const std::string& boards_y, const std::string& size_x,
                                 const std::string& size_y, const std::string& gap, const std::string& first_board,
                                 const std::string& pcb_origin_x, const std::string& pcb_origin_y) {
  TForm1& form = *Form1;
  form.Edit18->SetText(boards_x);
  form.Edit20->SetText(boards_y);
  form.Edit30->SetText(size_x);
  form.Edit37->SetText(size_y);
  form.Edit17->SetText(gap);
  form.Edit19->SetText(gap);
  form.Edit15->SetText(first_board);
  form.Edit16->SetText(first_board);
  form.Edit25->SetText(pcb_origin_x);
  form.Edit26->SetText(pcb_origin_y);
  // The sizes are parsed with CAtof, so PanelSettings matches whatever text the size edits hold.
  PanelSettings.BoardSizeX = static_cast<float>(CAtof(size_x));
  PanelSettings.BoardSizeY = static_cast<float>(CAtof(size_y));
}

std::vector<std::string> MachineWriterTest::UnexpectedLogLines(const std::string& file) {
  std::set<std::string> file_lines;
  LineReader reader(file);
  // Leading tabs are stripped. std::min keeps a line of only tabs, where find_first_not_of returns
  // npos, from passing an out-of-range start to substr.
  for (std::string line; reader.Next(line);) file_lines.insert(line.substr(std::min(line.find_first_not_of('\t'), line.size())));
  std::vector<std::string> unexpected;
  for (const auto& line : LogLines()) {
    // A line counts as expected if it has a known prefix or equals a line of the file.
    const bool expected = line.rfind("generating ", 0) == 0 || line.rfind("warning: ", 0) == 0 ||
                          line.rfind("panel of ", 0) == 0 || file_lines.count(line) > 0;
    if (!expected) unexpected.push_back(line);
  }
  return unexpected;
}

bool MachineWriterTest::Exists(const std::string& name) { return std::filesystem::exists(ScratchFile(name)); }

void MachineWriterTest::PrepareDispatcherRuns() {
  // Creates the lists directory so the pick, BOM and CSV paths are in an existing directory.
  std::filesystem::create_directory(Scratch() / "lists");
  Form1->Edit4->SetText(ScratchFile("lists/list.PIK"));
  Form1->Edit5->SetText(ScratchFile("lists/list.BOM"));
  Form1->Edit6->SetText(ScratchFile("lists/list.CSV"));
  // Maker names are added in MakerNames order, so a maker's item index is its position there.
  for (const char* maker : MakerNames()) Form1->ComboBox3->Items.Add(maker);
}

// The model index counts only this maker's rows, in MachineTable order.
void MachineWriterTest::ChooseMachineRow(int maker, int model) {
  Form1->ComboBox3->SetItemIndex(maker);
  Form1->ComboBox4->Items.Clear();
  for (const auto& row : MachineTable())
    if (row.maker == maker) Form1->ComboBox4->Items.Add(row.model_item);
  Form1->ComboBox4->SetItemIndex(model);
}

std::string MachineGolden(const std::string& relative) {
  const std::string path = TestDataPath("machines/" + relative);
  // A missing golden is reported with its path, but the file is still read.
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return ReadFile(path);
}
