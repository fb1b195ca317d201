/*
 * Saves and restores the form's state in a settings store. File and field texts go through two
 * name/accessor tables, the check boxes are packed into one 32-bit mask, and combo indices,
 * captions and window geometry are stored as single values. RestoreSettings reads in a fixed
 * order: the maker before ComboBox4Load and the model index, and AutogenerateBrowse before the
 * mask is applied. WriteRegistry writes the same names back and rewrites the recent-files key,
 * deleting entries past the kept list. InstallBrowseSettingsStore hands the browse code callbacks
 * that open the key on each call and turn store errors into empty results.
 */
#include "app/settings.h"

#include <algorithm>
#include <charconv>

#include "app/file_selection.h"
#include "app/form1.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "platform/hosts.h"
#include "platform/settings_store.h"

namespace {

// One bit of the "CheckBoxes" mask: a box's check state or its visibility.
struct MaskBit {
  // Position in the mask, 0 to 31; shifts use 1u so bit 31 stays defined.
  int bit;
  // A member pointer lets one table serve both CheckBoxMask and ApplyCheckBoxMask; a box may
  // appear twice, once for its check state and once for its visibility.
  TCheckBox* TForm1::*box;
  bool visibility;
};

// Bits 20 and 26 belong to boxes that are gone; they are written as 0 and
// ignored when read.
constexpr MaskBit kMaskBits[] = {
    {0, &TForm1::CheckBox1, false},   {1, &TForm1::CheckBox2, false},   {2, &TForm1::CheckBox3, false},
    {3, &TForm1::CheckBox4, false},   {4, &TForm1::CheckBox5, false},   {5, &TForm1::CheckBox6, false},
    {6, &TForm1::CheckBox4, true},    {7, &TForm1::CheckBox8, false},   {8, &TForm1::CheckBox9, false},
    {9, &TForm1::CheckBox10, false},  {10, &TForm1::CheckBox11, false}, {11, &TForm1::CheckBox12, false},
    {12, &TForm1::CheckBox13, false}, {13, &TForm1::CheckBox15, false}, {14, &TForm1::CheckBox15, true},
    {15, &TForm1::CheckBox16, false}, {16, &TForm1::CheckBox17, false}, {17, &TForm1::CheckBox18, false},
    {18, &TForm1::CheckBox19, false}, {19, &TForm1::CheckBox20, false}, {21, &TForm1::CheckBox21, false},
    {22, &TForm1::CheckBox22, false}, {23, &TForm1::CheckBox23, false}, {24, &TForm1::CheckBox24, false},
    {25, &TForm1::CheckBox25, false}, {27, &TForm1::CheckBox25, true},  {28, &TForm1::CheckBox26, false},
    {29, &TForm1::CheckBox26, true},  {30, &TForm1::CheckBox27, false}, {31, &TForm1::CheckBox28, false},
};

// Bit 4 is CheckBox5's check state in kMaskBits; RestoreSettings tests it in the raw mask before
// the mask is applied.
constexpr uint32_t kAutogenerateBit = 1u << 4;

// Text values stored as the fields' own texts, read and written alike.
struct TextValue {
  const char* name;
  TEdit* (*field)(const TForm1&);
};
// A captureless lambda converts to the plain function pointer that TextValue holds.
#define FIELD(control) [](const TForm1& form) -> TEdit* { return form.control; }

// Read in RestoreSettings and written in WriteRegistry in this same order, so a name added here is
// both saved and restored.
const TextValue kFileValues[] = {
    {"Edit2File", FIELD(Edit2)},     {"Edit3File", FIELD(Edit3)},
    {"PIKOutputFile", FIELD(Edit4)}, {"BOMOutputFile", FIELD(Edit5)},
    {"CSVOutputFile", FIELD(Edit6)}, {"FixedFeedersFile", FIELD(Edit7)},
    {"Edit8File", FIELD(Edit8)},
};

// Board count, cost, sort order, grid files and the Origin Calculator, in
// the order they are read at start.
const TextValue kFieldValues[] = {
    {"No_Boards", FIELD(MaskEdit1)},   {"Cost/Component", FIELD(MaskEdit2)},
    {"DesignatorSort", FIELD(MaskEdit5)}, {"CSVFeeder", FIELD(Edit23)},
    {"CSVLibrary", FIELD(Edit24)},     {"Board1OriginX", FIELD(Edit15)},
    {"Board1OriginY", FIELD(Edit16)},  {"GapX", FIELD(Edit17)},
    {"GapY", FIELD(Edit19)},           {"NoBoardsX", FIELD(Edit18)},
    {"NoBoardsY", FIELD(Edit20)},      {"PCBOriginX", FIELD(Edit25)},
    {"PCBOriginY", FIELD(Edit26)},     {"BadMarkX", FIELD(Edit29)},
    {"BadMarkY", FIELD(Edit32)},       {"BoardSizeX", FIELD(Edit30)},
    {"BoardSizeY", FIELD(Edit37)},
};

#undef FIELD

// Logged one line at a time after a store error in RestoreSettings.
const char* const kReadErrorHelp[] = {
    "You may proceed at this time or hand delete the Registry key",
    "HKEY_CURRENT_USER\\Software\\Quorvantel on Windows 7",
    "or HKEY_LOCAL_USERSoftwareQuorvantel on Windows XP",
    "after exiting Quorvantel.",
    "Quorvantel writes the Windows Registry on Exit to save all screen and file settings",
    ",this can cause these minor Registry errors when moving between versions of Quorvantel",
};

// A window stored on a bigger desktop (or a desktop bigger than the form was
// laid out for) comes back at the designer's compact size.
void ApplyGeometryRule(TForm1& form) {
  const ScreenSize screen = VirtualScreenSize();
  // Any one of the four checks resets the form. A 1600-wide form on a 1280x1024 desktop is reset,
  // and a 1920x1080 desktop resets every stored size.
  if (form.Width > 1500 || form.Height > 1000 || screen.Width > 1500 || screen.Height > 1000) {
    form.Width = 695;
    form.Height = 516;
    form.Top = 145;
    form.Left = 253;
  }
}

// "MRU7" gives 7; other names give -1.
int RecentFileIndex(const std::string& name) {
  // "MRU" alone is rejected by the size test. from_chars accepts a leading minus, so "MRU-1" is
  // turned away by index < 0, "MRU7a" by stop != end, and an overflowing number by error.
  if (name.size() <= 3 || name.compare(0, 3, "MRU") != 0) return -1;
  int index = -1;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data() + 3, end, index, 10);
  if (error != std::errc() || stop != end || index < 0) return -1;
  return index;
}

}  // namespace

