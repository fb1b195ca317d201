#include "readers/scan_schad/schematic_subsheet.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/keyed_hash.h"
#include "model/plain_file.h"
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

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = UpperAscii(c);
  return folded;
}

// The folders listed for names in another letter case: by folder, the
// first file of each name, by the name upper-cased. A folder is listed
// once however many names look into it.
KeyedTextMap<KeyedTextMap<std::string>>& FolderListings() {
  static KeyedTextMap<KeyedTextMap<std::string>> listings;
  return listings;
}

const KeyedTextMap<std::string>& Listing(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const auto [listing, added] = FolderListings().try_emplace(folder.string());
  if (!added) return listing->second;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    listing->second.try_emplace(Folded(name), name);
  }
  return listing->second;
}

// The file of the path's name in another letter case, in the path's folder;
// the path unchanged when there is none.
std::string WithFileCase(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::exists(path, error)) return path;
  const fs::path wanted(path);
  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  const KeyedTextMap<std::string>& listing = Listing(folder);
  const auto found = listing.find(Folded(wanted.filename().string()));
  if (found == listing.end()) return path;
  return (wanted.has_parent_path() ? folder / found->second : fs::path(found->second)).string();
}

}  // namespace

void ForgetFolderListings() { FolderListings().clear(); }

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
