#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <charconv>
#include <cstdlib>

namespace {
std::string g_folder;

std::string InvalidType(const std::string& name) { return "Invalid data type for '" + name + "'"; }

// Numbers the store wrote itself may come back typed within one run (QSettings
// keeps parsed files cached); from a file they always come back as text.
bool IsNumberType(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
      return true;
    default:
      return false;
  }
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
  std::unique_ptr<QSettings> settings;
  std::string key;
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::~SettingsStore() = default;

namespace {
QString KeyFile(const std::string& key) { return QString::fromStdString(SettingsFolder() + "/" + key + ".ini"); }
}  // namespace

bool SettingsStore::KeyExists(const std::string& key) const { return QFileInfo(KeyFile(key)).isFile(); }

bool SettingsStore::OpenKey(const std::string& key, bool can_create) {
  impl_->settings.reset();
  const QString path = KeyFile(key);
  if (!QFileInfo(path).isFile()) {
    if (!can_create) return false;
    // An empty key still exists afterwards, as an opened registry key did.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QByteArray("[") + QByteArray::fromStdString(key) + "]\n");
    if (!file.flush()) return false;
  }
  impl_->settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
  impl_->settings->beginGroup(QString::fromStdString(key));
  impl_->key = key;
  return true;
}

void SettingsStore::CloseKey() {
  if (!impl_->settings) return;
  impl_->settings->sync();
  const bool failed = impl_->settings->status() != QSettings::NoError;
  const std::string path = impl_->settings->fileName().toStdString();
  impl_->settings.reset();
  if (failed) throw RegistryError("Failed to write the settings file " + path);
}

bool SettingsStore::ValueExists(const std::string& name) const {
  return impl_->settings && impl_->settings->contains(QString::fromStdString(name));
}

std::vector<std::string> SettingsStore::ValueNames() const {
  std::vector<std::string> names;
  if (!impl_->settings) return names;
  for (const QString& name : impl_->settings->allKeys()) names.push_back(name.toStdString());
  return names;
}

std::string SettingsStore::ReadString(const std::string& name) const {
  if (!ValueExists(name)) return {};
  const QVariant value = impl_->settings->value(QString::fromStdString(name));
  if (value.typeId() == QMetaType::QString || IsNumberType(value)) return value.toString().toStdString();
  // An unquoted comma makes QSettings read a list; the text cannot be told
  // back exactly, so it is a value of another type.
  throw RegistryError(InvalidType(name));
}

int32_t SettingsStore::ReadInteger(const std::string& name) const {
  if (!ValueExists(name)) throw RegistryError("Failed to get data for '" + name + "'");
  const QVariant value = impl_->settings->value(QString::fromStdString(name));
  if (value.typeId() != QMetaType::QString && !IsNumberType(value)) throw RegistryError(InvalidType(name));
  const std::string text = value.toString().trimmed().toStdString();
  int32_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, 10);
  if (text.empty() || error != std::errc() || stop != end) throw RegistryError(InvalidType(name));
  return number;
}

bool SettingsStore::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

void SettingsStore::WriteString(const std::string& name, const std::string& value) {
  if (!impl_->settings) throw RegistryError("Failed to set data for '" + name + "'");
  impl_->settings->setValue(QString::fromStdString(name), QString::fromStdString(value));
}

void SettingsStore::WriteInteger(const std::string& name, int32_t value) {
  if (!impl_->settings) throw RegistryError("Failed to set data for '" + name + "'");
  impl_->settings->setValue(QString::fromStdString(name), QString::number(value));
}

void SettingsStore::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void SettingsStore::DeleteValue(const std::string& name) {
  if (impl_->settings) impl_->settings->remove(QString::fromStdString(name));
}
