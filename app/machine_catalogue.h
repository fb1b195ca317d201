// The machine catalogue: makers and their models in the order of the
// Options page's lists, and what each model needs on the Files tab. The pair
// (maker index, model row) is the machine's identity: the settings store
// both indices and the output dispatcher picks its writer by them, so rows
// are only ever appended, never reordered.
#pragma once

#include <string>
#include <vector>

class TComboBox;

// The second output file of a model (feeder set-up, panel or database file).
struct SecondMachineFile {
  const char* Caption = nullptr;  // nullptr: the model writes no second file
  const char* Suffix = nullptr;
  bool Shown = false;             // a row with a caption may still stay hidden
};

// How a model sets the save dialog of its second file.
struct SecondDialogSetting {
  const char* FilterExtension = nullptr;   // standard filter of this extension; nullptr keeps the filter
  const char* DefaultExtension = nullptr;  // nullptr keeps the default extension
};

// Text that marks "leave the dialog's common setting" in a model row.
inline constexpr const char* kCommonSetting = "";

struct MachineModel {
  const char* Item;     // the row of ComboBox4
  const char* Caption;  // Label2
  const char* Suffix;   // appended to the input path without extension
  // Filter of the machine program's dialog: nullptr gives the standard
  // filter of the suffix, kCommonSetting keeps "All files", other texts are
  // taken as they are.
  const char* Filter = nullptr;
  bool SetsDefaultExtension = true;
  SecondMachineFile Second = {};
  SecondDialogSetting SecondDialog = {};
  const char* Logo = nullptr;  // replaces the maker's logo
  bool ShowsYamahaOptions = false;   // CheckBox15 shown, CheckBox27 hidden
  bool ShowsChuckingOptions = false;  // CheckBox25 and CheckBox26 shown
  // The machine writes fixed names into the input's folder; Suffix is then
  // the first of them and is put after the input's drive and folder.
  bool InInputFolder = false;
};

struct MachineMaker {
  const char* Name;  // the item of ComboBox3
  const char* Logo;
  std::vector<MachineModel> Models;
};

inline constexpr int kTestMakerIndex = 15;

const std::vector<MachineMaker>& MachineCatalogue();

// The selected model, or nullptr when no maker or no model is selected.
const MachineModel* FindMachineModel(int maker_index, int model_row);

// The maker list of ComboBox3, in catalogue order.
void LoadMakerList(TComboBox& combo);

// "PGO file (*.PGO)|*.PGO|All files (*.*)|*.*" for ".PGO": the dialog filter
// of the extension after the suffix's last dot, in the suffix's own case.
std::string StandardFilter(const std::string& suffix);
// "PGO" for ".PGO" and "PCB.CSV" gives "CSV".
std::string StandardExtension(const std::string& suffix);

class TForm1;
// The filter and default extension of the two machine-file save dialogs for
// the selected model (the part of RedrawSMTOutput that touches no field).
void ApplyModelDialogs(TForm1& form);
