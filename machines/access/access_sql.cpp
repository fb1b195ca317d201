/*
 * Writes ComponentList and FeederList as an SQL script to the path in Form1's Edit2. The order is:
 * the fixed table definitions, one T_Component insert per component, the T_Feeder index, then one
 * T_Feeder insert per feeder. Row builds each VALUES clause in the order of its calls, so those
 * calls must follow kComponentColumns or kFeederColumns exactly. One WriterRun serves both loops.
 * Each feeder row takes its comment and pattern from the run's first component of that feeder.
 */
#include <string>

#include "app/form1.h"
#include "machines/access/access_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/output_common.h"

namespace {

// Texts are Text(255) and the value a Double: narrower columns refused
// designators such as R1234, long patterns and values from 1000 up.
const char* const kHead[] = {
    "VERSION 1.1.1;",
    "CREATE TABLE T_Feeder",
    "  ([ID] COUNTER",
    "  ,[FeederID] Integer",
    "\t,[Comment] Text(255)",
    "\t,[Pattern] Text(255)",
    "  ,[Used] Integer",
    "  ,[Total] Integer",
    "  ,[PosX] decimal(5,2)",
    "  ,[PosY] decimal(5,2)",
    "  ,[Rotation] decimal(5,2)",
    "  ,[Cost] decimal(5,2)",
    "  ,[PartTotalCost] decimal(5,2)",
    "  ,[BigPad] YesNo",
    "  ,[TYPE] Integer",
    "  ,[Height] Integer",
    "  ,[PCNT] Integer",
    "  ,[SLV] Integer",
    "  ,[LCNT] Integer",
    "  ,[Part] Integer",
    "  ,[Nozzle] Integer",
    "  ,[Opt] Integer",
    "  ,[Pointfiducial] Integer",
    "  ,[MATP] Integer",
    "  ,[MALI] Integer",
    "  );",
    "CREATE TABLE T_Component",
    "  ([ID] COUNTER ",
    ",[Component_sort_ID] Integer",
    ",[MidX] decimal(5,2)",
    ",[MidY] decimal(5,2)",
    ",[Rotation] decimal(5,2)",
    ",[Comment_Value] Double",
    ",[is_numeric] YesNo",
    ",[is_throughhole] YesNo",
    ",[is_top] YesNo",
    ",[contains_comment] YesNo",
    ",[contains_percentage] YesNo",
    ",[contains_material] YesNo",
    ",[contains_voltage] YesNo",
    ",[contains_power] YesNo",
    ",[contains_current] YesNo",
    ",[Firstpad] YesNo",
    ",[BigPad] YesNo",
    ",[ignore] YesNo",
    ",[Holesize]  decimal(5,2)",
    ",[Layer] Text(255)",
    ",[Pattern] Text(255)",
    ",[Comment] Text(255)",
    ",[Designator] Text(255)",
    " ,[Material] Text(255)",
    " ,[Voltage] Text(255)",
    " ,[Percentage] Text(255)",
    " ,[Power] Text(255)",
    " ,[Current] Text(255)",
    " ,[Uniqueid] Text(255)",
    "); ",
    "CREATE UNIQUE INDEX [ByID]",
    "   ON T_Component ([ID])",
    "   WITH PRIMARY ;",
};

// This is the column list a component row fills, in the order WriteComponentRow adds values.
// T_Component columns left out here, such as [ID], [Voltage] or [Uniqueid], get no value from this
// script.
constexpr const char* kComponentColumns =
    "([Component_sort_ID],[MidX],[MidY],[Rotation],[Comment_Value],[is_numeric],[is_throughhole],[is_top],"
    "[contains_comment],[contains_percentage],[contains_material],[contains_voltage],[contains_power],"
    "[contains_current],[Firstpad],[BigPad],[ignore],[Holesize],[Layer],[Pattern],[Comment],[Designator],"
    "[Material])";

// The feeder's FeederID goes into [ID], since [FeederID] is not in this list. Values must follow
// this order.
constexpr const char* kFeederColumns =
    "([ID],[Comment],[Pattern],[Used],[Total],[PosX],[PosY],[Rotation],[Cost],[PartTotalCost],[BigPad],[TYPE],"
    "[Height],[PCNT],[SLV],[LCNT],[Part],[Nozzle],[Opt],[Pointfiducial],[MATP],[MALI])";

// The values of one row, each after a comma but the first. A number that
// is not finite is written as 0, so the database reads a decimal.
class Row {
 public:
  explicit Row(WriterRun& run) : run_(run) {}
  Row& Text(const std::string& text) { return Add(SqlQuoted(text)); }
  // A non-finite value becomes 0 first, then passes through Fixed with 5 and 2 and is wrapped in
  // double quotes.
  Row& Decimal(float value) { return Add("\"" + Fixed(run_.FiniteOr0(value), 5, 2) + "\""); }
  Row& Flag(bool set) { return Add(set ? "True" : "False"); }
  Row& Whole(int value) { return Add(FastFormat("%i", value)); }
  Row& Raw(const std::string& text) { return Add(text); }
  // Example: Row(run).Whole(3).Flag(true).Line() gives "  VALUES (3,True);".
  std::string Line() const { return "  VALUES (" + values_ + ");"; }

