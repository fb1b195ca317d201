// Output naming from the input path (AutogenerateBrowse, ExtentionFix).
#include "app/output_naming.h"

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/globals.h"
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
