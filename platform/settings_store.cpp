#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "model/file_sync.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "platform/ini_file.h"

namespace {
std::string g_folder;

std::string InvalidType(const std::string& name) { return "Invalid data type for '" + name + "'"; }

std::string KeyFile(const std::string& key) { return SettingsFolder() + "/" + key + ".ini"; }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

// Writes a whole file beside the old one and renames it into place, so a
// crash or a full disk leaves either the old settings or the new ones,
// never half a file. The old file's permissions are kept.
bool ReplaceFile(const std::string& path, std::string_view bytes) {
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && SyncDescriptor(fd);
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself lasts only once the folder is on the disk too.
  SyncFolder(std::filesystem::path(path).parent_path().string());
  return true;
}
}  // namespace

std::string SettingsFolder() {
  if (!g_folder.empty()) return g_folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::string(config) + "/Quorvantel";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.config/Quorvantel";
}

void SetSettingsFolder(std::string folder) { g_folder = std::move(folder); }

struct SettingsStore::Impl {
  bool open = false;
  bool changed = false;
  std::string key;
  std::string path;
  IniSection values;

  IniEntry* Find(const std::string& name) {
    const auto found = std::find_if(values.entries.begin(), values.entries.end(),
                                    [&](const IniEntry& entry) { return entry.name == name; });
    return found == values.entries.end() ? nullptr : &*found;
  }
  const IniEntry* Find(const std::string& name) const { return const_cast<Impl*>(this)->Find(name); }

  // Writes pending values and closes the key; false when the file could not
  // be written.
  bool Close() {
    const bool ok = !open || !changed || ReplaceFile(path, FormatIniSection(values, key));
    *this = Impl{};
    return ok;
  }
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::~SettingsStore() { impl_->Close(); }

bool SettingsStore::KeyExists(const std::string& key) const {
  std::error_code error;
  return std::filesystem::is_regular_file(KeyFile(key), error);
}

bool SettingsStore::OpenKey(const std::string& key, bool can_create) {
  impl_->Close();
  const std::string path = KeyFile(key);
  std::string bytes;
  if (KeyExists(key)) {
    if (!ReadFileBytes(path, bytes)) return false;
  } else {
    if (!can_create) return false;
    // An empty key still exists afterwards, as an opened registry key did.
    std::error_code error;
    std::filesystem::create_directories(SettingsFolder(), error);
    if (error) return false;
    bytes = FormatIniSection({}, key);
    if (!ReplaceFile(path, bytes)) return false;
  }
  impl_->values = ParseIniSection(bytes, key);
  impl_->key = key;
  impl_->path = path;
  impl_->open = true;
  return true;
}

void SettingsStore::CloseKey() {
  const std::string path = impl_->path;
  if (!impl_->Close()) throw RegistryError("Failed to write the settings file " + path);
}

bool SettingsStore::ValueExists(const std::string& name) const { return impl_->Find(name) != nullptr; }

std::vector<std::string> SettingsStore::ValueNames() const {
  std::vector<std::string> names;
  for (const IniEntry& entry : impl_->values.entries) names.push_back(entry.name);
  return names;
}

std::string SettingsStore::ReadString(const std::string& name) const {
  const IniEntry* entry = impl_->Find(name);
  if (!entry) return {};
  // A backslash sequence this store never writes means the value was spoilt
  // or written by something else; guessing its text could hand a wrong
  // path to the caller.
  auto text = UnescapeIniValue(entry->stored);
  if (!text) throw RegistryError(InvalidType(name));
  return std::move(*text);
}

int32_t SettingsStore::ReadInteger(const std::string& name) const {
  if (!ValueExists(name)) throw RegistryError("Failed to get data for '" + name + "'");
  const std::string value = ReadString(name);
  // Blanks around a number in a hand-edited file do no harm.
  const std::string_view text = TrimBlanksAndTabs(value);
  if (text.empty()) throw RegistryError(InvalidType(name));
  int32_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, 10);
  if (error != std::errc() || stop != end) throw RegistryError(InvalidType(name));
  return number;
}

bool SettingsStore::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

void SettingsStore::WriteString(const std::string& name, const std::string& value) {
  if (!impl_->open || !IsIniName(name)) throw RegistryError("Failed to set data for '" + name + "'");
  std::string stored = EscapeIniValue(value);
  if (IniEntry* entry = impl_->Find(name))
    entry->stored = std::move(stored);
  else
    impl_->values.entries.push_back({name, std::move(stored)});
  impl_->changed = true;
}

void SettingsStore::WriteInteger(const std::string& name, int32_t value) { WriteString(name, std::to_string(value)); }

void SettingsStore::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void SettingsStore::DeleteValue(const std::string& name) {
  auto& entries = impl_->values.entries;
  const auto gone = std::remove_if(entries.begin(), entries.end(), [&](const IniEntry& entry) { return entry.name == name; });
  if (gone == entries.end()) return;
  entries.erase(gone, entries.end());
  impl_->changed = true;
}
