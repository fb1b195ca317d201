#include "model/process_run.h"

#include <exception>

#include "app/form1.h"
#include "model/c_format.h"
#include "platform/hosts.h"

void TForm1::BitBtn1Click() {
  try {
    ProcessRun run;
    if (!StartProcessRun(run)) return;
    if (!ReadInputFile(run)) return;
    CleanComponentList(run);
    if (CheckBox6->Checked()) ClassifyComponents();
    CollectFiducials();
    RemoveNotFitted();
    ApplyComponentTypeFilter();
    SortComponentList();
    RunOutputSequence();
    LogLine(Format("File reading and Output file generation took: %i ms",
                   static_cast<int>(GetTickCount() - run.StartTick)));
  } catch (const std::exception& error) {
    // A button press must never take the program down; what failed is said.
    LogLine(std::string("Processing stopped: ") + error.what());
  }
}