int32_t CheckBoxMask(const TForm1& form) {
  // Built unsigned so bit 31 can be set, then cast for WriteInteger.
  uint32_t mask = 0;
  for (const MaskBit& entry : kMaskBits) {
    const TCheckBox* box = form.*entry.box;
    if (entry.visibility ? box->Visible() : box->Checked()) mask |= 1u << entry.bit;
  }
  return static_cast<int32_t>(mask);
}

void ApplyCheckBoxMask(TForm1& form, int32_t stored) {
  // Every table bit is applied, so a bit stored as 0 unchecks or hides its box; bits absent from
  // the table are never read.
  const uint32_t mask = static_cast<uint32_t>(stored);
  for (const MaskBit& entry : kMaskBits) {
    TCheckBox* box = form.*entry.box;
    const bool set = (mask >> entry.bit) & 1u;
    if (entry.visibility)
      box->SetVisible(set);
    else
      box->SetChecked(set);
  }
}

bool RestoreSettings(TForm1& form) {
  SettingsStore store;
  // No key or no ProtelFile value leaves the designer defaults and still reports success; false
  // comes only from a store error.
  if (!store.KeyExists(kSettingsKey)) return true;
  try {
    if (!store.OpenKey(kSettingsKey, true)) return true;
    // The fixed-feeder dialog writes "FilterIndex3" at once, which can make
    // the key before any QUIT has filled it; such a key is no stored state
    // yet (restoring it used to fail at "ComboBox1" at every start).
    if (!store.ValueExists("ProtelFile")) return true;
    // The input text must be in place before AutogenerateBrowse, which names the outputs from it.
    form.ComboBox5->SetText(store.ReadString("ProtelFile"));
    for (const TextValue& value : kFileValues) value.field(form)->SetText(store.ReadString(value.name));
    form.ComboBox1->SetItemIndex(store.ReadInteger("ComboBox1"));
    form.ComboBox3->SetItemIndex(store.ReadInteger("ComboBox3"));
    // ComboBox4Load clears ComboBox4 and fills it with the restored maker's models, so the model
    // index can only be set after it.
    form.ComboBox4Load();
    form.ComboBox4->SetItemIndex(store.ReadInteger("ComboBox4"));
    FilterIndex = store.ReadInteger("FilterIndex");
    const int32_t mask = store.ReadInteger("CheckBoxes");
    // Names the outputs from the restored input while CheckBox5 is still in
    // its designer state (checked); the stored state is applied just after.
    if (static_cast<uint32_t>(mask) & kAutogenerateBit) form.AutogenerateBrowse();
    ApplyCheckBoxMask(form, mask);
    form.Edit3->SetVisible(store.ReadBool("Edit3"));
    form.Label3->SetVisible(store.ReadBool("Label3"));
    form.Browse3->SetVisible(store.ReadBool("Browse3"));
    form.Label2->SetCaption(store.ReadString("Label2String"));
    form.Label3->SetCaption(store.ReadString("Label3String"));
    // The stored geometry is applied first, so the size rule can reset it.
    form.Width = store.ReadInteger("Width");
    form.Height = store.ReadInteger("Height");
    form.Top = store.ReadInteger("Top");
    form.Left = store.ReadInteger("Left");
    ApplyGeometryRule(form);
    for (const TextValue& value : kFieldValues) value.field(form)->SetText(store.ReadString(value.name));
    // ComboBox1's text is taken again from the item at its restored index, and the status line
    // shows it.
    if (form.ComboBox1->ItemIndex() >= 0) form.ComboBox1->SetText(form.ComboBox1->Items[form.ComboBox1->ItemIndex()]);
    SetStatus(form.ComboBox1->Text());
    form.InputfileImage();
  } catch (const RegistryError& error) {
    SetStatus(error.what());
    LogLine(error.what());
    for (const char* line : kReadErrorHelp) LogLine(line);
    return false;
  }
  return true;
}

