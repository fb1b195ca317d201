/*
 * Writes five FlexProg data files from one routine driven by a table of Variant constants. Each
 * public writer passes its Variant to WriteFlexProgCAD, which writes the variant's first line, the
 * common "!" head, the variant's field lines, an optional board row and one placement row per
 * placed component. The Variant picks the progress texts, whether a board row is written and in
 * which format, and which RowKind builds the placement rows. WriteBoardRow and PlacementRow share
 * the one WriterRun that is created after the fixed lines, and it turns the board's floats into
 * printable numbers.
 */
#include <span>
#include <string>

#include "app/form1.h"
#include "machines/flexprog/flexprog_common.h"
#include "machines/flexprog/flexprog_writers.h"
#include "machines/writer_frame.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"
#include "outputs/panel_settings.h"

namespace {

// Selects which fields a placement row carries. The numbers in the comments name the file variants
// that use each kind.
enum class RowKind {
  Turn,            // x, y, whole degrees (470)
  Id,              // x, y, rotation, the value as an id (560)
  NameAndPattern,  // x, y, rotation, designator, name, pattern (570)
  Name,            // x, y, rotation, designator, name (620, 800)
};

// Describes one file variant. It holds the three progress texts handed to
// AnnounceUnfinishedWriter, the fixed field lines, the board-row format and the way placement rows
// are built. Its fields span views static arrays, so those arrays outlive every run.
struct Variant {
  const char* log;
  const char* writing;
  const char* status;
  const char* first_line;
  std::span<const char* const> fields;  // the field lines after the common head
  // This is a printf format that takes the job and eight numbers. A nullptr here makes
  // WriteFlexProgCAD skip the board row.
  const char* board_row;                // none in the 470 file
  // This is true only for the 560 variant, whose board row takes the job with its blanks removed.
  bool job_without_blanks;
  RowKind row;
  // This is the number of characters kept from the name, pattern or id text. It is 0 for the 470
  // variant, whose Turn rows write no text.
  size_t name_width;
};

const char* const kCommonHead[] = {
    "! DIMENSION UNITS =  millimeters", "! ROTATION UNITS  =  degrees",      "! BOARD VIEW      =  top",
    "! BOARD ROTATION  =  0",           "! BOARD WIDTH     =      0.000000", "!",
};

const char* const kFields470[] = {
    "! PWB FIELDS - ", "!", "! CIRCUIT FIELDS - ", "!", "! PLACEMENT FIELDS - x, y, rotation,", "!",
};
const char* const kFields560[] = {
    "! PWB FIELDS - id, ref-x, ref-y, boc-x, boc-y, boc-x, boc-y,",
    "!              boc-x, boc-y, fiducial size,",
    "!",
    "! CIRCUIT FIELDS -",
    "!",
    "! PLACEMENT FIELDS - x, y, rotation, id,",
    "!",
    "!",
};
// This differs from kFields560 only in the trailing blank after "fiducial size,".
const char* const kFields570[] = {
    "! PWB FIELDS - id, ref-x, ref-y, boc-x, boc-y, boc-x, boc-y,",
    "!              boc-x, boc-y, fiducial size, ",
    "!",
    "! CIRCUIT FIELDS -",
    "!",
    "! PLACEMENT FIELDS - x, y, rotation, id,",
    "!",
    "!",
};

// The 570 and 620 variants share this board-row format. The 560 and 800 variants carry their own,
// which differ in spacing, and the 800 format adds a 0.000 field before 2.000.
constexpr const char* kBoardRow570 = "%s, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f   2.000";

constexpr const char* kWriting = "Writing Zevatech FlexProg in Development...";

const Variant k470 = {.log = "generating Zevatech 460 file...",
                      .writing = kWriting,
                      .status = "Writing Zevatech 460 FlexProg in Development...",
                      .first_line = "! 470 data file",
                      .fields = kFields470,
                      .board_row = nullptr,
                      .job_without_blanks = false,
                      .row = RowKind::Turn,
                      .name_width = 0};
const Variant k560 = {.log = "generating Zevatech 560 file...",
                      .writing = kWriting,
                      .status = "Writing Zevatech FlexProg PM-560 in Development...",
                      .first_line = "! 560 data file",
                      .fields = kFields560,
                      .board_row = "%s, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f,  %7.3f, %7.3f,  2.000",
                      .job_without_blanks = true,
                      .row = RowKind::Id,
                      .name_width = 5};
const Variant k570 = {.log = "generating Zevatech 570 file...",
                      .writing = kWriting,
                      .status = kWriting,
                      .first_line = "! 570 data file",
                      .fields = kFields570,
                      .board_row = kBoardRow570,
                      .job_without_blanks = false,
                      .row = RowKind::NameAndPattern,
                      .name_width = 10};
// The 620 file takes the 570 field lines and board row, but its rows leave out the pattern and cut
// names to 15 characters.
const Variant k620 = {.log = "generating Juki 620 file...",
                      .writing = "Writing Juki 620 FlexProg in Development...",
                      .status = "Writing Juki 620 FlexProg in Development...",
                      .first_line = "! 620 data file",
                      .fields = kFields570,
                      .board_row = kBoardRow570,
                      .job_without_blanks = false,
                      .row = RowKind::Name,
                      .name_width = 15};
const Variant k800 = {.log = "generating Zevatech ASM800 file...",
                      .writing = kWriting,
                      .status = kWriting,
                      .first_line = "! 800 data file",
                      .fields = kFields570,
                      .board_row = "%s, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f, %7.3f,  0.000, 2.000",
                      .job_without_blanks = false,
                      .row = RowKind::Name,
                      .name_width = 16};

void WriteBoardRow(OutputFile& out, WriterRun& run, const Variant& variant, const std::string& job) {
  // Each float goes through Printable. The eight numbers fill the format in order: the board-1
  // origin, then fiducials 1 to 3, each written as x then y.
  const auto d = [&](float value) { return run.Printable(value); };
  out.Write(Format(variant.board_row, (variant.job_without_blanks ? RemoveBlanks(job) : job).c_str(),
                   d(PanelSettings.Board1OriginX), d(PanelSettings.Board1OriginY), d(Fiducial1X), d(Fiducial1Y),
                   d(Fiducial2X), d(Fiducial2Y), d(Fiducial3X), d(Fiducial3Y)));
  // None of the board-row formats ends in a newline, so the newline is written separately.
  out.Write("\n");
}

// Each text is cut to name_width characters before FieldSafe is applied, so the cut counts the
// original characters. For example, a 12-character part name in the 570 file keeps only its first
// 10 characters.
std::string PlacementRow(const Variant& variant, WriterRun& run, const T_Component& c) {
  // A comma inside a text would end its field early.
  const auto safe = [&](const std::string& text) { return run.FieldSafe(text, ",", '_', c.Designator); };
  const double x = run.Printable(c.MidX), y = run.Printable(c.MidY), r = run.Printable(c.Rotation);
  switch (variant.row) {
    case RowKind::Turn:
      // The Turn row writes FlexProgTurn's whole degrees in place of r. So a part at 270 degrees
      // appears as -90 and a part at 180 degrees appears as 0.
      return FastFormat("%-7.3f,%-7.3f,%i,", x, y, FlexProgTurn(run, c));
    case RowKind::Id: {
      // The Id row takes the comment, not the part name. RemoveZeroDecimals and RemoveBlanks run
      // on the whole text before it is cut to name_width, which is 5 for the 560 file.
      const std::string value = RemoveBlanks(RemoveZeroDecimals(run.Comment(c)));
      const std::string id = safe(UpperText(value.substr(0, variant.name_width)));
      return FastFormat("%-7.3f,%-7.3f,%-7.3f,%s", x, y, r, id.c_str());
    }
    case RowKind::NameAndPattern: {
      // The name and the pattern are each cut to the same name_width, which is 10 in the 570 file.
      // The designator is written uncut.
      const std::string name = safe(UpperText(run.PartName(c).substr(0, variant.name_width)));
      const std::string pattern = safe(UpperText(run.Pattern(c).substr(0, variant.name_width)));
      return FastFormat("%-7.3f,%-7.3f,%-7.3f,%s,%s,%s", x, y, r, safe(run.Designator(c)).c_str(), name.c_str(),
                        pattern.c_str());
    }
    case RowKind::Name: {
      const std::string name = safe(UpperText(run.PartName(c).substr(0, variant.name_width)));
      return FastFormat("%-7.3f,%-7.3f,%-7.3f,%s,%s", x, y, r, safe(run.Designator(c)).c_str(), name.c_str());
    }
  }
  // This is reached only for a RowKind value that the switch does not name. The empty string is
  // still written as a line.
  return {};
}

void WriteFlexProgCAD(const Variant& variant) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  // The text returned by SplitInputPath is the job that the board row names.
  const std::string job = SplitInputPath();
  AnnounceUnfinishedWriter(variant.log, variant.writing, variant.status);
  out.Write(variant.first_line);
  out.Write("\n");
  WriteFixedLines(out, kCommonHead);
  WriteFixedLines(out, variant.fields);
  // The run is created only after the fixed lines are written. The board row and every placement
  // row use it.
  WriterRun run;
  if (variant.board_row) WriteBoardRow(out, run, variant, job);
  ForEachPlacedComponent([&](const T_Component& c) { WriteLoggedLine(out, PlacementRow(variant, run, c)); });
  CloseWriterFile(out, path);
}

}  // namespace

// Each public writer ignores the grid and differs from the others only in the Variant it passes.
void WriteFlexProg470(TStringGrid*) { WriteFlexProgCAD(k470); }
void WriteFlexProg560(TStringGrid*) { WriteFlexProgCAD(k560); }
void WriteFlexProg570(TStringGrid*) { WriteFlexProgCAD(k570); }
void WriteFlexProg620(TStringGrid*) { WriteFlexProgCAD(k620); }
void WriteFlexProg800(TStringGrid*) { WriteFlexProgCAD(k800); }
