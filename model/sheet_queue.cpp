/*
 * Gives the sub-sheet loop and its count their shared pieces: arithmetic that saturates at
 * kCappedUnits, texts numbered once each, and sheet files numbered once each by their canonical
 * name. SheetFiles::Outline reads a file ahead of its placing for the count, numbering every sheet
 * it names, and TakeBytes later hands those same bytes to the loop instead of reading the disk
 * again.
 */
#include "model/sheet_queue.h"

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "model/text_file.h"

// Testing b against kCappedUnits - a, not a + b against the cap, keeps the sum from wrapping.
uint64_t AddCapped(uint64_t a, uint64_t b) { return a >= kCappedUnits || b >= kCappedUnits - a ? kCappedUnits : a + b; }

uint64_t TimesCapped(uint64_t a, uint64_t b) {
  if (a == 0 || b == 0) return 0;
  // Dividing first keeps a * b from wrapping; the min clamps products that land just past the cap.
  return b > kCappedUnits / a ? kCappedUnits : std::min(a * b, kCappedUnits);
}

uint64_t ItemUnits(uint64_t items) { return TimesCapped(items, kUnitsPerItem); }

HeldTexts::HeldTexts() { Hold({}); }

uint32_t HeldTexts::Hold(std::string_view text) {
  const auto known = numbers_.find(text);
  if (known != numbers_.end()) return known->second;
  const auto number = static_cast<uint32_t>(texts_.size());
  // The map's key views the deque's element, which emplace_back never moves.
  numbers_.emplace(texts_.emplace_back(text), number);
  return number;
}

namespace {

// One name per file, however the sheets spell the path.
std::string SheetKey(const std::string& path) {
  // A file that is not there fails its first placing however it is
  // spelled; working out its one name would cost more than its count.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return path;
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

SheetFiles::SheetFiles(const std::string& top_sheet) {
  files_.emplace_back().read = true;
  files_[0].fetched = files_[0].opened = true;
  keys_.emplace(SheetKey(top_sheet), 0);
}

size_t SheetFiles::Number(const std::string& path) {
  const auto known = numbers_.find(path);
  if (known != numbers_.end()) return known->second;
  // Two spellings of one file meet on its canonical key and share a number; numbers_ then skips
  // the stat for a spelling seen before.
  const auto [key, added] = keys_.emplace(SheetKey(path), files_.size());
  if (added) files_.emplace_back().path = path;
  numbers_.emplace(path, key->second);
  return key->second;
}

void SheetFiles::Outline(const SubSheetReader& reader, size_t number) {
  SheetFile& file = files_[number];
  file.fetched = true;
  file.opened = ReadFileBytes(file.path, file.bytes);
  if (file.opened) file.outline = reader.outline(file.bytes);
  std::vector<size_t> named;
  named.reserve(file.outline.sheets.size());
  for (const std::string& sheet : file.outline.sheets) named.push_back(Number(sheet));
  files_[number].named_files = std::move(named);  // Number may have moved the file
}

bool SheetFiles::TakeBytes(SheetFile& file, std::string& bytes) {
  if (!file.fetched) return ReadFileBytes(file.path, bytes);
  // The swap leaves the caller's old contents in the file; clearing the outline frees what only
  // the count needed.
  bytes.swap(file.bytes);
  file.outline = SheetOutline();
  return file.opened;
}