void RestoreRecentFiles(TForm1& form) {
  SettingsStore store;
  if (store.OpenKey(kRecentFilesKey, true)) {
    // Entries are read by index up to the number of values, as they were
    // always stored; a name in that range that is missing reads as an empty
    // text. A value that is no plain text is skipped, not fatal.
    const int count = static_cast<int>(store.ValueNames().size());
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) {
      const std::string name = "MRU" + std::to_string(i);
      try {
        // A skipped entry leaves no gap, so the entries after it move up one place.
        entries.push_back(store.ReadString(name));
      } catch (const RegistryError& error) {
        LogLine("Recently used file " + name + " skipped: " + error.what());
      }
    }
    // Duplicates are dropped and the list is capped before it reaches the combo box.
    for (const std::string& entry : RecentFilesToKeep(entries)) form.ComboBox5->Items.Add(entry);
  }
  try {
    // A failure here is only logged; the recent files already loaded stay.
    if (store.KeyExists(kSettingsKey) && store.OpenKey(kSettingsKey, true) && store.ValueExists("ProtelFile"))
      form.ComboBox5->SetText(store.ReadString("ProtelFile"));
  } catch (const RegistryError& error) {
    LogLine(error.what());
  }
}

void InstallBrowseSettingsStore() {
  BrowseSettingsStore browse;
  // ReadText opens the key without creating it and gives nullopt for a missing value as well as
  // for any store error.
  browse.ReadText = [](const std::string& name) -> std::optional<std::string> {
    try {
      SettingsStore store;
      if (store.OpenKey(kSettingsKey, false) && store.ValueExists(name)) return store.ReadString(name);
    } catch (const RegistryError&) {
    }
    return std::nullopt;
  };
  browse.ReadNumber = [](const std::string& name) -> std::optional<int> {
    try {
      SettingsStore store;
      if (store.OpenKey(kSettingsKey, false)) return store.ReadInteger(name);
    } catch (const RegistryError&) {
    }
    return std::nullopt;
  };
  // WriteNumber is the only callback that creates the key; it reports false when the key cannot be
  // opened or the write throws.
  browse.WriteNumber = [](const std::string& name, int value) {
    try {
      SettingsStore store;
      if (!store.OpenKey(kSettingsKey, true)) return false;
      store.WriteInteger(name, value);
      store.CloseKey();
      return true;
    } catch (const RegistryError&) {
      return false;
    }
  };
  SetBrowseSettingsStore(std::move(browse));
}

