// Start of a run: the board is emptied and the input and every output are
// checked before anything is read or written; once the sheets are read, the
// outputs again against the files read.
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "app/form1.h"
#include "app/machine_catalogue.h"
#include "app/output_naming.h"
#include "model/ascii_text.h"
#include "model/format_detection.h"
#include "model/globals.h"
#include "model/commit/commit.h"
#include "model/path_key.h"
#include "model/path_split.h"
#include "model/process_run.h"
#include "model/run_limit.h"
#include "model/text_file.h"
#include "platform/hosts.h"

namespace {

// Whether `path` could be written, as CanWriteFile asks; `error` says why not.
bool CanWriteOutput(const std::string& path, int& error) {
  error = EISDIR;
  return !IsFolderName(path) && CanOpenOutput(path, error);
}

struct SideFile {
  const char* Extension;
  const char* Description;
};

// What the readers and the run write beside the input, named after it.
constexpr SideFile kSideFiles[] = {
    {".TST", "the reader trace and component dump"},
    {".TDT", "the second reader trace"},
    {".PAD", "the pad list"},
    {".PIG", "the Eagle package listing"},
};

// The "Test *.TST" program is the run's own diagnostic dump and takes the
// dump's place on purpose.
bool ProgramIsTheDump(const TForm1& form, const OutputField& output, const SideFile& side) {
  const MachineModel* model = FindMachineModel(form.ComboBox3->ItemIndex(), form.ComboBox4->ItemIndex());
  return output.Field == form.Edit2 && model && UpperText(model->Suffix) == side.Extension;
}

std::string NothingWritten(const std::string& line) { return line + "; nothing was written"; }

// BasePath holds the input's base path. Why the run may not start, when it
// may not (logged).
std::optional<CommandEnding> CheckOutputFiles(const std::string& input_path) {
  TForm1& form = *Form1;
  const std::vector<OutputField> outputs = RunOutputFields(form);
  for (const OutputField& output : outputs) {
    if (!IsNoOutputName(output.Field->Text())) continue;
    LogLine(NothingWritten("no output file chosen for " + FieldCaption(output)));
    return CommandEnding::RefusedAtStart;
  }
  for (const OutputField& output : outputs) {
    const std::string& name = output.Field->Text();
    if (NamesOneFile(name, input_path)) {
      LogLine(InputOverwriteRefusal(name));
      return CommandEnding::RefusedOverBoardFile;
    }
  }
  // Two outputs in one file: the one written last would silently replace
  // the other.
  for (size_t i = 0; i < outputs.size(); ++i) {
    for (size_t j = i + 1; j < outputs.size(); ++j) {
      const std::string& name = outputs[i].Field->Text();
      if (!NamesOneFile(name, outputs[j].Field->Text())) continue;
      LogLine(NothingWritten(FieldCaption(outputs[i]) + " and " + FieldCaption(outputs[j]) + " name the same file " +
                             name));
      return CommandEnding::RefusedAtStart;
    }
  }
  for (const OutputField& output : outputs) {
    for (const SideFile& side : kSideFiles) {
      const std::string& name = output.Field->Text();
      if (!NamesOneFile(name, BasePath + side.Extension) || ProgramIsTheDump(form, output, side)) continue;
      LogLine(NothingWritten(FieldCaption(output) + " names " + name + ", " + side.Description + " of the input"));
      return CommandEnding::RefusedAtStart;
    }
  }
  for (const OutputField& output : outputs) {
    const std::string& name = output.Field->Text();
    int error = 0;
    if (!CanWriteOutput(name, error)) {
      LogLine(OpenFailureLine(name, error, output.FailureSuffix));
      return CommandEnding::RefusedAtStart;
    }
  }
  return std::nullopt;
}

}  // namespace

// Whether the file could be written, checked as OutputFile::Open and the
// commit need it (the file itself, its name's length, and that its folder
// takes a temporary or the file can be written in place), without
// changing it: a run that stops early leaves the outputs of the previous
// run as they were, and no new file behind. On failure, `reason` says why.
bool CanWriteFile(const std::string& path, std::string& reason) {
  int error = 0;
  if (CanWriteOutput(path, error)) return true;
  reason = OpenFailureReason(path, error);
  return false;
}

std::string InputOverwriteRefusal(const std::string& name) {
  return "refused to write over the input file: " + name;
}

bool CheckOutputsAgainstFilesRead() {
  for (const OutputField& output : RunOutputFields(*Form1)) {
    const std::string& name = output.Field->Text();
    struct stat info {};
    if (stat(name.c_str(), &info) != 0 || !RefusesOutputOverFileRead(info.st_dev, info.st_ino)) continue;
    LogLine(CannotOpenFileLine(name, OpenFailureReason(name, kFileReadError), output.FailureSuffix));
    return false;
  }
  return true;
}

std::optional<CommandEnding> StartProcessRun(ProcessRun& run) {
  run.StartTick = GetTickCount();
  run.InputPath = Form1->ComboBox5->Text();
  SplitFilePath(run.InputPath, BasePath);
  run.Extension = UpperCaseExtension(PathExt);
  MessageBuffer = BasePath;
  BoardInfo.FromSchematic = false;
  ClearBoardLists();
  // The backup points into the component list just emptied; "Reload Feeder
  // List" must not follow those links.
  FeederListBackup.clear();
  // The board before leaves the grids here, before the count starts, so
  // that no cell of it is freed while this run fills the grids and taken
  // for this run's room.
  EmptyBoardGrids();
  // The run's count starts from the emptied board: the same file stops at
  // the same point after any earlier run.
  RunLimitStartBoard();
  LogLine(std::string(62, '-'));
  if (!run.Input.Open(run.InputPath)) {
    LogLine(CannotOpenFileLine(run.InputPath, ReadFailureReason(run.InputPath)));
    return CommandEnding::ReadFailed;
  }
  // Names made from an earlier input would send this board's outputs into
  // that board's files.
  Form1->NameOutputsForRun();
  // The naming splits the path again; the readers find the base path in
  // MessageBuffer as the run's start left it.
  SplitFilePath(run.InputPath, BasePath);
  MessageBuffer = BasePath;
  if (const std::optional<CommandEnding> refusal = CheckOutputFiles(run.InputPath)) return refusal;
  ComponentList.clear();
  return std::nullopt;
}
