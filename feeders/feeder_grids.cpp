/*
 * Fills the feeder and component grids from FeederList and ComponentList, one row per entry under
 * a title row. The feeder grid's optional column groups follow the form's machine choices and
 * check boxes. Its titles and each row's cells are pushed in the same order, and the read-back
 * code finds columns by those titles. Showing feeders also rebuilds each feeder's DesignatorList.
 * Both functions end by putting a count in the status and the log.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "feeders/feeders.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/filler_banks.h"
#include "outputs/output_common.h"

namespace {

// A float as the grids show it: widened to double, up to 15 significant digits.
std::string GridFloatText(float value) { return Format("%.15g", static_cast<double>(value)); }

void SetGridColumns(TStringGrid* grid, int col0_width, int columns) {
  grid->ColWidths = {col0_width};
  grid->SetColCount(columns);
}

}  // namespace

bool FeederGridShowsYamahaParameters() {
  static constexpr std::array<std::string_view, 3> kYamahaModels = {
      "Yamaha YM6021 *.BRD", "Yamaha YM60 series *.BRD", "Yamaha YM84 series *.BRD"};
  // Only exact text matches count, and with CheckBox15 checked the group stays hidden whatever the
  // machine.
  if (Form1->CheckBox15->Checked() || Form1->ComboBox3->Text() != "Yamaha/Philips") return false;
  const std::string& model = Form1->ComboBox4->Text();
  return std::find(kYamahaModels.begin(), kYamahaModels.end(), model) != kYamahaModels.end();
}

bool FeederGridShowsBankTexts() {
  return Form1->ComboBox3->Text() == "Zevatech/Juki" && Form1->ComboBox4->Text() == "Zevatech 470 *.PRO";
}

void ShowFeederList(TStringGrid* grid) {
  if (!grid) return;
  const bool type_and_head = Form1->CheckBox27->Checked();
  const bool yamaha = FeederGridShowsYamahaParameters();
  const bool costs = Form1->CheckBox1->Checked();
  const bool bank_texts = FeederGridShowsBankTexts();

  std::vector<std::string> titles = {"Feeder", "No.Used", "Comment", "Pattern", "Rotation"};
  // Each Type title sits right before Head or Height, which is how the read-back tells the two
  // apart. With both groups on, columns 5 to 10 read Type, Head, Type, Height, BigPad, Clicks.
  if (type_and_head) titles.insert(titles.end(), {"Type", "Head"});
  if (yamaha) titles.insert(titles.end(), {"Type", "Height", "BigPad", "Clicks", "Lower", "Check"});
  if (costs) titles.push_back("Cost");
  titles.push_back("Designator List");

  const int rows = static_cast<int>(FeederList.size());
  {
    TGridUpdate update(grid);
    // Bank texts get a wider first column than plain numbers.
    SetGridColumns(grid, bank_texts ? 40 : 30, static_cast<int>(titles.size()));
    // One row count for the whole list: a grid of 100,000 rows is filled in
    // one pass, not grown row by row.
    grid->SetRowCount(std::max(rows + 1, 2));
    grid->SetRowCells(0, titles);
    // An empty list still leaves one blank body row: 0 feeders give 2 rows, while 3 feeders give
    // 4.
    if (rows == 0) grid->SetRowCells(1, {});

    std::vector<std::string> cells;
    int row = 0;
    for (auto& feeder : FeederList) {
      ++row;
      // Comment, pattern and BigPad come from the first component, so a feeder with none shows
      // them blank and "no".
      const T_Component* first = feeder.Components.empty() ? nullptr : feeder.Components.front();
      cells.clear();
      // The bank table covers slots 1 to 68; other numbers show as themselves.
      cells.push_back(bank_texts ? FeederSlotText(feeder.FeederID) : Format("%i", feeder.FeederID));
      // The count is the size of the component list, not the Used field.
      cells.push_back(Format("%zu", feeder.Components.size()));
      cells.push_back(first ? first->Comment : std::string());
      cells.push_back(first ? first->Pattern : std::string());
      // Widened to double, 90.0f shows as 90 but 0.1f shows as 0.100000001490116.
      cells.push_back(GridFloatText(feeder.Rotation));
      if (type_and_head) {
        cells.push_back(Format("%i", feeder.TYPE));
        cells.push_back(Format("%i", feeder.Head));
      }
      if (yamaha) {
        cells.push_back(Format("%i", feeder.TYPE));
        cells.push_back(Format("%i", feeder.Height));
        cells.push_back(first && first->BigPad ? "yes" : "no");
        cells.push_back(Format("%i", feeder.PCNT));
        cells.push_back(Format("%i", feeder.LCNT));
        cells.push_back(Format("%i", feeder.SLV));
      }
      if (costs) cells.push_back(GridFloatText(feeder.Cost));
      // Rebuilds the feeder's DesignatorList as a side effect, with one leading blank per
      // designator, such as " R1 R2".
      cells.push_back(JoinFeederDesignators(feeder));
      grid->SetRowCells(row, cells);
  }
  // The feeder grids are where the user changes numbers, rotations, types
  // and costs before "Save Feeders" reads them back.
  grid->Editing = true;
  grid->EditorMode = true;
  }

  const std::string generated = Format("Feeders generated: %i", rows);
  SetStatus(generated);
  LogLine(generated);
  // NumberOfComponents is the global that GenerateFeeders last set; it is not counted here.
  LogLine(Format("Number of Components: %i", NumberOfComponents));
}

void ShowComponentList(TStringGrid* grid) {
  if (!grid) return;
  const bool costs = Form1->CheckBox1->Checked();
  std::vector<std::string> titles = {"Comp", "Designator", "Comment", "Pattern", "Mid X", "Mid Y", "Rotation"};
  if (costs) titles.push_back("Cost");

  {
    TGridUpdate update(grid);
    SetGridColumns(grid, 20, static_cast<int>(titles.size()));
    // Column 0 holds the row number and stays fixed, as does the title row.
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    const int rows = static_cast<int>(ComponentList.size());
    grid->SetRowCount(std::max(rows + 1, 2));
    grid->SetRowCells(0, titles);
    if (rows == 0) grid->SetRowCells(1, {});

    std::vector<std::string> cells;
    int row = 0;
    for (const auto& component : ComponentList) {
      ++row;
      cells.clear();
      // printf's "%6.3f " and "%4.1f " without printf: a large board has
      // hundreds of thousands of rows.
      cells.push_back(std::to_string(row));
      cells.push_back(component.Designator);
      cells.push_back(component.Comment);
      cells.push_back(component.Pattern);
      // A MidX of 12.5 becomes " 12.500 ", padded to six characters plus the trailing blank.
      cells.push_back(Fixed(component.MidX, 6, 3) + ' ');
      cells.push_back(Fixed(component.MidY, 6, 3) + ' ');
      cells.push_back(Fixed(component.Rotation, 4, 1) + ' ');
      // A component the feeders have not reached yet has no cost to show.
      if (costs) cells.push_back(component.Feeder ? GridFloatText(component.Feeder->Cost) : std::string());
      grid->SetRowCells(row, cells);
  }
  // Only the editor mode is set here, while the feeder grid also turns Editing on.
  grid->EditorMode = true;
  }

  const std::string count = Format("Number of Components: %i", NumberOfComponents);
  SetStatus(count);
  LogLine(count);
}
