// The frame every machine program writer shares. A writer is one function
// of the dispatcher's MachineWriter shape (the feeder grid it is handed is
// not read); it opens its files through OpenWriterFile, announces itself,
// walks the placed components and the feeders, and formats its records with
// the field and integer helpers of outputs/. A WriterRun lives for one call
// and keeps the warnings of that call to one line each.
//
// A typical text writer:
//
//   void WriteMakerModel(TStringGrid*) {
//     OutputFile out;
//     if (!OpenWriterFile(out, Form1->Edit2->Text())) return;
//     const std::string job = SplitInputPath();
//     AnnounceWriter("generating Maker Model file...");
//     WriterRun run;
//     ForEachPlacedComponent([&](const T_Component& c) {
//       WriteLoggedLine(out, Format("%s %i", c.Designator.c_str(), run.Micrometres(c.MidX)));
//     });
//     CloseWriterFile(out, Form1->Edit2->Text());
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/board_text_log.h"  // for the writers' echoes of board texts
#include "machines/writer_call.h"
#include "model/records.h"
#include "model/text_file.h"

class TStringGrid;

// ---- Files -----------------------------------------------------------------

// Opens an output file, emptying it. A path that leads to the CAD input
// (ComboBox5) is refused with the refusal line, so no writer ever replaces
// the board it was given. On failure logs `failure`, the path, `after_path`
// and why ("cannot open BRD file X (it is a folder)"), and returns false;
// the writer then stops.
//
// The line ends with what this writer call has done to its files so far,
// so it never claims that nothing was written when a file of the call was
// written or emptied: "; written: A, B" names the files closed whole,
// which take their names when the run ends, "; emptied: C" those it opened
// and leaves empty, which will be left empty, and "; nothing was written"
// stands only when there is neither. A file still open is left as it
// stands (a file that was opened but not yet filled will be empty).
bool OpenWriterFile(OutputFile& out, const std::string& path, OutputFile::Mode mode = OutputFile::Text,
                    std::string_view failure = "cannot open file ", std::string_view after_path = {});
// The same for a file the writer goes on without (the header dump beside a
// program, a component file beside a board file written whole all the
// same): the files it holds open are written after the line, so the line
// names them among those written.
bool OpenOptionalWriterFile(OutputFile& out, const std::string& path, OutputFile::Mode mode = OutputFile::Text);
// Closes the file and logs "cannot write file " + path and why when not everything
// reached the disk; a file closed whole counts as written by the call.
void CloseWriterFile(OutputFile& out, const std::string& path);

// Splits the path of the input whose outputs are written (BoardInputPath:
// the board's, not what the input box was changed to since) into BasePath
// and the path parts and returns the job name, PathName.
std::string SplitInputPath();
// BasePath of the input followed by an extension: the side files' names.
std::string InputSidePath(std::string_view extension);
// The name and extension of a path, without its folder or drive; the path
// parts are left as they are.
std::string FileNameOf(const std::string& path);
// The name of a path without its folder, drive or extension (the part
// after the last dot of the name is the extension); the path parts are
// left as they are.
std::string NamePartOf(const std::string& path);

// ---- Log -------------------------------------------------------------------

// The progress line in the log, and the status text (the same text unless
// the writer shows another).
void AnnounceWriter(const std::string& log_text);
void AnnounceWriter(const std::string& log_text, const std::string& status_text);
// An unfinished format: the progress line, then `writing` (a line that
// begins "Writing " and ends " in Development...") and the request for
// help; the status bar shows `status`.
void AnnounceUnfinishedWriter(const std::string& log_text, const std::string& writing, const std::string& status);

// Writes the text and a line end to the file, and the text to the log as
// LogWrittenLine shows it.
void WriteLoggedLine(OutputFile& out, const std::string& text);
// The same for a line whose board texts the file keeps as they stand,
// escaped by its format (XML): the log shows them as LogBoardText does,
// after the line's own leading tabs.
void WriteLoggedBoardLine(OutputFile& out, const std::string& text);

// Fixed lines of a format, each written as it stands with its line end.
void WriteFixedLines(OutputFile& out, std::span<const char* const> lines);

// A format given as its lines in file order: fixed lines are written as
// they stand (an empty text is an empty line); every other kind is handed
// to `fill` with its text (a form, or the fixed start of the line), which
// writes that line or that group of rows.
template <typename Kind>
struct TemplateLine {
  Kind kind;
  const char* text;
};

template <typename Kind, size_t N, typename Fill>
void WriteTemplate(OutputFile& out, const TemplateLine<Kind> (&lines)[N], Fill fill) {
  for (const TemplateLine<Kind>& line : lines) {
    if (line.kind == Kind::Fixed) {
      out.Write(line.text);
      out.Write("\n");
    } else {
      fill(line.kind, line.text);
    }
  }
}

// ---- Components and feeders ------------------------------------------------

// The placed components in list order: surface mount, fitted (neither
// Pattern nor Comment exactly "NF") and fed.
void ForEachPlacedComponent(const std::function<void(const T_Component&)>& visit);
int CountPlacedComponents();

// The names a writer prints: the part name is the Comment, or the
// ValueFootprint when CheckBox21 asks for it; the designator is the
// Designator, or the ExtendedDesignator when the writer honours CheckBox18
// and it is ticked.
std::string PartNameText(const T_Component& component);
std::string DesignatorText(const T_Component& component, bool honours_extended);

// A board text as an SQL string literal between double quotes: a double
// quote inside is doubled, so no text can end the literal early and run
// as a statement of its own.
std::string SqlQuoted(std::string_view text);

