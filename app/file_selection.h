// The Browse buttons: each runs its file dialog and, when the user chooses
// a file, puts the name into its field. A cancelled dialog changes nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

class TOpenDialog;

// The two settings values that Browse handlers read and write while the
// program runs: "InitialDir" (text) and "FilterIndex3" (number). The
// settings code installs its store; until it does, the values live in
// memory for the run. A missing value, or one of another type, reads as
// nullopt; a write that fails returns false.
struct BrowseSettingsStore {
  std::function<std::optional<std::string>(const std::string& name)> ReadText;
  std::function<std::optional<int>(const std::string& name)> ReadNumber;
  std::function<bool(const std::string& name, int value)> WriteNumber;
};
// An empty store (all three unset) restores the in-memory one.
void SetBrowseSettingsStore(BrowseSettingsStore store);

// The folder a dialog starts in for a field's text: the folder of the named
// file when that folder exists, else the user's home folder.
std::string StartFolderFor(const std::string& path);

// The user's home folder ("/" when the environment names none).
std::string HomeFolder();
