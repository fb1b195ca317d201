#include "feeders/grid_table_files.h"

#include <algorithm>

#include "app/form1.h"
#include "feeders/charbuffer.h"
#include "model/c_format.h"
#include "model/commit/commit.h"
#include "model/text_file.h"
#include "outputs/output_common.h"
#include "platform/hosts.h"

namespace {

bool NeedsQuotes(const std::string& field) {
  return std::any_of(field.begin(), field.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 1 && byte <= 32) || c == '"' || c == ',';
  });
}

void ReportLoadError(const std::string& text, const std::string& caption) {
  LogLine(text);
  SetStatus(text);
  ShowMessageBox(text, caption, MB_OK | MB_ICONERROR);
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Reads the header row; for a CSV bill of materials that is the first row
// starting with "Used" after the title lines, whose number depends on
// whether the costs were written.
bool ReadHeaderRow(TCharBuffer& reader, const std::string& name, std::vector<std::string>& header) {
  if (!reader.ExtractRowValues(header)) {
    ReportLoadError(reader.Error() + " (" + name + ")", "Error");
    return false;
  }
  if (header.empty() || header[0].find("Bill of Material") == std::string::npos) return true;
  SetStatus(name + " is a BOM file.");
  do {
    if (reader.Pos >= reader.Size) {
      ReportLoadError("no column titles (a row starting with \"Used\") found in " + name, "Error");
      return false;
    }
    if (!reader.ExtractRowValues(header)) {
      ReportLoadError(reader.Error() + " (" + name + ")", "Error");
      return false;
    }
  } while (header.empty() || !StartsWith(header[0], "Used"));
  return true;
}

void LoadGridTable(TStringGrid* grid, int first_col) {
  if (!grid) return;
  const std::string name = GridTableFileName(grid);
  std::string bytes;
  if (!ReadFileBytes(name, bytes)) {
    SetStatus("cannot open file " + name);
    LogLine(CannotReadFileLine(name));
    return;
  }
  if (bytes.empty()) {
    ReportLoadError("cannot read file " + name + ": the file is empty", "Error");
    return;
  }
  TCharBuffer reader(bytes);
  std::vector<std::string> header;
  if (!ReadHeaderRow(reader, name, header)) return;

  // The table is read apart from the grid and takes its place only once
  // the read is over: a run stopped midway (its limit) leaves the grid as
  // it was. A load that ends on an error in the file keeps the rows read
  // before it; the user sees why in a message box and in the log.
  const size_t fields = header.size();
  const size_t width = fields + static_cast<size_t>(first_col);
  std::vector<std::vector<std::string>> rows;
  const auto add_row = [&](std::vector<std::string>& values) {
    std::vector<std::string>& row = rows.emplace_back(width);
    std::move(values.begin(), values.end(), row.begin() + first_col);
  };
  add_row(header);
  std::string error;
  std::string caption = "Error";
  std::vector<std::string> values;
  while (reader.Pos < reader.Size) {
    if (!reader.ExtractRowValues(values)) {
      error = reader.Error() + " (" + name + ")";
      break;
    }
    if (values.size() != fields) {
      error = Format("Incorrect number of fields found in data Row %d\nExpected: %d  Found: %d",
                     static_cast<int>(rows.size()), static_cast<int>(fields), static_cast<int>(values.size()));
      caption = "Data Field Count Error";
      break;
    }
    add_row(values);
  }
  const int loaded = static_cast<int>(rows.size()) - 1;
  // A table without rows shows an empty row, not what the grid held before.
  if (loaded == 0) rows.emplace_back(width);
  // Column 0 of a grid with a fixed column keeps its texts.
  if (first_col > 0)
    for (size_t row = 0; row < rows.size() && row < static_cast<size_t>(grid->RowCount()); ++row)
      rows[row][0] = grid->Cell(0, static_cast<int>(row));
  std::string().swap(bytes);
  if (grid->ColWidths.empty()) grid->ColWidths.resize(1);
  grid->ColWidths[0] = 30;
  grid->ReplaceRows(std::move(rows));

  LogLine(Format("%i rows loaded from ", loaded) + name);
  if (!error.empty()) ReportLoadError(error, caption);
}

void SaveGridTable(TStringGrid* grid, int first_col) {
  if (!grid) return;
  const std::string name = GridTableFileName(grid);
  OutputFile out;
  // Binary, with CR LF written here: a line break inside a cell stays as
  // it was instead of gaining a CR.
  if (!out.Open(name, OutputFile::Binary)) {
    // A file the board was read from is refused, not locked: asking about
    // the spreadsheet would send the user looking for a program that holds
    // nothing.
    const std::string text = out.OpenError() == kFileReadError
                                 ? "refused to write over " + name + ", a file the board was read from"
                                 : "Cannot open file " + name + " is it open in Excel?";
    SetStatus(text);
    LogLine(text);
    return;
  }
  for (int row = 0; row < grid->RowCount(); ++row) {
    std::vector<std::string> cells = grid->RowCells(row);
    cells.erase(cells.begin(), cells.begin() + std::min<size_t>(static_cast<size_t>(first_col), cells.size()));
    out.Write(CommaText(cells));
    out.Write("\r\n");
  }
  if (!out.Close()) {
    const std::string line = CannotWriteFileLine(name, out.WriteError());
    SetStatus(line);
    LogLine(line);
    return;
  }
  LogLine(Format("%i rows saved to ", grid->RowCount()) + name);
}

}  // namespace

std::string GridTableFileName(const TStringGrid* grid) {
  if (!grid || !Form1) return {};
  const TForm1& form = *Form1;
  const std::pair<const TStringGrid*, const TEdit*> table[] = {
      {form.StringGrid1, form.Edit23}, {form.StringGrid2, form.Edit24}, {form.StringGrid3, form.Edit31},
      {form.StringGrid4, form.Edit8},  {form.StringGrid5, form.Edit7},  {form.StringGrid6, form.Edit33},
  };
  for (const auto& [table_grid, edit] : table)
    if (table_grid == grid) return edit->Text();
  return {};
}

std::string CommaText(const std::vector<std::string>& fields) {
  if (fields.size() == 1 && fields[0].empty()) return "\"\"";
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    const std::string& field = fields[i];
    if (!NeedsQuotes(field)) {
      text += field;
      continue;
    }
    text += CsvQuoted(field);
  }
  return text;
}

void LoadGridFromCSV(TStringGrid* grid) { LoadGridTable(grid, 1); }
void LoadGridFromCSVNoIndex(TStringGrid* grid) { LoadGridTable(grid, 0); }
void SaveGridToCSV(TStringGrid* grid) { SaveGridTable(grid, 1); }
void SaveGridToCSVAll(TStringGrid* grid) { SaveGridTable(grid, 0); }
