// The pick-and-place CSV list reader: generic lists (a header line naming
// the columns, one component per line) and VisualPlace lists (comment
// lines starting with "#" before the header, one of them naming the unit).
// It also draws a keep-out outline of the board size the Origin Calculator
// holds, as the list says nothing about the board.
#include <algorithm>
#include <string>

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_helpers.h"
#include "model/text_file.h"
#include "model/units.h"
#include "outputs/panel_settings.h"
#include "readers/board_readers.h"
#include "readers/csv_parser/csv_parser.h"
#include "readers/placement_rows.h"
#include "readers/read_outcome.h"
#include "readers/scan_schad/pcb_csv_columns.h"
#include "readers/scan_schad/program_file_check.h"
#include "readers/side_file.h"

namespace {

// Comma unless the list holds at least as many tabs as commas.
char FieldSeparator(std::string_view text) {
  const auto commas = std::count(text.begin(), text.end(), ',');
  const auto tabs = std::count(text.begin(), text.end(), '\t');
  return commas > tabs ? ',' : '\t';
}

bool IsPreambleLine(const std::string& line) { return TrimField(line).starts_with('#'); }

// The "#" lines before the header: how many, and the unit they name.
int CountPreamble(std::string_view text, int& unit_code) {
  LineReader lines(text);
  std::string line;
  int count = 0;
  while (lines.Next(line) && IsPreambleLine(line)) {
    unit_code = UnitCodeFromWords(UpperText(line), unit_code);
    ++count;
  }
  return count;
}

csv_row TrimmedRow(csv_row row) {
  for (std::string& field : row) field = TrimField(field);
  return row;
}

// Blank lines, lines of empty fields and "#" lines between the rows are no
// components.
bool HoldsComponent(const csv_row& row) {
  if (row.empty() || row[0].starts_with('#')) return false;
  return std::any_of(row.begin(), row.end(), [](const std::string& field) { return !field.empty(); });
}

// " 01 : text 02 : text ...", one line per row.
void TraceFields(OutputFile& trace, const csv_row& row) {
  std::string line;
  for (size_t i = 0; i < row.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    line += number.size() < 2 ? " 0" : " ";
    line += number;
    line += " : ";
    line += row[i];
  }
  line += '\n';
  trace.Write(line);
}

// What a component of the list is before its fields are read: on the top
// side, surface mount, with no reference or pad point.
void SetRowDefaults(T_Component& c) {
  c.PadSizeX = 2.0f;
  c.PadX = c.PadY = c.RefX = c.RefY = 0;
  c.PadArea = c.Holesize = 0;
  c.BigPad = c.is_throughhole = false;
  c.Layer = "TOP";
  c.is_top = true;
}

void SetLayer(T_Component& c, const std::string& field) {
  const std::string upper = UpperText(field);
  if (field.size() == 1 && SetSideFromLetter(c, field[0])) return;
  if (upper == "TOP") SetSideFromLetter(c, 'T');
  if (upper == "BOTTOM") SetSideFromLetter(c, 'B');
}

struct RowReader {
  const CsvColumns& Columns;
  int UnitCode;
  std::string XText, YText;  // the row's rightmost X and Y columns, for a fiducial

  float Length(const std::string& field) const { return LengthToMmCSV(field, UnitCode); }

  void Act(T_Component& c, CsvKey key, const std::string& field) {
    switch (key) {
      case CsvKey::Designator: c.Designator = field; break;
      case CsvKey::MidX:
        c.MidX = c.MinX = c.MaxX = Length(field);
        XText = field;
        break;
      case CsvKey::MidY:
        c.PadSizeY = 2.0f;
        c.MidY = c.MinY = c.MaxY = Length(field);
        YText = field;
        break;
      case CsvKey::Pattern: c.Pattern = field; break;
      case CsvKey::RefX: c.RefX = Length(field), XText = field; break;
      case CsvKey::RefY: c.RefY = Length(field), YText = field; break;
      case CsvKey::PadX: c.PadX = Length(field), XText = field; break;
      case CsvKey::PadY: c.PadY = Length(field), YText = field; break;
      case CsvKey::SMT: c.is_throughhole = field == "N" || field == "TH"; break;
      case CsvKey::Layer: SetLayer(c, field); break;
      case CsvKey::Rotation: c.Rotation = TextToFloat(field); break;
      case CsvKey::Comment: c.Comment = field; break;
    }
  }

