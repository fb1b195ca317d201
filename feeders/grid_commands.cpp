// The buttons and menu commands of the Feeder List, Fixed Feeders, Origin
// Calculator, Component List, Fiducial List, Tray setup and Library pages:
// load and save the grid tables, read an edited feeder grid back, and write
// the bills of materials and the machine program again from the feeders as
// they stand, without reading the board again.
#include <string>

#include "app/form1.h"
#include "app/logos.h"
#include "app/window_command.h"
#include "feeders/feeder_readback.h"
#include "feeders/feeders.h"
#include "feeders/grid_rows.h"
#include "feeders/grid_table_files.h"
#include "model/globals.h"
#include "outputs/outputs.h"
#include "viewer/draw_pcb_view.h"
#include "platform/hosts.h"

namespace {

void WriteOutputsAgain(TForm1& form) {
  WriterCall run;
  WriteBOMFiles(form.StringGrid1);
  WriteMachineProgram(form.StringGrid1);
}

// The restored copies list the components; each component points back at
// the copy that lists it and carries its number again.
void RelinkComponentsToFeeders() {
  for (auto& feeder : FeederList)
    for (T_Component* component : feeder.Components) {
      if (!component) continue;
      component->Feeder = &feeder;
      component->ID = feeder.FeederID;
    }
}

}  // namespace

void TForm1::ComboBox1Change() {
  const int index = ComboBox1->ItemIndex();
  if (index >= 0 && index < ComboBox1->Items.Count()) ComboBox1->SetText(ComboBox1->Items[index]);
  SetStatus(ComboBox5->Text());
}

void TForm1::TabClick() {
  // The tray library and the fiducial list are kept out of the user's reach.
  // Every other page also gets its own visible flag, which the form's key
  // handler reads: from the first change of page on, it acts on every page.
  for (TTabSheet* page : PageControl1->Pages) {
    const bool reachable = page != TabSheet2 && page != TabSheet7;
    page->SetTabVisible(reachable);
    page->SetVisible(reachable);
  }
  if (PageControl1->ActivePage() == TabSheet3) ShowLogo("PCBangled", Image3);
  // The view writes its pad file beside the board: a run like any other.
  if (PageControl1->ActivePage() == TabSheet5) RunDrawCommand();
}

// Feeder List page.
void TForm1::Button2Click() {
  RunWindowCommand([this] { LoadGridFromCSV(StringGrid1); });
}
void TForm1::Button3Click() {
  RunWindowCommand([this] { SaveGridToCSV(StringGrid1); });
}
void TForm1::BitBtn9Click() {
  RunBoardOutputCommand(BitBtn9->Caption(), [this] {
    SaveGridtoNew_T_Feeder(StringGrid1);
    WriteOutputsAgain(*this);
  });
}

// Tray setup page.
void TForm1::Button10Click() {
  RunWindowCommand([this] { SaveGridToCSV(StringGrid3); });
}

// Fixed Feeders page.
void TForm1::Button4Click() {
  RunBoardOutputCommand(Button4->Caption(), [this] {
    FeederList = FeederListBackup;
    RelinkComponentsToFeeders();
    LogLine("Feeder list reloaded");
    ShowFeederList(StringGrid4);
    WriteOutputsAgain(*this);
  });
}
void TForm1::BitBtn11Click() {
  RunBoardOutputCommand(BitBtn11->Caption(), [this] {
    SaveGridtoNew_T_Feeder(StringGrid4);
    // After the read-back, so the numbers the user has just typed are checked.
    CheckMultipleFeederUse(StringGrid4);
    WriteOutputsAgain(*this);
  });
}
void TForm1::Button20Click() {
  RunWindowCommand([this] { SaveGridToCSVAll(StringGrid4); });
}
void TForm1::Button16Click() {
  RunWindowCommand([this] { SaveGridToCSVAll(StringGrid5); });
}

// Origin Calculator page.
void TForm1::BitBtn7Click() {
  RunBoardOutputCommand(BitBtn7->Caption(), [this] { WriteMachineProgram(StringGrid1); });
}

// Component List page; the Fiducial List page's "Save CSV" runs the same.
void TForm1::Button7Click() {
  RunWindowCommand([this] { SaveGridToCSV(StringGrid6); });
}
void TForm1::Button9Click() {
  // No button calls it (Button9 saves the component list); the status bar
  // names its page.
  RunBoardOutputCommand(TabSheet8->Caption(), [this] { WriteMachineProgram(StringGrid1); });
}

// Library page.
void TForm1::Button5Click() {
  RunWindowCommand([this] { LoadGridFromCSV(StringGrid2); });
}
void TForm1::Button6Click() {
  RunWindowCommand([this] { SaveGridToCSV(StringGrid2); });
}

// The Edit menu: row commands on the feeder list at the picked row.
void TForm1::Cut1Click() { GridCutRow(RowClipboard, StringGrid1, RangeFirstRow); }
void TForm1::Copy1Click() { GridCopyRow(RowClipboard, StringGrid1, RangeFirstRow); }
void TForm1::Paste1Click() { GridPasteRow(RowClipboard, StringGrid1, RangeFirstRow); }
void TForm1::Insert1Click() { GridInsertRow(StringGrid1, RangeFirstRow); }
void TForm1::PasteRow1Click() { GridInsertPasteRow(RowClipboard, StringGrid1, RangeFirstRow); }
void TForm1::DeleteRow1Click() { GridDeleteRow(StringGrid1, RangeFirstRow); }

// The feeder list grid's mouse: the picked row range.
void TForm1::StringGrid1MouseDown(int row) { GridRangeMouseDown(row); }
void TForm1::StringGrid1MouseMove(int row, bool button_held) { GridRangeMouseMove(row, button_held); }
void TForm1::StringGrid1MouseUp(int row) { GridRangeMouseUp(row); }

void TForm1::StringGrid1KeyDown(int key, bool ctrl) {
  const auto tell = [this](const char* text) { ShowMessageBox(text, Caption, MB_OK); };
  switch (key) {
    case 13:
      tell("You pressed Enter");
      break;
    case 35:
      tell("END Selection key");
      break;
    case 41:
      tell("Can't Select This");
      RangeSelecting = true;  // the picked rows show highlighted
      break;
    case 45:
      tell("Insert This");
      RangeSelecting = true;  // the picked rows show highlighted
      break;
    case 46:
      tell("Can't Delete This");
      break;
    case 47:
    case 112:
      tell("Help is not available at the moment");
      break;
    // The row commands answer Ctrl with the key, never the bare letter.
    case 'B':
    case 'C':
    case 99:
      if (ctrl) {
        tell("Copy C key");
        Copy1Click();
      }
      break;
    case 'K':
      if (ctrl) tell("K was pressed");
      break;
    case 'R':
    case 114:
      if (ctrl) {
        tell("Replace R key");
        PasteRow1Click();
      }
      break;
    case 'V':
    case 118:
      if (ctrl) {
        tell("Paste V key");
        Paste1Click();
      }
      break;
    case 'X':
    case 120:
      if (ctrl) {
        tell("Cut X key");
        Cut1Click();
      }
      break;
    default:
      break;  // Up, Down and every other key: the grid does not move
  }
}
