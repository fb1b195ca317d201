// The Philips/Assembleon FTIP version 2 file: key lines under "*DESIGN",
// then a bracketed, tab-indented tree with the board definition (empty
// circuit arrangement, board frame, fiducials, one bad mark) and the
// circuit's components.
#include <string>

#include "app/form1.h"
#include "machines/philips/philips_common.h"
#include "machines/philips/philips_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/panel_settings.h"

namespace {

// Fills a template for the FTIP version 2 file. WritePhilipsFTIP walks kFtipLines and hands each
// kind and text to FtipWriter::Write. Write writes nothing for Fixed entries and builds the other
// lines from the board name, the board date, PanelSettings, the fiducial globals or the placed
// components. The board frame's four corners combine the bottom-left point with the board size.
// The Components entry expands into one indented row per placed component, and GetPanelSettings
// must run before the walk because Write reads PanelSettings on each call.
enum class Line {
  Fixed,
  BoardName,  // the text, the input's name and ".FTP"
  Date,       // the text and the board's date
  LowerLeft,
  UpperLeft,
  UpperRight,
  LowerRight,
  Fiducial1,
  Fiducial2,
  BadMark,
  Components,  // one row per placed component
};

// Tabs at the start of a line are part of its text.
// clang-format off
const TemplateLine<Line> kFtipLines[] = {
    {Line::Fixed, "*DESIGN"},  // 1
    {Line::Fixed, "FORMATVS   =  2"},  // 2
    {Line::BoardName, "BOARDNAME  =  "},  // 3
    {Line::Fixed, "IDENTCODE  =  FTIP v2"},  // 4
    {Line::Fixed, "MASKCNTR   =  N.A."},  // 5
    {Line::Date, "ISSUEDATE  =  "},  // 6
    {Line::Date, "REVISDATE  =  "},  // 7
    {Line::Fixed, "USERID     =  Kestrow"},  // 8
    {Line::Fixed, "UNIT       =  MM"},  // 9
    {Line::Fixed, "*BOARD_DEFINITION"},  // 10
    {Line::Fixed, "("},  // 11
    {Line::Fixed, "\t*CIRCUIT_ARRANGEMENT"},  // 12
    {Line::Fixed, "\t("},  // 13
    {Line::Fixed, "\t)"},  // 14
    {Line::Fixed, "\t*BOARDFRAME"},  // 15
    {Line::Fixed, "\t("},  // 16
    {Line::LowerLeft, "\t\t( %5.2f, %5.2f, \"LLC\" )"},  // 17
    {Line::UpperLeft, "\t\t( %5.2f, %5.2f ,\"ULC\" )"},  // 18
    {Line::Fixed, ""},  // 19
    {Line::UpperRight, "\t\t( %5.2f, %5.2f, \"URC\" )"},  // 20
    {Line::LowerRight, "\t\t( %5.2f, %5.2f ,\"LRC\" )"},  // 21
    {Line::Fixed, ""},  // 22
    {Line::Fixed, "\t)"},  // 23
    {Line::Fixed, "\t*FIDUCIAL_MARKS"},  // 24
    {Line::Fixed, "\t("},  // 25
    {Line::Fiducial1, "\t\t(%5.2f,%5.2f,TOP)"},  // 26
    {Line::Fiducial2, "\t\t(%5.2f,%5.2f,TOP)"},  // 27
    {Line::Fixed, "\t)"},  // 28
    {Line::Fixed, "\t*BAD_MARKS"},  // 29
    {Line::Fixed, "\t("},  // 30
    {Line::BadMark, "\t\t(%5.2f,%5.2f,TOP)"},  // 31
    {Line::Fixed, "\t)"},  // 32
    {Line::Fixed, "\t)"},  // 33
    {Line::Fixed, "*CIRCUIT_DEFINITION"},  // 34
    {Line::Fixed, "("},  // 35
    {Line::Fixed, "\t*CIRCUIT_DESCRIPTION"},  // 36
    {Line::Fixed, "\t("},  // 37
    {Line::Fixed, "\t\tCIRCUIT_ID =  "},  // 38
    {Line::Fixed, "\t\tIDENTCODE  =  "},  // 39
    {Line::Fixed, "\t\t*CIRCUIT_COMPONENTS"},  // 40
    {Line::Fixed, "\t\t("},  // 41
    {Line::Components, "\"%s\" = ( \"%s\",\"%s\",,, %5.2f, %5.2f, %3.0f, \"%s\" )"},  // 42, after three tabs
    {Line::Fixed, "\t\t)"},  // 43
    {Line::Fixed, "\t)"},  // 44
    {Line::Fixed, ")"},  // 45
};
// clang-format on

class FtipWriter {
 public:
  // Keeps the full input name from SplitInputPath, not shortened, for the BOARDNAME line.
  FtipWriter(OutputFile& out, std::string board_name) : out_(out), board_name_(std::move(board_name)) {}

