// The end of a run: not-fitted parts, the component-type filter, the sort
// and the calls that turn the list into feeders, grids and files.
#include "app/form1.h"
#include "feeders/feeders.h"
#include "model/c_format.h"
#include "model/component_order.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "outputs/outputs.h"

namespace {

template <typename Test>
void EraseComponentsIf(Test test) {
  for (auto it = ComponentList.begin(); it != ComponentList.end();) it = test(*it) ? ComponentList.erase(it) : ++it;
}

}  // namespace

void RemoveNotFitted() {
  if (!Form1->CheckBox3->Checked()) return;
  EraseComponentsIf([](const T_Component& c) {
    if (c.Pattern != "NF" && c.Comment != "NF") return false;
    LogLine("NF erased");
    return true;
  });
}

void MirrorComponentX(T_Component& component) {
  PanelSettings.BoardSizeX = static_cast<float>(CAtof(Form1->Edit30->Text()));
  component.MidX = PanelSettings.BoardSizeX - component.MidX;
}

void ApplyComponentTypeFilter() {
  switch (Form1->ComboBox1->ItemIndex()) {
    case 1:  // "Omit ThroughHole from list"
      EraseComponentsIf([](const T_Component& c) { return c.is_throughhole; });
      break;
    case 2:  // "Surface Mount - Top Layer"
      EraseComponentsIf([](const T_Component& c) { return c.is_throughhole || !c.is_top; });
      break;
    case 3:  // "Surface Mount - Bottom Layer"
      EraseComponentsIf([](const T_Component& c) { return c.is_throughhole || c.is_top; });
      break;
    case 4:  // "Through Hole"
      EraseComponentsIf([](const T_Component& c) { return !c.is_throughhole; });
      break;
    case 5:  // "Surface Mount - Bottom Mirrored"
      EraseComponentsIf([](const T_Component& c) { return c.is_throughhole || c.is_top; });
      for (T_Component& c : ComponentList) MirrorComponentX(c);
      break;
    default:  // "Include all components", or nothing chosen
      break;
  }
}

void SortComponentList() {
  SetDesignatorSortOrder(Form1->MaskEdit5->Text());
  // A stable sort, which the order needs: equal parts keep the reader's
  // order, and its value key is not transitive where numeric and text
  // values meet (a stable merge never fails on that).
  SortComponentList(ComponentList);
}

void RunOutputSequence() {
  TForm1& form = *Form1;
  // The bills, the program and the PIK list are one run: a file that cannot
  // be opened is reported with every file written or emptied before it
  // (PROCESS's call, around this one, adds the reader's trace before them).
  WriterCall run;
  GenerateFeeders();
  ShowFeederList(form.StringGrid1);
  ShowComponentList(form.StringGrid6);
  ComputeFeederPositions();
  WriteBOMFiles(form.StringGrid1);
  CheckSMTSuitability();
  FeederListBackup = FeederList;
  ShowFeederList(form.StringGrid4);
  WriteBOMFiles(form.StringGrid1);
  WriteMachineProgram(form.StringGrid1);
}
