/*
 * Builds the shared Fuji test setup. SetUp points the form at scratch input and program files and
 * fixes the date and time. AddFujiFixtureBoard fills the component, feeder, fiducial and panel
 * globals with the six-part board. Program and FujiGolden return the written and expected bytes,
 * and SameLines compares them, reporting only the first differing line with visible line ends.
 */
#include "machines/fuji/fuji_fixture.h"

#include <filesystem>

#include "model/component_order.h"

// A fixed date and time keep the written headers comparable with the goldens, and both checkboxes
// start off.
void FujiWriterTest::SetUp() {
  OutputTest::SetUp();
  Form1->ComboBox5->SetText(InputPath());
  Form1->Edit2->SetText(ProgramPath());
  Form1->CheckBox18->SetChecked(false);
  Form1->CheckBox21->SetChecked(false);
  BoardInfo.Date = "Fri 11/Dec/2026";
  BoardInfo.Time = "10:20:30";
}

void FujiWriterTest::AddFujiFixtureBoard() {
  SetDesignatorSortOrder("RCJUD");
  AddBoard({
      {"R1", "10 k", "0805", 12.5f, -3.25f, 12.5f, -3.25f, 12.5f, -3.25f, "TOP", 270, 1},
      {"R 2", "10 k", "0805", 5, 12, 5, 12, 5, 12, "TOP", 90, 1},
      {"C3", "NF", "0603", 7.5f, 8, 7.5f, 8, 7.5f, 8, "TOP", 0, 2},
      {"J1", "CONN", "HDR3", 20, 30, 20, 30, 20, 30, "TOP", 0, 3, true},
      {"U4", "LM358", "0805", 40, 10, 40, 10, 40, 10, "TOP", 180, 0},
      {"DIODE_BRIDGE_RECTIFIER_12", "1N4148", "0603", -1.5f, 60.25f, -1.5f, 60.25f, -1.5f, 60.25f, "TOP", 45, 4},
  });
  // The designator numbers the classifier reads, so that the list stands in
  // ComponentSortLess order as the pipeline sorts it.
  const int numbers[] = {1, 2, 3, 1, 4, 12};
  int i = 0;
  // Numbers are assigned in list order, so AddBoard must keep the six parts in the order listed;
  // R1 and J1 both get 1.
  for (T_Component& component : ComponentList) component.DesignatorNumber = numbers[i++];
  for (T_Feeder& feeder : FeederList) feeder.Used = static_cast<int>(feeder.Components.size());
  NumberOfFeeders = static_cast<int>(FeederList.size());
  Fiducial1X = 3.5f;
  Fiducial1Y = 4.25f;
  Fiducial2X = 100;
  Fiducial2Y = 50;
  Fiducial3X = Fiducial3Y = 0;
  PanelSettings.BoardSizeX = 5.5f;
  PanelSettings.BoardSizeY = 123.456f;
  Form1->Edit30->SetText("  5.50");
  // The edits hold the board size as text, with 123.456 shown as 123.46.
  Form1->Edit37->SetText("123.46");
}

std::string FujiWriterTest::Program() {
  // A missing program yields "" rather than a read of a file that is not there.
  return std::filesystem::exists(ProgramPath()) ? ReadFile(ProgramPath()) : std::string();
}

std::string FujiGolden(const std::string& name) {
  const std::string path = TestDataPath("machines/fuji/" + name);
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return ReadFile(path);
}

namespace {

// Line `index` (from 0) with its line end, CR shown as \r.
std::string ShownLine(const std::string& text, size_t start) {
  if (start >= text.size()) return "(end of file)";
  const size_t end = text.find('\n', start);
  // Takes the line together with its '\n'; a last line without one runs to the end.
  std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
  std::string shown;
  for (char c : line) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

testing::AssertionResult SameLines(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // Back to the start of the line the first difference stands in.
  const size_t line_start = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t start = line_start == std::string::npos || at == 0 ? 0 : line_start + 1;
  size_t line_number = 1;
  for (size_t i = 0; i < start; ++i)
    if (expected[i] == '\n') ++line_number;
  return testing::AssertionFailure() << "first differing line " << line_number
                                     << ":\n  written: " << ShownLine(actual, start)
                                     << "\n  golden:  " << ShownLine(expected, start);
}
