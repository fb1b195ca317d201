#include "readers/scan_schad/schematic_subsheet.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/text_file.h"

namespace {

// How much of a sheet's first line is looked at: the binary sheets name
// themselves at its start.
constexpr size_t kFirstLineProbe = 4096;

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
  // Only a plain file is opened (a device such as /dev/zero never ends);
  // the sub-sheet read names what it is not.
  int error = 0;
  const int file = OpenPlainFile(path, O_RDONLY, error);
  if (file < 0) return false;
  std::string head(probe_size == 0 ? kFirstLineProbe : probe_size, '\0');
  size_t filled = 0;
  ssize_t got;
  while (filled < head.size() && (got = read(file, head.data() + filled, head.size() - filled)) > 0)
    filled += static_cast<size_t>(got);
  close(file);
  head.resize(filled);
  if (probe_size == 0) head.resize(FindLineEnd(head, 0).text_end);
  return head.find("Schematic Capture Binary File") != std::string::npos;
}
