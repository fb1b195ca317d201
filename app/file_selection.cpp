// The Browse buttons of every tab and the recently-used input list they
// keep. Every handler leaves its field alone when the dialog is cancelled:
// a cancel used to empty the field or put back a stale name, and the CAD
// input's cancel then renamed every output after an empty path.
#include "app/file_selection.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/form1.h"
#include "app/machine_catalogue.h"
#include "app/output_naming.h"
#include "app/settings.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"

namespace {

struct MemorySettings {
  std::map<std::string, std::string> texts;
  std::map<std::string, int> numbers;
};

BrowseSettingsStore MemoryStore() {
  auto memory = std::make_shared<MemorySettings>();
  BrowseSettingsStore store;
  store.ReadText = [memory](const std::string& name) -> std::optional<std::string> {
    auto found = memory->texts.find(name);
    if (found == memory->texts.end()) return std::nullopt;
    return found->second;
  };
  store.ReadNumber = [memory](const std::string& name) -> std::optional<int> {
    auto found = memory->numbers.find(name);
    if (found == memory->numbers.end()) return std::nullopt;
    return found->second;
  };
  store.WriteNumber = [memory](const std::string& name, int value) {
    memory->numbers[name] = value;
    return true;
  };
  return store;
}

BrowseSettingsStore& Store() {
  static BrowseSettingsStore store = MemoryStore();
  return store;
}

bool IsExistingFolder(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_directory(path, ignored);
}

bool IsExistingFile(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

// The folder part of a path, separator included; empty when it has none.
std::string FolderOf(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// A dialog for a field opens on the field's file in that file's folder;
// a field that names no usable file opens on the home folder.
void PresetDialog(TOpenDialog& dialog, const std::string& current) {
  dialog.InitialDir = StartFolderFor(current);
  dialog.FileName = (!current.empty() && !IsFolderName(current) && IsExistingFolder(FolderOf(current))) ? current : "";
}

bool BrowseInto(TOpenDialog& dialog, TEdit& field) {
  PresetDialog(dialog, field.Text());
  if (!dialog.Execute()) return false;
  field.SetText(dialog.FileName);
  return true;
}

// Keeps the input shown before a new one is chosen: it replaces the entry
// that is selected in the list, or, when none is, goes to the top of the
// list if it names an existing file (the list keeps no duplicates and at
// most kMaxRecentFiles entries).
void RememberRecentInput(TComboBox& combo) {
  const std::string current = combo.Text();
  const int selected = combo.ItemIndex();
  if (selected >= 0) {
    combo.Items.Set(selected, current);
    return;
  }
  if (IsExistingFile(current)) AddRecentFile(combo.Items, current);
}

}  // namespace

void SetBrowseSettingsStore(BrowseSettingsStore store) {
  if (!store.ReadText && !store.ReadNumber && !store.WriteNumber) store = MemoryStore();
  Store() = std::move(store);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/";
}

std::string StartFolderFor(const std::string& path) {
  if (path.empty() || IsFolderName(path)) return HomeFolder();
  const std::string folder = FolderOf(path);
  return IsExistingFolder(folder) ? folder : HomeFolder();
}

void TForm1::Browse1Click() {
  std::string initial_dir;
  if (Store().ReadText) initial_dir = Store().ReadText("InitialDir").value_or("");
  OpenDialog1->FilterIndex = FilterIndex;
  OpenDialog1->InitialDir = IsExistingFolder(initial_dir) ? initial_dir : StartFolderFor(ComboBox5->Text());
  if (!OpenDialog1->Execute()) return;
  RememberRecentInput(*ComboBox5);
  const std::string chosen = OpenDialog1->FileName;
  ComboBox5->SetItemIndex(ComboBox5->Items.IndexOf(chosen));
  ComboBox5->SetText(chosen);
  FilterIndex = OpenDialog1->FilterIndex;
  InputfileImage();
  AutogenerateBrowse();
}

void TForm1::Browse2Click() {
  // The dialog offers the chosen model's file type.
  ApplyModelDialogs(*this);
  PresetDialog(*SaveDialog1, Edit2->Text());
  if (!SaveDialog1->Execute()) return;
  const std::string chosen = SaveDialog1->FileName;
  RedrawSMTOutput();
  Edit2->SetText(chosen);
}

void TForm1::Browse3Click() { BrowseInto(*SaveDialog2, *Edit3); }
void TForm1::Browse4Click() { BrowseInto(*SaveDialog3, *Edit4); }
void TForm1::Browse5Click() { BrowseInto(*SaveDialog4, *Edit5); }
void TForm1::Browse6Click() { BrowseInto(*SaveDialog5, *Edit6); }
void TForm1::Browse7Click() { BrowseInto(*SaveDialog5, *Edit23); }
void TForm1::Browse8Click() { BrowseInto(*OpenDialog2, *Edit31); }
void TForm1::Browse9click() { BrowseInto(*OpenDialog2, *Edit24); }

void TForm1::Browse10Click() {
  const auto stored = Store().ReadNumber ? Store().ReadNumber("FilterIndex3") : std::nullopt;
  FilterIndex3 = stored.value_or(0);
  SaveDialog5->FilterIndex = FilterIndex3;
  if (!BrowseInto(*SaveDialog5, *Edit7)) return;
  FilterIndex3 = SaveDialog5->FilterIndex;
  if (!Store().WriteNumber || !Store().WriteNumber("FilterIndex3", FilterIndex3)) FilterIndex3 = 0;
  std::string base;
  SplitFilePath(Edit7->Text(), base);
  const std::string extension = UpperText(PathExt);
  FixedFeederFileIsJukiKE = extension == ".G3C" || extension == ".G3G";
}

void TForm1::Browse11Click() { BrowseInto(*SaveDialog5, *Edit8); }

// The component and fiducial lists are saved as CSV files, like the other
// grids, so these take the CSV dialog.
void TForm1::Browse12Click() { BrowseInto(*SaveDialog5, *Edit33); }
void TForm1::Browse13Click() { BrowseInto(*SaveDialog5, *Edit38); }
