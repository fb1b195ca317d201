// The text and CSV bills of materials. The per-feeder totals are stored in
// the feeders, where later outputs read them, whether or not the files can
// be written; each file is opened and written on its own, so a CSV that is
// locked by a spreadsheet no longer leaves the text bill empty.
#include <cmath>
#include <string>

#include "app/form1.h"
#include "feeders/feeders.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/machine_integers.h"
#include "outputs/output_common.h"
#include "outputs/outputs.h"
#include "platform/controls.h"

namespace {

struct BomTotals {
  int boards = 0;              // B
  float place_cost = 0;        // K, whole numbers only
  double placements = 0;       // P
  long total_board_cost = 0;
};

// Numbers in the general notation a text stream uses by default.
std::string General(double value) { return Format("%g", value); }

long TruncateToLong(double value) {
  const double cut = std::trunc(value);
  if (!(cut > -9.2e18 && cut < 9.2e18)) return 0;
  return static_cast<long>(cut);
}

BomTotals ComputeTotals() {
  BomTotals totals;
  // A board count typed beyond the int range is held at its end, as feeder
  // generation holds it, so the totals below cannot overflow.
  totals.boards = SaturatedCast<int>(static_cast<double>(CAtol(Form1->MaskEdit1->Text())));
  NumberOfBoards = totals.boards;
  totals.place_cost = static_cast<float>(CAtol(Form1->MaskEdit2->Text()));
  long sum = 0;  // S, cut to a whole number after every feeder
  for (auto& feeder : FeederList) {
    const int used = CountFeederComponents(feeder);
    feeder.Total = SaturatedCast<int>(static_cast<double>(used) * totals.boards);
    feeder.PartTotalCost = static_cast<float>(feeder.Total) * feeder.Cost;
    sum = TruncateToLong(static_cast<double>(sum) + feeder.PartTotalCost);
  }
  totals.placements = static_cast<double>(static_cast<long long>(NumberOfComponents) * totals.boards);
  totals.total_board_cost =
      TruncateToLong(static_cast<double>(sum) + static_cast<double>(totals.place_cost) * totals.placements);
  return totals;
}

bool Listed(const T_Feeder& feeder, bool only_not_in_stock) { return !only_not_in_stock || !(feeder.Cost > 0); }

const T_Component* FirstComponent(const T_Feeder& feeder) {
  return feeder.Components.empty() ? nullptr : feeder.Components.front();
}

// A feeder whose component list was emptied by an edit has no part to
// name: its row shows empty Part and Footprint fields.
std::string PartOf(const T_Feeder& feeder, WriterRun& run) {
  const T_Component* first = FirstComponent(feeder);
  return first ? run.Comment(*first) : std::string();
}
std::string FootprintOf(const T_Feeder& feeder, WriterRun& run) {
  const T_Component* first = FirstComponent(feeder);
  return first ? run.Pattern(*first) : std::string();
}

// The feeder's designator list, kept in the feeder for later outputs, and
// as a row prints it: each designator through the frame, so a line break in
// one does not split the row and the warning names its part.
std::string DesignatorsOf(T_Feeder& feeder, WriterRun& run) {
  JoinFeederDesignators(feeder);
  std::string printed;
  for (const T_Component* component : feeder.Components)
    if (component) printed += " " + run.BoardText(component->Designator, component->Designator);
  return printed;
}

// A cost that is not finite (typed beyond a float's range, or a line total
// that overflows it) is written as 0, as the writers write such a length,
// with one warning per run in a bill's own words.
std::string CostText(float value, WriterRun& run) {
  if (std::isfinite(value)) return General(value);
  run.WarnOnce("cost", "warning: a cost that is not a number is written as 0");
  return "0";
}

void WriteTextBOM(OutputFile& out, const BomTotals& totals, bool costs, bool only_not_in_stock, WriterRun& run) {
  out.Printf("Bill of Material for %s.PCB\n", BasePath.c_str());
  out.Printf("No of Boards to be made: %d:\n", totals.boards);
  out.Write("No of Components to be placed: " + General(totals.placements) + ":\n");
  out.Printf("No of Feeders to Setup: %zu:\n", FeederList.size());
  if (costs) {
    out.Write("Cost to place Component: " + General(totals.place_cost) + ":\n");
    out.Printf("Total Board Cost: %ld:\n", totals.total_board_cost);
    out.Write("Used Total Part Type Footprint Cost LineTotalCost DesignatorList\n");
    out.Write("==== ===== ==== ==== ========= ==== ============= ==============\n");
  } else {
    out.Write("Used Total Part  Type Footprint DesignatorList\n");
    out.Write("==== ====  ===== ==== ========= ==============\n");
  }
  for (auto& feeder : FeederList) {
    if (!Listed(feeder, only_not_in_stock)) continue;
    out.Printf("%d\t%d\t%s\t%s\t", feeder.Used, feeder.Total, PartOf(feeder, run).c_str(),
               FootprintOf(feeder, run).c_str());
    if (costs) {
      if (feeder.Cost > 0)
        out.Write(CostText(feeder.Cost, run) + "\t" + CostText(feeder.PartTotalCost, run) + "\t");
      else
        out.Write("NA\tNA\t");
    }
    out.Write(DesignatorsOf(feeder, run) + "\t\n");
  }
}


void WriteCsvBOM(OutputFile& out, const BomTotals& totals, bool costs, bool only_not_in_stock, WriterRun& run) {
  out.Write(CsvQuoted("Excel CSV FILE (Bill of Material) for " + BasePath + ".PCB") + "\n");
  out.Write(CsvQuoted(std::to_string(totals.boards)) + "," + CsvQuoted("No of Boards to be made") + "\n");
  out.Write(CsvQuoted(General(totals.placements)) + "," + CsvQuoted("No of Components to be placed") + "\n");
  out.Write(CsvQuoted(std::to_string(FeederList.size())) + "," + CsvQuoted("No of Feeders to Setup") + "\n");
  if (costs) {
    out.Write(CsvQuoted(General(totals.place_cost)) + "," + CsvQuoted("Cost to place Component") + ",\n");
    out.Write(CsvQuoted(std::to_string(totals.total_board_cost)) + "," + CsvQuoted("Total Board Cost") + ",\n");
    out.Write(
        "\"Used\",\"Total\",\"Part\",\"Footprint\",\"Cost\",\"LineTotalCost\",\"DesignatorList\"\n");
  } else {
    out.Write("\"Used\",\"Total\",\"Part\",\"Footprint\",\"DesignatorList\"\n");
  }
  for (auto& feeder : FeederList) {
    if (!Listed(feeder, only_not_in_stock)) continue;
    std::string row = CsvQuoted(std::to_string(feeder.Used)) + "," + CsvQuoted(std::to_string(feeder.Total)) + "," +
                      CsvQuoted(PartOf(feeder, run)) + "," + CsvQuoted(FootprintOf(feeder, run)) + ",";
    if (costs) {
      if (feeder.Cost > 0)
        row += CsvQuoted(CostText(feeder.Cost, run)) + "," + CsvQuoted(CostText(feeder.PartTotalCost, run)) + ",";
      else
        row += "\"NA\",\"NA\",";
    }
    row += CsvQuoted(DesignatorsOf(feeder, run)) + "\n";
    out.Write(row);
  }
}

}  // namespace

