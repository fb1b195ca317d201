#include <filesystem>
#include <set>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "model/text_file.h"

namespace {

// One name per file, however the sheets spell the path.
std::string SheetKey(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

void ReadSubSheets(const SheetReader& read, SubSheetStyle style, const std::string& top_sheet) {
  LogLine("Reading SubSheets");
  std::set<std::string> sheets_read{SheetKey(top_sheet)};
  // The readers append to FileList while the loop runs; list iterators stay
  // valid across those appends.
  for (auto entry = FileList.begin(); entry != FileList.end(); ++entry) {
    const std::string path = entry->FileName;
    LogBoardText(path);
    MessageBuffer = path;
    if (style == SubSheetStyle::Protel) LogBoardText(path + " subsheet file processing");
    if (!sheets_read.insert(SheetKey(path)).second) {
      LogBoardText("subsheet already read: " + path);
      continue;
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
      LogBoardText(CannotReadFileLine(path));
      continue;
    }
    read(bytes);
  }
  if (style == SubSheetStyle::Protel) LogLine(Form1->ComboBox5->Text());
  if (style == SubSheetStyle::Altium) FileList.clear();
}
