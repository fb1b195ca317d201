// Keeping the main form's state between runs: the settings key and the
// recently-used input files (see platform/settings_store.h for the files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/strings.h"

class TForm1;

inline constexpr char kSettingsKey[] = "Settings";
inline constexpr char kRecentFilesKey[] = "MRU";
// The recently-used list never grows past this; older entries drop off.
inline constexpr int kMaxRecentFiles = 20;

// Start-up step 5: puts the stored values into the form. False when a value
// could not be read; the status bar and the log then say so, and the values
// after it keep their designer state.
bool RestoreSettings(TForm1& form);
// Start-up steps 7 and 8: the recently-used list into ComboBox5, then the
// stored input file once more as its text.
void RestoreRecentFiles(TForm1& form);

// Lets the Browse handlers read and write their two values ("InitialDir",
// "FilterIndex3") in the settings key while the program runs.
void InstallBrowseSettingsStore();

// The check boxes and four visibilities as one 32-bit mask; CheckBox28 is
// bit 31, so a mask with it set is stored as a negative number.
int32_t CheckBoxMask(const TForm1& form);
void ApplyCheckBoxMask(TForm1& form, int32_t mask);

// Puts a path at the top of the recently-used list, removing an older copy
// and what falls past kMaxRecentFiles. Empty texts are not remembered.
void AddRecentFile(TStrings& list, const std::string& path);
// The entries that are stored: the first kMaxRecentFiles distinct ones.
std::vector<std::string> RecentFilesToKeep(const std::vector<std::string>& entries);
