#include "readers/scan_schad/schematic_subsheet.h"

#include <filesystem>
#include <fstream>

#include "app/form1.h"
#include "model/ascii_text.h"

namespace {

std::string InputFolder() {
  const std::string input = Form1->ComboBox5->Text();
  const size_t separator = input.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : input.substr(0, separator + 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

// The file of the path's name in another letter case, in the path's folder;
// the path unchanged when there is none.
std::string WithFileCase(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::exists(path, error)) return path;
  const fs::path wanted(path);
  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  const std::string name = wanted.filename().string();
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string candidate = entry->path().filename().string();
    if (SameIgnoringCase(candidate, name)) return (wanted.has_parent_path() ? folder / candidate : fs::path(candidate)).string();
  }
  return path;
}

}  // namespace

std::string SubSheetPath(std::string_view name) {
  std::string path = InputFolder();
  for (char c : name) path += c == '\\' ? '/' : c;
  return WithFileCase(path);
}

bool SubSheetIsBinary(const std::string& path, size_t probe_size) {
  std::ifstream probe(path, std::ios::binary);
  if (!probe) return false;
  std::string head;
  if (probe_size == 0) {
    std::getline(probe, head);
  } else {
    head.resize(probe_size);
    probe.read(head.data(), static_cast<std::streamsize>(probe_size));
    head.resize(static_cast<size_t>(probe.gcount()));
  }
  return head.find("Schematic Capture Binary File") != std::string::npos;
}
