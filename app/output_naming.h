// Output names proposed from the input path, and the rule that no proposed
// output takes the name of the input or of another output.
#pragma once

#include <string>
#include <vector>

class TEdit;
class TForm1;
class TLabel;

// Whether two names are one file name for the program's purpose: names are
// compared without regard to letter case, as the machine's own file system
// would, so demo.pik and demo.PIK count as the same file.
bool IsSameName(const std::string& a, const std::string& b);

// base + extension, or, when that name is among the taken ones, the first
// free of base + "~2" + extension, base + "~3" + extension, ...
std::string FreeOutputName(const std::string& base, const std::string& extension,
                           const std::vector<std::string>& taken);

// When path is the input path itself, the same name with "~2" before its
// upper-cased extension; otherwise path unchanged.
std::string AvoidInputName(const std::string& path, const std::string& input);

// One output field of the Files page as the run sees it.
struct OutputField {
  TEdit* Field;
  TLabel* Label;
  const char* FailureSuffix;  // after the name in "cannot open file"
};
// The output fields the run writes for the chosen machine: the machine
// program, its second file when the model has one, the PIK list and the
// text and CSV bills of materials.
std::vector<OutputField> RunOutputFields(TForm1& form);
// How the log names a field: its label's caption, in double quotes.
std::string FieldCaption(const OutputField& field);
// Whether a field's text names no output: empty, or still a designer text
// ("Text BOM file", "C:\My Documents", ...).
bool IsNoOutputName(const std::string& text);