  void Write(Line kind, const char* form) {
    const T_PanelSettings& panel = PanelSettings;
    switch (kind) {
      case Line::Fixed:
        return;
      case Line::BoardName:
        return Put(form + board_name_ + ".FTP");
      // ISSUEDATE and REVISDATE both take this kind, so they always carry the same date.
      case Line::Date:
        return Put(form + BoardInfo.Date);
      case Line::LowerLeft:
        // Corners pair bottom-left values with size values directly. Bottom-left (0, 0) and size
        // 100 by 80 give LLC (0, 0), ULC (0, 80), URC (100, 80) and LRC (100, 0).
        return Put(FastFormat(form, run_.FiniteOr0(panel.BoardBottomLeftX), run_.FiniteOr0(panel.BoardBottomLeftY)));
      case Line::UpperLeft:
        return Put(FastFormat(form, run_.FiniteOr0(panel.BoardBottomLeftX), run_.FiniteOr0(panel.BoardSizeY)));
      case Line::UpperRight:
        return Put(FastFormat(form, run_.FiniteOr0(panel.BoardSizeX), run_.FiniteOr0(panel.BoardSizeY)));
      case Line::LowerRight:
        return Put(FastFormat(form, run_.FiniteOr0(panel.BoardSizeX), run_.FiniteOr0(panel.BoardBottomLeftY)));
      case Line::Fiducial1:
        return Put(FastFormat(form, run_.FiniteOr0(Fiducial1X), run_.FiniteOr0(Fiducial1Y)));
      case Line::Fiducial2:
        return Put(FastFormat(form, run_.FiniteOr0(Fiducial2X), run_.FiniteOr0(Fiducial2Y)));
      case Line::BadMark:
        // The single bad mark takes the panel's second bad-mark coordinates.
        return Put(FastFormat(form, run_.FiniteOr0(panel.BadMarkX2), run_.FiniteOr0(panel.BadMarkY2)));
      case Line::Components:
        return WriteComponents(form);
    }
  }

 private:
  void Put(const std::string& line) {
    out_.Write(line);
    out_.Write("\n");
  }

  // The log shows each row without its indent.
  void WriteComponents(const char* form) {
    // Rows follow the order in which ForEachPlacedComponent visits placed components.
    ForEachPlacedComponent([&](const T_Component& c) {
      auto quoted = [&](const std::string& text) {
        // Each text goes through run_.BoardText and then run_.QuotedField, and both are given the
        // component's designator.
        return run_.QuotedField(run_.BoardText(text, c.Designator), c.Designator);
      };
      const std::string designator = quoted(c.Designator);
      // Blanks in the part name become underscores before quoting. The one result fills both the
      // second and the third field of the row.
      const std::string name = quoted(Underscored(PartNameText(c)));
      const std::string layer = quoted(c.Layer);
      // Rotation prints with %3.0f, so 90.4 becomes " 90"; X and Y keep two decimals.
      const std::string row = FastFormat(form, designator.c_str(), name.c_str(), name.c_str(), run_.FiniteOr0(c.MidX),
                                         run_.FiniteOr0(c.MidY), run_.FiniteOr0(c.Rotation), layer.c_str());
      // The three tabs are written here because the template's Components text carries no indent
      // of its own.
      out_.Write("\t\t\t");
      WriteLoggedLine(out_, row);
    });
  }

  OutputFile& out_;
  const std::string board_name_;
  // One WriterRun is shared by every row of this file.
  WriterRun run_;
};

}  // namespace

void WritePhilipsFTIP(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  // When the file cannot be opened, nothing is announced or written.
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Philips FTIP v2  file...", "generating Philips FTIP v2 POS file...");
  // Unlike the FCM job name, this name is not cut to a length.
  const std::string board_name = SplitInputPath();
  // The bad mark as the user typed it in the Origin Calculator, not what
  // another writer left in the panel record.
  GetPanelSettings(PanelBlock);
  // Built after GetPanelSettings, so the frame corners and the bad mark read current panel values.
  FtipWriter writer(out, board_name);
  WriteTemplate(out, kFtipLines, [&](Line kind, const char* form) { writer.Write(kind, form); });
  CloseWriterFile(out, path);
}
