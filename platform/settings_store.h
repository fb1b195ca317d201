// The program's settings store: a small registry-like key/value store over
// INI files in the per-user configuration folder. A key is one file
// (<folder>/<key>.ini) holding one section named like the key, so the key
// "Settings" is Settings.ini with the section [Settings]. Values are kept
// under their own names, verbatim (see platform/ini_file.h for the format);
// a file is only rewritten when a value changed, and then as a whole.
//
// The files carry no types: a number is a decimal integer in text. Reading a
// number that is missing or does not read as a 32-bit integer throws
// RegistryError, as reading a registry value stored with another type did,
// so callers keep their "stop at the first bad value" behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder that holds the INI files: the folder set by SetSettingsFolder,
// else $XDG_CONFIG_HOME/Quorvantel, else ~/.config/Quorvantel.
std::string SettingsFolder();
// Tests point the store at a scratch folder; an empty text restores the
// per-user folder.
void SetSettingsFolder(std::string folder);

class SettingsStore {
 public:
  SettingsStore();
  ~SettingsStore();  // writes what is pending; errors are lost here, so call CloseKey
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool KeyExists(const std::string& key) const;
  // Opens a key, creating its file (with an empty section) when allowed.
  // False when the key does not exist and may not be created, or the file
  // cannot be made or read. A key left open is closed first (its write
  // errors are lost there, as in the destructor).
  bool OpenKey(const std::string& key, bool can_create);
  // Writes the pending values of the open key to its file and closes it.
  // Throws RegistryError when the file cannot be written.
  void CloseKey();

  bool ValueExists(const std::string& name) const;
  // Names of the key's values, in the file's order.
  std::vector<std::string> ValueNames() const;

  // A missing text value reads as an empty text; a value the file cannot
  // give back exactly (a backslash sequence the store never writes) throws
  // RegistryError.
  std::string ReadString(const std::string& name) const;
  int32_t ReadInteger(const std::string& name) const;
  bool ReadBool(const std::string& name) const;  // a number; true when not 0

  // Throws RegistryError when no key is open or the name cannot be a name in
  // the file (it holds "=", CR or LF).
  void WriteString(const std::string& name, const std::string& value);
  void WriteInteger(const std::string& name, int32_t value);
  void WriteBool(const std::string& name, bool value);
  void DeleteValue(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
