// The Fuji Flexa file (the "Fuji Excel" model): the CP732 program's
// opening under its own generator name, then the placement rows, the first
// of them on the open order line. The format is unfinished: the file stops
// after the rows, and its lines end in LF alone.
#include "app/form1.h"
#include "machines/fuji/cp732_records.h"
#include "machines/fuji/fuji_writers.h"
#include "machines/writer_frame.h"
#include "model/globals.h"

void WriteFujiExcel(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  AnnounceWriter("generating Fuji Excel file...", "generating Fuji Excel file in development...");
  WriterRun run;
  WriteCp732Opening(out, "FujiFlexa", Cp732ProgramName(run));
  out.Write(PgoIndent(kCp732Style, 3) + "\"ORDER\",\"");
  int lockey = 3;  // 1 and 2 would be the marks, which this file does not hold
  for (const T_Component* component : run.Placed()) WriteLoggedLine(out, Cp732PlacementRow(run, *component, lockey++));
  CloseWriterFile(out, path);
}