  void Read(const csv_row& row) {
    T_Component& c = ComponentList.emplace_back();
    SetRowDefaults(c);
    XText.clear();
    YText.clear();
    for (int i = 0; i < static_cast<int>(row.size()); ++i)
      for (int key = 0; key < kCsvKeyCount; ++key)
        if (Columns.Column[key] == i) Act(c, static_cast<CsvKey>(key), row[i]);
    if (c.Comment.find("FID") != std::string::npos) TakeFiducialPosition(Length(XText), Length(YText));
  }
};

// Editors often save the last row without its line end: it is read like
// any other unless it is evidently short, as a file cut inside it leaves it:
// a quote left open (a line of one opening quote too), or fewer fields than
// the header and than the row before it. Either count alone is no sign:
// the row before may hold an unquoted comma in its comment, and the rows of
// a list may all leave its last, empty columns out.
bool LastRowCutShort(const csv_row& row, size_t header_fields, size_t fields_before, const csv_parser& parser) {
  return parser.enclosure_left_open() || (row.size() < header_fields && row.size() < fields_before);
}

// A header that is one field was split at the wrong separator (a list
// separated by semicolons is one such); without a designator column every
// part would be named after the list's first column. Either reads a board
// that is not there: the read fails.
bool HeaderCanBeRead(const csv_row& header, const CsvColumns& columns) {
  if (header.size() <= 1) {
    ReportReadFailed("the header line of this CSV file does not split into columns at the separators tried (comma "
                     "and tab): the list cannot be read");
    return false;
  }
  if (columns[CsvKey::Designator] == kNoColumn) {
    ReportReadFailed("the header line of this CSV file, split at the separators tried (comma and tab), has no "
                     "Designator or RefDes column: the list cannot be read");
    return false;
  }
  return true;
}

// The list names no board: its outline is the Origin Calculator's board
// size, from the origin.
void AddBoardSizeOutline() {
  GetPanelSettings(PanelBlock);
  const float w = PanelSettings.BoardSizeX, h = PanelSettings.BoardSizeY;
  const float ends[4][4] = {{0, 0, w, 0}, {0, 0, 0, h}, {0, h, w, h}, {w, 0, w, h}};
  for (const auto& end : ends) {
    T_Track& track = TrackList.emplace_back();
    track.ComponentIndex = 1;
    track.Layer = "KEEPOUT";
    track.is_top = true;
    track.Width = 1.0f;
    track.X1 = end[0], track.Y1 = end[1], track.X2 = end[2], track.Y2 = end[3];
  }
}

}  // namespace

void ReadPCBCSV(std::string_view bytes) {
  ResetBoardData();
  if (!MachineProgramCanBeWritten()) {
    LogLine("Is this file open in Excel ?");
    return;
  }
  LogLine("Reading PCB CSV file in Development...");
  LogLine("Contact the author if you can help with fixes or have a CSV file that will not read...");
  SetStatus("Reading  PCB CSV file in Development...");
  const std::string_view text = TextModeView(bytes);  // after a byte-order mark
  const std::string input_path = Form1->ComboBox5->Text();
  SplitFilePath(input_path, BasePath);
  OutputFile trace;
  if (!OpenReaderTrace(trace, input_path, BasePath + ".TST")) return;

  int unit_code = kUnitMm;
  csv_parser parser;
  parser.open_bytes(text);
  parser.set_enclosure('"', csv_parser::kOptionalEnclosure);
  parser.set_field_terminator(FieldSeparator(text));
  parser.set_line_terminator('\n');
  parser.lines_to_skip = CountPreamble(text, unit_code);
  parser.skip_leading_lines();

  csv_row header = TrimmedRow(parser.next_row());
  for (std::string& field : header) field = UpperText(field);
  TraceFields(trace, header);
  CsvColumns columns = MatchCsvHeader(header, unit_code);
  if (!HeaderCanBeRead(header, columns)) return;
  UseDefaultsForMissingColumns(columns);

  RowReader rows{columns, unit_code, {}, {}};
  const bool last_line_unended = EndsInsideLine(text);
  size_t fields_before = header.size();
  while (parser.more_rows()) {
    const csv_row row = TrimmedRow(parser.next_row());
    TraceFields(trace, row);
    // A row of nothing but its opening quote holds no text yet, but it is
    // the start of a part all the same.
    const bool started = HoldsComponent(row) || parser.enclosure_left_open();
    if (started && last_line_unended && !parser.more_rows() &&
        LastRowCutShort(row, header.size(), fields_before, parser)) {
      LogPartialLastRow(parser.lines_to_skip + parser.rows_read());
      break;
    }
    if (!HoldsComponent(row)) continue;
    fields_before = row.size();
    rows.Read(row);
  }
  AddBoardSizeOutline();
}
