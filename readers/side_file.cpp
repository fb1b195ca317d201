#include "readers/side_file.h"

#include "app/form1.h"
#include "machines/writer_call.h"
#include "model/globals.h"
#include "model/path_key.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "outputs/output_common.h"

bool SideFileIsInput(const std::string& input_path, const std::string& side_path) {
  return NamesOneFile(input_path, side_path);
}

bool OpenSideFile(OutputFile& file, const std::string& input_path, const std::string& side_path) {
  // Side files are named after an input. An input named like its own side
  // file ("board.PAD", a KiCad board saved as "board.TST") would otherwise
  // be emptied by the very read that takes it.
  if (input_path.empty()) {
    LogLine(CannotOpenFileLine(side_path, "no input file"));
    return false;
  }
  if (SideFileIsInput(input_path, side_path)) {
    LogLine(CannotOpenFileLine(side_path, "it is the input file"));
    return false;
  }
  return OpenOutputOrLog(file, side_path, OutputFile::Text);
}

bool OpenReaderTrace(OutputFile& trace, const std::string& input_path, const std::string& trace_path) {
  return OpenSideFile(trace, input_path, trace_path) || (!input_path.empty() && SideFileIsInput(input_path, trace_path));
}

namespace {

// The second trace stays empty; one that cannot be made (a pipe or a
// folder of that name) is named like any other side file, and the read
// goes on without it. Nothing is ever written to it, so it is closed whole
// at once: a later file that cannot be opened names it among the files
// written.
void MakeEmptySecondTrace(OutputFile& tdt, const std::string& input_path) {
  const std::string tdt_path = BasePath + ".TDT";
  if (!SideFileIsInput(input_path, tdt_path) && OpenOutputOrLog(tdt, tdt_path, OutputFile::Text) && CloseOutputOrLog(tdt))
    NoteFileWritten(tdt_path);
}

}  // namespace

bool OpenReaderTraces(OutputFile& trace, OutputFile& tdt) {
  const std::string input_path = Form1->ComboBox5->Text();
  SplitFilePath(input_path, BasePath);
  if (!OpenReaderTrace(trace, input_path, BasePath + ".TST")) return false;
  MakeEmptySecondTrace(tdt, input_path);
  return true;
}

void LeaveEmptySecondTrace() {
  const std::string input_path = Form1->ComboBox5->Text();
  SplitFilePath(input_path, BasePath);
  OutputFile tdt;
  MakeEmptySecondTrace(tdt, input_path);
}
