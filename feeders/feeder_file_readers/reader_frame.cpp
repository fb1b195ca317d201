/*
 * Finds the edit that names a feeder grid's file, reads that file whole, checks that a format's
 * header fits, lays out the grid a reader fills, and reports unsupported file types. A grid
 * outside the six pairs, or no Form1, makes ReadFeederGridFile fail with a log line.
 */
#include "feeders/feeder_file_readers/reader_frame.h"

#include <utility>

#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "model/text_file.h"

TEdit* FeederGridFileEdit(const TStringGrid* grid) {
  if (!grid || !Form1) return nullptr;
  const std::pair<const TStringGrid*, TEdit*> pairs[] = {
      {Form1->StringGrid1, Form1->Edit23}, {Form1->StringGrid2, Form1->Edit24}, {Form1->StringGrid3, Form1->Edit31},
      {Form1->StringGrid4, Form1->Edit8},  {Form1->StringGrid5, Form1->Edit7},  {Form1->StringGrid6, Form1->Edit33},
  };
  for (const auto& [g, edit] : pairs)
    if (g == grid) return edit;
  return nullptr;
}

bool ReadFeederGridFile(const TStringGrid* grid, std::string& bytes) {
  const TEdit* edit = FeederGridFileEdit(grid);
  // With no edit the path stays empty, so the log line names no file.
  const std::string path = edit ? edit->Text() : std::string();
  if (!edit || !ReadFileBytes(path, bytes)) {
    LogLine(CannotReadFileLine(path));
    return false;
  }
  return true;
}

bool FeederFileHeaderPresent(std::string_view bytes, size_t header_bytes, const char* format) {
  // For a 24-byte header, a 20-byte file fails here, while a file of exactly 24 bytes passes with
  // room for no record.
  if (bytes.size() >= header_bytes) return true;
  LogLine(std::string("The file is too short for a ") + format + " header");
  return false;
}

void SetUpFeederFileGrid(TStringGrid* grid, const std::vector<std::string>& headers) {
  TGridUpdate update(grid);
  grid->SetColCount(static_cast<int>(headers.size()));
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  grid->Clear();
  grid->SetRowCount(2);
  grid->ColWidths.assign(headers.size(), 40);
  grid->SetRowCells(0, headers);
  grid->SetRowCells(1, {});
}

void ReportNoFeederFileReader(const std::string& path) {
  const std::string text = "There is no feeder file reader for this file type: " + path;
  LogLine(text);
  SetStatus(text);
}
