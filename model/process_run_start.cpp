// Start of a run: the board is emptied and the input and every output are
// checked before anything is read or written.
#include <sys/stat.h>

#include <cstdio>

#include "app/form1.h"
#include "app/machine_catalogue.h"
#include "model/format_detection.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "platform/hosts.h"

namespace {

// Whether the file could be opened for writing, without emptying it: a run
// that stops early leaves the outputs of the previous run as they were. A
// file that did not exist is not left behind either. A name that the output
// writers take for a folder fails here too, before anything is read.
bool CanWriteFile(const std::string& path) {
  if (path.empty() || IsFolderName(path)) return false;
  struct stat info {};
  const bool existed = stat(path.c_str(), &info) == 0;
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return false;
  std::fclose(file);
  if (!existed) std::remove(path.c_str());
  return true;
}

struct OutputCheck {
  TEdit* Field;
  const char* FailureSuffix;
  bool Required;
};

bool CheckOutputFiles(const std::string& input_path) {
  TForm1& form = *Form1;
  // The second machine file is needed only by the models that write one;
  // for the others (the Zevatech PM-560 among them) its field is hidden and
  // may be empty.
  const MachineModel* model = FindMachineModel(form.ComboBox3->ItemIndex(), form.ComboBox4->ItemIndex());
  const bool second_file = model && model->Second.Caption;
  const OutputCheck checks[] = {
      {form.Edit2, "", true},
      {form.Edit3, "", second_file},
      {form.Edit4, "", true},
      {form.Edit5, "", true},
      {form.Edit6, " is it open in Excel?", true},
  };
  for (const OutputCheck& check : checks) {
    if (!check.Required) continue;
    const std::string& name = check.Field->Text();
    if (IsSameFile(name, input_path)) {
      LogLine(InputOverwriteRefusal(name));
      return false;
    }
    if (!CanWriteFile(name)) {
      LogLine("cannot open file " + name + check.FailureSuffix);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string InputOverwriteRefusal(const std::string& name) {
  return "refused to write over the input file: " + name;
}

bool StartProcessRun(ProcessRun& run) {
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
  LogLine(std::string(62, '-'));
  if (!ReadFileBytes(run.InputPath, run.InputBytes)) {
    LogLine("cannot open file " + run.InputPath);
    return false;
  }
  if (!CheckOutputFiles(run.InputPath)) return false;
  ComponentList.clear();
  return true;
}
