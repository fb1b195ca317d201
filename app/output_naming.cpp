// Output naming from the input path (AutogenerateBrowse, ExtentionFix).
#include "app/output_naming.h"

#include "app/form1.h"
#include "app/machine_catalogue.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "model/path_key.h"
#include "model/path_split.h"

bool IsSameName(const std::string& a, const std::string& b) { return UpperText(a) == UpperText(b); }

std::string FreeOutputName(const std::string& base, const std::string& extension,
                           const std::vector<std::string>& taken) {
  auto is_taken = [&taken](const std::string& name) {
    for (const auto& other : taken)
      if (IsSameName(name, other)) return true;
    return false;
  };
  std::string name = base + extension;
  for (int copy = 2; is_taken(name); ++copy) name = base + "~" + std::to_string(copy) + extension;
  return name;
}

std::string AvoidInputName(const std::string& path, const std::string& input) {
  if (path.empty() || !IsSameName(path, input)) return path;
  // The extension starts at the last dot after the last folder separator.
  const size_t separator = path.find_last_of("\\/");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
    return FreeOutputName(path, "", {input});
  return FreeOutputName(path.substr(0, dot), UpperText(path.substr(dot)), {input});
}

namespace {

// The PIK list and both bills of materials, named from BasePath; then the
// machine program's "~2" rule for the extensions in the list.
void ProposeListNames(TForm1& form, std::initializer_list<const char*> collision_extensions) {
  const std::string input = form.ComboBox5->Text();
  SplitFilePath(input, BasePath);
  const std::string input_extension = UpperText(PathExt);
  form.OutputNamesInput = input;

  // A machine program that would replace the input: the input's extension
  // is one the machine writes too.
  std::string program = form.Edit2->Text();
  for (const char* extension : collision_extensions) {
    if (input_extension != extension) continue;
    const size_t dot = program.rfind('.');
    if (dot != std::string::npos && UpperText(program.substr(dot)) == extension)
      form.Edit2->SetText(BasePath + "~2" + extension);
  }
  form.Edit2->SetText(AvoidInputName(form.Edit2->Text(), input));

  // A list never takes the name of the input or of a machine file. Model
  // "Essemtec *.PIK" writes its program as base.PIK, the PIK list's own
  // name, and the list written after the program used to replace it.
  const std::vector<std::string> taken = {input, form.Edit2->Text(), form.Edit3->Text()};
  form.Edit4->SetText(FreeOutputName(BasePath, ".PIK", taken));
  form.Edit5->SetText(FreeOutputName(BasePath, ".BOM", taken));
  form.Edit6->SetText(FreeOutputName(BasePath, ".CSV", taken));
}

}  // namespace

void TForm1::ExtentionFix() {
  if (!CheckBox5->Checked()) return;
  ProposeListNames(*this, {".BRD", ".CAD", ".PCB"});
}

void TForm1::AutogenerateBrowse() {
  if (!CheckBox5->Checked()) return;
  SplitFilePath(ComboBox5->Text(), BasePath);
  RedrawSMTOutput();
  ProposeListNames(*this, {".BRD", ".CAD", ".CPA", ".PAF", ".PCB"});
}

std::vector<OutputField> RunOutputFields(TForm1& form) {
  // The second machine file is needed only by the models that write one;
  // for the others (the Zevatech PM-560 among them) its field is hidden and
  // may be empty.
  const MachineModel* model = FindMachineModel(form.ComboBox3->ItemIndex(), form.ComboBox4->ItemIndex());
  // Without a maker and model no machine program is written.
  std::vector<OutputField> fields;
  if (model) fields.push_back({form.Edit2, form.Label2, ""});
  if (model && model->Second.Caption) fields.push_back({form.Edit3, form.Label3, ""});
  fields.push_back({form.Edit4, form.Label4, ""});
  fields.push_back({form.Edit5, form.Label5, ""});
  fields.push_back({form.Edit6, form.Label6, " is it open in Excel?"});
  return fields;
}

std::string FieldCaption(const OutputField& field) {
  const std::string caption = field.Label->Caption();
  return "\"" + (caption.empty() ? field.Field->Name() : caption) + "\"";
}

bool IsNoOutputName(const std::string& text) {
  // The texts the fields hold until a name is chosen: written as files they
  // land in the working folder under these very names.
  static const char* const kDesignerTexts[] = {"SMT Output file", "Protel PIK Output file", "Text BOM file",
                                               "Excel CSV file", "C:\\My Documents"};
  if (text.find_first_not_of(" \t") == std::string::npos) return true;
  for (const char* designer : kDesignerTexts)
    if (IsSameName(text, designer)) return true;
  return false;
}

namespace {

// Names the outputs after the input box. With `input_changed` (the shown
// names were made from another input) every name gives way; otherwise the
// user's own names stay and only fields naming no output are filled.
// False when no field needed a name.
bool NameOutputsAfterInputBox(TForm1& form, bool input_changed) {
  std::vector<std::pair<TEdit*, std::string>> kept;
  bool unnamed = false;
  for (const OutputField& output : RunOutputFields(form)) {
    if (IsNoOutputName(output.Field->Text()))
      unnamed = true;
    else if (!input_changed)
      kept.emplace_back(output.Field, output.Field->Text());
  }
  if (!input_changed && !unnamed) return false;
  form.AutogenerateBrowse();
  for (const auto& [field, text] : kept) field->SetText(text);
  return true;
}

}  // namespace

void TForm1::NameOutputsForRun() {
  if (!CheckBox5->Checked()) return;
  if (NameOutputsAfterInputBox(*this, ComboBox5->Text() != OutputNamesInput))
    LogLine("output files named after " + ComboBox5->Text());
}

void TForm1::NameOutputsForBoard(const std::string& board) {
  if (!CheckBox5->Checked()) return;
  // The box names the board's file, perhaps spelt otherwise: names made
  // from any spelling of that file are this board's. Names made from
  // another file (a Browse to it, then the board's name typed back) would
  // put this board into that one's files. Names the naming never made
  // (typed, or restored with the naming off) are the user's own.
  const std::string named_after = OutputNamesInput;
  const bool other_file = !named_after.empty() && !NamesOneFile(named_after, board);
  if (!NameOutputsAfterInputBox(*this, other_file)) return;
  std::string line = "output files named after " + ComboBox5->Text();
  if (other_file) line += ", the board the lists hold; they were named after " + named_after;
  LogLine(line);
}