void WriteBOMFiles(TStringGrid* grid) {
  const BomTotals totals = ComputeTotals();
  SplitInputPath();
  const bool costs = Form1->CheckBox1->Checked();
  const bool only_not_in_stock = Form1->CheckBox17->Checked();
  const std::string text_name = Form1->Edit5->Text();
  const std::string csv_name = Form1->Edit6->Text();
  // One run for both bills: a broken text or cost is warned of once.
  WriterRun run;

  // The two bills are one writer call: a CSV file that cannot be opened is
  // reported with the text bill written before it.
  WriterCall call;
  OutputFile text;
  if (OpenWriterFile(text, text_name)) {
    LogLine("generating BOM file...");
    WriteTextBOM(text, totals, costs, only_not_in_stock, run);
    CloseWriterFile(text, text_name);
  }

  // One file for both bills would leave only the CSV: keep the text one.
  if (csv_name == text_name || IsSameFile(csv_name, text_name)) {
    LogLine("CSV bill of materials not written: " + csv_name + " is the text bill of materials' file");
  } else {
    OutputFile csv;
    if (OpenWriterFile(csv, csv_name, OutputFile::Text, "cannot open file: ", " is it open in Excel?")) {
      LogLine("generating CSV file...");
      WriteCsvBOM(csv, totals, costs, only_not_in_stock, run);
      CloseWriterFile(csv, csv_name);
    } else {
      SetStatus("cannot open Excel file: ");
    }
  }
  // The cell editor is switched on as the feeder grid fill does; whether the
  // grid's cells may be edited at all stays as the form set it.
  if (grid) grid->EditorMode = true;
}
