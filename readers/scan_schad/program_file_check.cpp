/*
 * Lets a reader go on only when the machine program file named in Edit2 can be written.
 */
#include "readers/scan_schad/program_file_check.h"

#include "app/form1.h"
#include "model/process_run.h"
#include "readers/read_outcome.h"

bool MachineProgramCanBeWritten() {
  const std::string name = Form1->Edit2->Text();
  std::string reason;
  // The reason CanWriteFile gives is not used; the failure names only the file.
  if (CanWriteFile(name, reason)) return true;
  ReportReadFailed("cannot open file " + name);
  return false;
}
