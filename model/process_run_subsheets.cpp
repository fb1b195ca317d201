#include <filesystem>
#include <set>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "model/text_file.h"
#include "readers/read_outcome.h"

namespace {

// One name per file, however the sheets spell the path.
std::string SheetKey(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

void ReadSubSheets(const SubSheetReader& reader, SubSheetStyle style, const std::string& top_sheet) {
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
    if (entry->Binary) {
      ReportSubSheetNotRead(path, "is binary");
      break;
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
      LogBoardText(CannotReadFileLine(path));
      ReportSubSheetNotRead(path, "cannot be opened");
      break;
    }
    if (!reader.is_sheet(path, bytes)) {
      ReportSubSheetNotRead(path, "is not a sheet of the top sheet's format (" + reader.format + ")");
      break;
    }
    reader.read(bytes);
    if (ReadFailed()) {
      ReportSubSheetNotRead(path, "is cut");
      break;
    }
  }
  if (style == SubSheetStyle::Protel && !ReadFailed()) LogLine(Form1->ComboBox5->Text());
  if (style == SubSheetStyle::Altium) FileList.clear();
}
