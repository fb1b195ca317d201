/*
 * Writes the database script beside the input, at the input's path with ".SQL". A fixed head
 * creates the Feeders, PanelData and Components tables inside one transaction and then opens a
 * second. After it come one Feeders insert per feeder, one Components insert per placed component
 * and a closing Commit. WriteInsert builds every insert from a single list of column/value pairs,
 * so a row's columns and values always line up. Feeder and component numbers are counts from 1 in
 * list order.
 */
#include <string>

#include "app/form1.h"
#include "machines/aps/aps_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

// The head ends by opening the transaction that the final Commit in WriteAPSNovastarScript closes.
// The table definitions are committed separately before it.
const char* const kHead[] = {
    "BeginTransaction;",
    "CREATE TABLE [Feeders]",
    "   ([FeederNum] Float",
    "   ,[Type] Text(50)",
    "   ,[Width] Text(50)",
    "   ,[Pitch] Text(50)",
    "   ,[Time] Float",
    "   ,[Rows] Integer",
    "   ,[Columns] Integer",
    "   ,[ColDx] Float",
    "   ,[RowDy] Float",
    "   ,[X_Pos] Text(50)",
    "   ,[Y_Pos] Text(50)",
    "   ,[HeadSpeed] Text(4)",
    "   ,[Centering] Text(6)",
    "   ,[X_Dim] Float",
    "   ,[Y_Dim] Float",
    "   ,[Height] Text(50)",
    "   ,[LaserOffset] Text(50)",
    "   ,[OutlineNum] Text(3)",
    "   ,[ComponentPkg] Text(50)",
    "   ,[Correction] Text(5)",
    "   ,[Count] Integer",
    "   ,[Z_PickAdj] Float",
    "   ,[Comments] Text(255)",
    "   );",
    "CREATE TABLE [PanelData]",
    "   ([Name] Text(50)",
    "   ,[Value] Text(50)",
    "   );",
    "CREATE TABLE [Components]",
    "   ([ComponentNum] Float",
    "   ,[ComponentPkg] Text(50)",
    "   ,[Height] Integer",
    "   ,[OutlineNum] Integer",
    "   ,[LaserOffset] Text(6)",
    "   ,[Centering] Text(6)",
    "   ,[HeadSpeed] Text(6)",
    "   ,[ToolNum] Integer",
    "   ,[Comments] Text(50)",
    "   );",
    "CREATE UNIQUE INDEX [Name]",
    "   ON [PanelData]([Name]",
    "                 );",
    "Commit;",
    "BeginTransaction;",
};

// One column of an insert: its name and its value, bare or as a literal.
struct Value {
  const char* column;
  std::string text;
  // When false, the text is written bare, as for the Rows, Columns and Count values. When true, it
  // passes through SqlQuoted.
  bool quoted = true;
};

// An insert lists its columns, then its values, one per line.
void WriteInsert(OutputFile& out, const char* table, const std::vector<Value>& values) {
  std::string text = std::string("INSERT INTO [") + table + "]\n";
  // Example with columns A and B: "   ([A]" then "   ,[B]", then "   )" and " Values". The values
  // follow in the same order, opening with "   (" and "   ,", and the insert closes with "   );".
  for (size_t i = 0; i < values.size(); ++i) text += std::string(i == 0 ? "   ([" : "   ,[") + values[i].column + "]\n";
  text += "   )\n Values\n";
  for (size_t i = 0; i < values.size(); ++i)
    text += (i == 0 ? "   (" : "   ,") + (values[i].quoted ? SqlQuoted(values[i].text) : values[i].text) + "\n";
  text += "   );\n";
  out.Write(text);
}

// Every feeder row carries the same fixed settings. Only the number and the comments differ, the
// comments being the part name of the feeder's first component.
void WriteFeeder(OutputFile& out, int number, const std::string& comments) {
  WriteInsert(out, "Feeders",
              {{"FeederNum", Format("%i", number)},
               {"Type", "Bank"},
               {"Width", "8mm"},
               {"Pitch", ""},
               {"Time", "0"},
               {"Rows", "1", false},
               {"Columns", "1", false},
               {"ColDx", "0"},
               {"RowDy", "0"},
               {"X_Pos", "2.42716535433071"},
               {"Y_Pos", "20.2948818897638"},
               {"HeadSpeed", "Fast"},
               {"Centering", "XY"},
               {"X_Dim", " 0.50"},
               {"Y_Dim", " 0.75"},
               {"Height", "0.015748031496063"},
               {"LaserOffset", "7.8740157480315E-03"},
               {"OutlineNum", "1"},
               {"ComponentPkg", ""},
               {"Correction", "None"},
               {"Count", "-1", false},
               {"Z_PickAdj", "0"},
               {"Comments", comments}});
}

// The package comes from the pattern, and the comments from the designator text with blanks
// removed. Every other column is fixed.
void WriteComponent(OutputFile& out, int number, const T_Component& c) {
  WriteInsert(out, "Components",
              {{"ComponentNum", Format("%i", number)},
               {"ComponentPkg", c.Pattern},
               {"Height", "0"},
               {"OutlineNum", "1"},
               {"LaserOffset", "0"},
               {"Centering", "WD"},
               {"HeadSpeed", "High"},
               {"ToolNum", "1"},
               {"Comments", RemoveBlanks(DesignatorText(c, true))}});
}

}  // namespace

void WriteAPSNovastarScript() {
  const std::string path = InputSidePath(".SQL");
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Text, "cannot open SQL file ")) return;
  WriteFixedLines(out, kHead);
  WriterRun run;
  // Feeders are numbered 1, 2, 3… in FeederList order, whatever each feeder's FeederID is.
  int feeder_number = 1;
  for (const T_Feeder& feeder : FeederList) WriteFeeder(out, feeder_number++, PartNameText(run.FirstComponent(feeder)));
  int component_number = 1;
  // Only placed components are written, in the run's order, numbered from 1 separately from the
  // feeders.
  for (const T_Component* c : run.Placed()) WriteComponent(out, component_number++, *c);
  // Without it every row inserted above stays uncommitted and is lost.
  out.Write("Commit;\n");
  CloseWriterFile(out, path);
}