std::vector<std::string> RecentFilesToKeep(const std::vector<std::string>& entries) {
  std::vector<std::string> kept;
  for (const std::string& entry : entries) {
    // The cap is tested before the duplicate check, so nothing past the limit is examined. With a
    // limit of 2, {a, b, a, c} keeps {a, b}. The comparison is exact, so names differing only in
    // case both stay.
    if (static_cast<int>(kept.size()) >= kMaxRecentFiles) break;
    if (std::find(kept.begin(), kept.end(), entry) == kept.end()) kept.push_back(entry);
  }
  return kept;
}

void AddRecentFile(TStrings& list, const std::string& path) {
  if (path.empty()) return;
  // Removes each copy IndexOf finds, then inserts the path at the front and trims the list from
  // the tail.
  for (int index = list.IndexOf(path); index >= 0; index = list.IndexOf(path)) list.Delete(index);
  list.Insert(0, path);
  while (list.Count() > kMaxRecentFiles) list.Delete(list.Count() - 1);
}

void TForm1::WriteRegistry() {
  SettingsStore store;
  // An open failure throws to the caller, and write errors below also propagate; the recent-files
  // key is then left unwritten.
  if (!store.OpenKey(kSettingsKey, true)) throw RegistryError("Failed to create key " + std::string(kSettingsKey));
  store.WriteString("ProtelFile", ComboBox5->Text());
  for (const TextValue& value : kFileValues) store.WriteString(value.name, value.field(*this)->Text());
  store.WriteInteger("FilterIndex", FilterIndex);
  store.WriteInteger("FilterIndex3", FilterIndex3);
  std::string without_extension;
  // Called for the PathDrive and PathDir it sets; the path without extension is not used.
  SplitFilePath(ComboBox5->Text(), without_extension);
  store.WriteString("InitialDir", PathDrive + PathDir);
  store.WriteInteger("CheckBoxes", CheckBoxMask(*this));
  store.WriteBool("Label3", Label3->Visible());
  store.WriteBool("Edit3", Edit3->Visible());
  store.WriteBool("Browse3", Browse3->Visible());
  store.WriteInteger("Width", Width);
  store.WriteInteger("Height", Height);
  store.WriteInteger("Top", Top);
  store.WriteInteger("Left", Left);
  store.WriteString("Label2String", Label2->Caption());
  store.WriteString("Label3String", Label3->Caption());
  store.WriteInteger("ComboBox1", ComboBox1->ItemIndex());
  store.WriteInteger("ComboBox2", ComboBox2->ItemIndex());
  store.WriteInteger("ComboBox3", ComboBox3->ItemIndex());
  store.WriteInteger("ComboBox4", ComboBox4->ItemIndex());
  store.WriteInteger("ComboBox5", ComboBox5->ItemIndex());
  for (const TextValue& value : kFieldValues) store.WriteString(value.name, value.field(*this)->Text());
  store.CloseKey();

  // A failure to open the recent-files key returns quietly, after the settings are already saved.
  if (!store.OpenKey(kRecentFilesKey, true)) return;
  const std::vector<std::string> kept = RecentFilesToKeep(ComboBox5->Items.Items());
  // Entries are renumbered from MRU0, so gaps left by earlier starts close.
  for (size_t i = 0; i < kept.size(); ++i) store.WriteString("MRU" + std::to_string(i), kept[i]);
  // Entries past the list's end would come back at the next start.
  for (const std::string& name : store.ValueNames())
    if (RecentFileIndex(name) >= static_cast<int>(kept.size())) store.DeleteValue(name);
  store.CloseKey();
}
