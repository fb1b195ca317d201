// The commands that write a board's outputs again from the lists, as the
// user reaches them in the window.
#pragma once

#include <functional>
#include <vector>

#include "app/form1.h"

struct WriteAgainCommand {
  const char* what;
  std::function<void()> run;
  bool draws;  // the viewer draws what it has and logs its drawing time
};

inline std::vector<WriteAgainCommand> WriteAgainCommands() {
  TForm1& f = *Form1;
  const auto open_viewer = [&f] {
    f.PageControl1->UserSelectPage(f.TabSheet1);
    f.Memo1->Lines.Clear();
    f.PageControl1->UserSelectPage(f.TabSheet5);
  };
  return {
      {"Feeder List: Save Feeders", [&f] { f.BitBtn9->Click(); }, false},
      {"Fixed Feeders: Reload Feeder List", [&f] { f.Button4->Click(); }, false},
      {"Fixed Feeders: Save Feeders", [&f] { f.BitBtn11->Click(); }, false},
      {"Library: Update Feeders + Costs", [&f] { f.BitBtn8->Click(); }, false},
      {"Origin Calculator: SAVE ORIGIN", [&f] { f.BitBtn7->Click(); }, false},
      {"Tray setup: Update Feeder", [&f] { f.Button8->Click(); }, false},
      {"Tray setup: UpdateTray Feeder", [&f] { f.Button13->Click(); }, false},
      // No control of the window calls it: its button saves the grid.
      {"Component List: write the program", [&f] { f.Button9Click(); }, false},
      {"the PCB Viewer tab", open_viewer, true},
      {"PCB Viewer: Draw", [&f] { f.Button14->Click(); }, true},
  };
}