// What one writer call keeps while it runs: which warnings it has given.
class WriterRun {
 public:
  // The placed components in list order, found once per run: a writer that
  // walks them several times pays for the filter once.
  const std::vector<const T_Component*>& Placed();

  // The component that names a feeder: its first one. A feeder emptied by
  // a grid edit has none; it gets an empty component (empty texts) and one
  // warning naming the feeder.
  const T_Component& FirstComponent(const T_Feeder& feeder);

  // Millimetres to whole units of the machine, cut toward zero. NaN and
  // values beyond 32 bits are held at the nearest value the field takes,
  // with one warning per run.
  int32_t WholeUnits(float mm, double units_per_mm);
  int32_t Micrometres(float mm) { return WholeUnits(mm, 1000.0); }
  // The same rounded to the nearest unit instead of cut (0.29 mm, held as
  // 0.28999999, is 29 hundredths), held and warned of alike.
  int32_t NearestUnits(float value, double units_per_unit);
  // The same for a 16-bit field: held at -32768 and 32767 rather than
  // wrapped, with the same one warning.
  int16_t WholeUnits16(float mm, double units_per_mm);
  // Units already at the machine's scale, cut toward zero and held between
  // `low` and `high` (a 16-bit field that the machine reads signed below 0
  // and unsigned above), with the same one warning; NaN gives 0.
  int32_t UnitsWithin(double units, int32_t low, int32_t high);
  // Thousandths of an inch from the length in extended precision (12.7 mm,
  // held a little below, gives 499), cut toward zero and held as above.
  int32_t Mils(float mm);

  // The formats whose machine keeps the product in single precision: the
  // value times the factor rounded to a float, then cut toward zero (25.4 mm
  // gives 25400 micrometres where WholeUnits gives 25399), held as above.
  int32_t FloatProductUnits(float value, float factor);
  // A whole number the writer computed by its format's own rule, cut toward
  // zero and held as above.
  int32_t HeldWhole(double units) { return HeldWholeUnits(units); }

  // A number written as the low bytes of a slot too narrow for it (a
  // feeder index in one byte, an offset in three): one warning per run,
  // naming the first such number.
  void WarnTooWide(std::string_view what, int64_t value, int bytes);
  // The same warning as the record builder's report of a value too wide
  // for its slot (RecordBuilder::Row, LowBytesOf); `owner` (a feeder, "the
  // header value") comes before the slot's name in it.
  std::function<void(std::string_view, int64_t, int)> TooWideWarning(std::string owner = {}) {
    return [this, owner = std::move(owner)](std::string_view what, int64_t value, int bytes) {
      WarnTooWide(owner.empty() ? std::string(what) : owner + " " + std::string(what), value, bytes);
    };
  }

  // A warning given once per run for each topic (a rotation the format has
  // no code for, a feeder outside the machine's banks): the first part met
  // names it, the rest would only repeat it. The line is logged as
  // LogBoardText logs it.
  void WarnOnce(const std::string& topic, const std::string& line);

  // A length or angle that the file holds as it stands (a float copied
  // into a record, a number printed as text): NaN and infinities become 0,
  // with one warning per run, so a machine never reads a position that is
  // no number.
  float FiniteOr0(float value);
  // The same for a number kept in double precision (a panel step, a
  // product already scaled), under the same one warning.
  double FiniteOr0(double value);

  // Every board text (designator, value, pattern, comment) on its way into
  // a text record: CR, LF and the other control characters would split the
  // record or start a new one, so each becomes "_", with one warning per
  // run naming the first part met. A writer's own separator rules
  // (FieldSafe, QuotedField) come on top of this.
  std::string BoardText(std::string_view text, std::string_view part);
  // A component's texts as records print them, each through BoardText:
  // DesignatorText, PartNameText, its Pattern and its Comment.
  std::string Designator(const T_Component& component, bool honours_extended = false) {
    return BoardText(DesignatorText(component, honours_extended), component.Designator);
  }
  std::string PartName(const T_Component& component) {
    return BoardText(PartNameText(component), component.Designator);
  }
  std::string Pattern(const T_Component& component) { return BoardText(component.Pattern, component.Designator); }
  std::string Comment(const T_Component& component) { return BoardText(component.Comment, component.Designator); }
  // A length or angle printed with "%f": FiniteOr0 widened for the format.
  double Printable(float value) { return static_cast<double>(FiniteOr0(value)); }

  // A text for a field that the characters in `breaking` would end early
  // (a closing bracket, a separator, a line break): each becomes
  // `replacement`, with one warning naming `part` and the text.
  std::string FieldSafe(std::string text, std::string_view breaking, char replacement, std::string_view part);
  // The same for a field that a sequence of characters would end (a
  // comment's "*/"): each character of every occurrence becomes
  // `replacement`, with the same one warning.
  std::string SequenceSafe(std::string text, std::string_view sequence, char replacement, std::string_view part);
  // A text between double quotes, in the formats that know no escape for a
  // quote inside: a double quote or a line break becomes "_".
  std::string QuotedField(std::string text, std::string_view part) {
    return FieldSafe(std::move(text), "\"\r\n", '_', part);
  }

 private:
  int32_t HeldWholeUnits(double units);
  void WarnHeldCoordinate();
  void WarnUnsafeField(const std::string& original, const std::string& safe, std::string_view part);

  std::optional<std::vector<const T_Component*>> placed_;
  bool coordinates_warned_ = false;
  bool too_wide_warned_ = false;

  bool not_finite_warned_ = false;
  bool control_warned_ = false;
  std::set<int> empty_feeders_warned_;
  std::set<std::string> fields_warned_;
  std::set<std::string> topics_warned_;
};
