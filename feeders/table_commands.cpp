// The commands that apply the library, fixed-feeder and tray tables and
// read machine feeder set-up files into the fixed-feeder grids.
#include <algorithm>
#include <string>

#include "app/form1.h"
#include "app/window_command.h"
#include "feeders/feeder_file_readers.h"
#include "feeders/feeder_tables.h"
#include "feeders/feeders.h"
#include "feeders/grid_table_files.h"
#include "model/ascii_text.h"
#include "outputs/outputs.h"

namespace {

// The file name's extension in capitals ("" when it has none). The shared
// input path parts are left alone: they belong to the board file.
std::string UpperExtension(const std::string& path) {
  const size_t separator = path.find_last_of("/\\:");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
  return UpperText(path.substr(dot));
}

using GridReader = void (*)(TStringGrid*);

struct FixedFeederFileKind {
  const char* extension;
  GridReader open_file;  // "Open File": Edit7 into StringGrid5
  GridReader open_csv;   // "Open CSV": Edit8 into StringGrid4
};

// ".E48" and ".E47" (Juki KE2060 feeder files, offered by the browse dialog)
// have no reader: that is reported and the grid keeps what it holds.
const FixedFeederFileKind kFixedFeederFiles[] = {
    {".CSV", LoadGridFromCSVNoIndex, LoadGridFromCSVNoIndex},
    {".G3C", ReadJukiKE750, ReadJukiKE750},
    {".G3G", ReadJukiKE750, ReadJukiKE750},
    {".E48", nullptr, nullptr},
    {".E47", nullptr, nullptr},
    {".QFF", ReadTWSQuadra, nullptr},
    {".TXT", ReadFeederTextFile, ReadFeederTextFile},
    {".P5A", ReadJukiKP620, ReadZevatech570},
};

void OpenFixedFeederFile(const std::string& path, TStringGrid* grid, bool open_file) {
  const std::string ext = UpperExtension(path);
  for (const auto& kind : kFixedFeederFiles) {
    if (ext != kind.extension) continue;
    const GridReader reader = open_file ? kind.open_file : kind.open_csv;
    if (reader)
      reader(grid);
    else
      ReportNoFeederFileReader(path);
    return;
  }
  LogLine("no feeder file reader for " + path);
}

void UpdateFeedersAndWrite(TForm1& form, const std::string& name) {
  RunBoardOutputCommand(name, [&form] {
    UpdateFeedersFromTable(form.StringGrid2);
    CheckMultipleFeederUse(form.StringGrid2);
    ShowFeederList(form.StringGrid4);
    ShowFeederList(form.StringGrid1);
    ShowComponentList(form.StringGrid6);
    // The costs just applied go into the bills of materials as well, in the
    // same run as the program.
    WriterCall run;
    WriteBOMFiles(form.StringGrid1);
    WriteMachineProgram(form.StringGrid1);
  });
}

}  // namespace

// "Update Feeder" (Tray setup) and "Update Feeders + Costs" (Library).
void TForm1::Button8Click() { UpdateFeedersAndWrite(*this, Button8->Caption()); }
void TForm1::BitBtn8Click() { UpdateFeedersAndWrite(*this, BitBtn8->Caption()); }

void TForm1::Button13Click() {
  RunBoardOutputCommand(Button13->Caption(), [this] {
    UpdateTrayFeeder(StringGrid3);
    ShowFeederList(StringGrid1);
    WriterCall run;
    WriteBOMFiles(StringGrid1);
    WriteMachineProgram(StringGrid1);
  });
}

void TForm1::BitBtn12Click() {
  RunWindowCommand([this] {
    UpdateFeedersFromTable(StringGrid5);
    CheckMultipleFeederUse(StringGrid5);
    ShowFeederList(StringGrid4);
    ShowFeederList(StringGrid1);
  });
}

void TForm1::Button15Click() {
  RunWindowCommand([this] { OpenFixedFeederFile(Edit7->Text(), StringGrid5, true); });
}
void TForm1::Button18Click() {
  RunWindowCommand([this] { OpenFixedFeederFile(Edit8->Text(), StringGrid4, false); });
}