 private:
  // A comma goes before every value except the first, so no leading or trailing comma is written.
  Row& Add(const std::string& value) {
    if (!values_.empty()) values_ += ',';
    values_ += value;
    return *this;
  }
  WriterRun& run_;
  std::string values_;
};

void WriteComponentRow(OutputFile& out, WriterRun& run, const T_Component& c) {
  Row row(run);
  // The feeder number and the comment's value are quoted by hand through Format, like the
  // decimals. The value is printed with up to nine significant digits.
  row.Raw(Format("\"%i\"", FeederNumber(c)))
      .Decimal(c.MidX)
      .Decimal(c.MidY)
      .Decimal(c.Rotation)
      .Raw(Format("\"%.9g\"", run.Printable(c.Comment_Value)))
      .Flag(c.is_numeric)
      .Flag(c.is_throughhole)
      .Flag(c.is_top)
      .Flag(c.contains_comment)
      .Flag(c.contains_percentage)
      .Flag(c.contains_material)
      .Flag(c.contains_voltage)
      .Flag(c.contains_power)
      .Flag(c.contains_current)
      .Flag(c.Firstpad)
      .Flag(c.BigPad)
      .Flag(c.ignore)
      .Decimal(c.Holesize)
      .Text(c.Layer)
      .Text(c.Pattern)
      .Text(c.Comment)
      .Text(c.Designator)
      .Text(c.Material);
  out.Write("INSERT INTO T_Component\n");
  out.Write(kComponentColumns);
  out.Write("\n" + row.Line() + "\n");
}

void WriteFeederRow(OutputFile& out, WriterRun& run, const T_Feeder& f, const T_Component& first) {
  Row row(run);
  row.Whole(f.FeederID)
      .Text(first.Comment)
      .Text(first.Pattern)
      .Whole(f.Used)
      .Whole(f.Total)
      .Decimal(f.PosX)
      .Decimal(f.PosY)
      .Decimal(f.Rotation)
      .Decimal(f.Cost)
      .Decimal(f.PartTotalCost)
      .Flag(f.BigPad);
  // The eleven integers after BigPad follow kFeederColumns in the same order, from [TYPE] to
  // [MALI].
  for (int value : {f.TYPE, f.Height, f.PCNT, f.SLV, f.LCNT, f.Part, f.Nozzle, f.Opt, f.Pointfiducial, f.MATP, f.MALI})
    row.Whole(value);
  out.Write("INSERT INTO T_Feeder\n");
  out.Write(kFeederColumns);
  out.Write("\n" + row.Line() + "\n");
}

}  // namespace

void WriteAccessSQL(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  // If the file cannot be opened, nothing is announced or written.
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Access SQL  file...", "generating Access SQL file...");
  SplitInputPath();
  WriteFixedLines(out, kHead);
  WriterRun run;
  // Every component is written here, not only the placed ones. The index on T_Feeder is created
  // after these rows and before any feeder row is inserted.
  for (const T_Component& c : ComponentList) WriteComponentRow(out, run, c);
  out.Write("CREATE UNIQUE INDEX [ByID]\n   ON T_Feeder ([ID])\n   WITH PRIMARY ;\n");
  // Each feeder row needs its first component for the comment and pattern, looked up through the
  // same run.
  for (const T_Feeder& f : FeederList) WriteFeederRow(out, run, f, run.FirstComponent(f));
  CloseWriterFile(out, path);
}
