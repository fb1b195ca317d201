// The Philips/Assembleon FCM set-up file (.ASP): general, product, transport and
// board vision blocks, then placement position 1 with its feeders, picks
// and mounts, and placement position 2 with its comment lines only.
#include <string>

#include "app/form1.h"
#include "machines/philips/philips_common.h"
#include "machines/philips/philips_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_settings.h"
#include "outputs/panel_walk.h"

namespace {

// Fills a line-by-line template for the FCM set-up file. WritePhilipsFCM hands each kFcmLines
// entry to FcmWriter::Write, in array order. Write writes nothing for Fixed kinds and builds the
// other lines from the job name, the board date, PanelSettings, the fiducial globals, FeederList
// and the placed components. GetPanelSettings refreshes PanelSettings before the walk starts,
// because Write reads that global afresh on every call. Feeders, Picks and Mounts each expand into
// one row per feeder or component, numbered through a FeederPosition so that fd runs 1 to 15 and
// pk steps up every fifteen rows.
enum class Line {
  Fixed,
  FileId,          // the text, the job name and ".ASP"
  LineId,          // the text and the job name
  MachId,          // the text and the job name
  IssueDate,       // the text and the board's date
  BoardDim,        // board size and thickness
  BoardPitch,      // the gap between the boards of the panel
  NumberOfBoards,  // the text and the panel's board count
  Fiducial1,
  Fiducial2,
  Feeders,  // one row per feeder
  Picks,    // one row per feeder
  Mounts,   // one row per placed component
};

// clang-format off
const TemplateLine<Line> kFcmLines[] = {
    {Line::Fixed, "COMMENT"},  // 1
    {Line::Fixed, "COMMENT Action spec generated with Quorvantel Beta"},  // 2
    {Line::Fixed, "COMMENT"},  // 3
    {Line::Fixed, ""},  // 4
    {Line::Fixed, "COMMENT Blanks in identifiers are replaced by a: _ "},  // 5
    {Line::Fixed, "AS GENERAL"},  // 6
    {Line::Fixed, "COMMENT"},  // 7
    {Line::Fixed, "COMMENT Quorvantel General Actions"},  // 8
    {Line::Fixed, "COMMENT"},  // 9
    {Line::Fixed, ""},  // 10
    {Line::Fixed, "SYNTAX    2"},  // 11
    {Line::Fixed, "CREATOR   Quorvantel"},  // 12
    {Line::FileId, "FILE_ID   "},  // 13
    {Line::LineId, "LINE_ID   "},  // 14
    {Line::MachId, "MACH_ID   "},  // 15
    {Line::Fixed, "MACH_ADDR 1"},  // 16
    {Line::IssueDate, "ISSUEDATE "},  // 17
    {Line::Fixed, ""},  // 18
    {Line::Fixed, ""},  // 19
    {Line::Fixed, "AS PRODUCT"},  // 20
    {Line::Fixed, "COMMENT"},  // 21
    {Line::Fixed, "COMMENT Product actions"},  // 22
    {Line::Fixed, "COMMENT"},  // 23
    {Line::Fixed, ""},  // 24
    {Line::Fixed, "PROD_ID COMP"},  // 25
    {Line::Fixed, "SIDE    T"},  // 26
    {Line::Fixed, "FAMILY  COMP"},  // 27
    {Line::Fixed, "BOARD_ROTATION      0"},  // 28
    {Line::Fixed, ""},  // 29
    {Line::BoardDim, "BOARD_DIM         %6.3f  %6.3f  %6.3f "},  // 30
    {Line::Fixed, "STOPPER          -171.000"},  // 31
    {Line::BoardPitch, "BOARD_PITCH       %6.3f "},  // 32
    {Line::NumberOfBoards, "NUMBER_OF_BOARDS    "},  // 33
    {Line::Fixed, "CYCLE_TIME         26.898"},  // 34
    {Line::Fixed, ""},  // 35
    {Line::Fixed, ""},  // 36
    {Line::Fixed, "AS TC"},  // 37
    {Line::Fixed, "COMMENT"},  // 38
    {Line::Fixed, "COMMENT Transport actions"},  // 39
    {Line::Fixed, "COMMENT"},  // 40
    {Line::Fixed, ""},  // 41
    {Line::Fixed, "LIFTUP -440.000"},  // 42
    {Line::Fixed, ""},  // 43
    {Line::Fixed, "COMMENT  step/value"},  // 44
    {Line::Fixed, "STEP        1   70.000"},  // 45
    {Line::Fixed, "AS BVM"},  // 46
    {Line::Fixed, "COMMENT"},  // 47
    {Line::Fixed, "COMMENT Board Vision Module actions"},  // 48
    {Line::Fixed, "COMMENT"},  // 49
    {Line::Fixed, ""},  // 50
    {Line::Fixed, "BOARD_ROTATION    0"},  // 51
    {Line::Fixed, ""},  // 52
    {Line::Fixed, "COMMENT  index coordinates are relative to machine origin"},  // 53
    {Line::Fixed, "COMMENT  indx/brd /refholex/refholey/board_x /board_y"},  // 54
    {Line::Fixed, ""},  // 55
    {Line::Fixed, "FID_ALG    2_PNT_STRETCH"},  // 56
    {Line::Fixed, ""},  // 57
    {Line::Fixed, "COMMENT  coordinates are in board coordinates"},  // 58
    {Line::Fixed, "COMMENT [number] type indx brd attr pos_x pos_y [circ_nrs]"},  // 59
    {Line::Fiducial1, "FIDUCIAL     1    1    1    1 N   %6.3f   %6.3f    0"},  // 60
    {Line::Fiducial2, "FIDUCIAL     2    1    1    1 N   %6.3f   %6.3f    0"},  // 61
    {Line::Fixed, ""},  // 62
    {Line::Fixed, ""},  // 63
    {Line::Fixed, "AS LAS    1"},  // 64
    {Line::Fixed, "COMMENT"},  // 65
    {Line::Fixed, "COMMENT Placement module actions for position  1"},  // 66
    {Line::Fixed, "COMMENT"},  // 67
    {Line::Fixed, "COMMENT  PPU_id     /nozzle_id          /clow/chgh/cidx"},  // 68
    {Line::Fixed, "MUP      PIP/LA    4720                   20   50    1"},  // 69
    {Line::Fixed, ""},  // 70
    {Line::Fixed, "BOARD_ROTATION 0"},  // 71
    {Line::Fixed, "COMMENT   fd/pk /feeder_id          /type /component_id        /pipla_id"},  // 72
    {Line::Feeders, "FEEDER    %i  %i T8-M/4               T     %s       %s"},  // 73
    {Line::Fixed, "COMMENT  index coordinates are relative to pipette origin"},  // 74
    {Line::Fixed, "COMMENT  indx/brd /refholex/refholey/board_x /board_y"},  // 75
    {Line::Fixed, "COMMENT  pick coordinates are relative to pipette origin"},  // 76
    {Line::Fixed, "COMMENT fd/pk/psh/rfr/pick_x  /pick_y  /pick_phi/na/prf/arf/ale/ple"},  // 77
    {Line::Fixed, "%SETUP"},  // 78
    {Line::Picks, "PICK    %i  %i   1   0   %6.2f       %6.2f       %6.2f    1  95  95 100  80"},  // 79
    {Line::Fixed, "COMMENT : In case a deviating dump postion is needed enter"},  // 80
    {Line::Fixed, "COMMENT : DUMP postion_x position_y"},  // 81
    {Line::Fixed, ""},  // 82
    {Line::Fixed, "COMMENT mount coordinates are in board coordinates"},  // 83
    {Line::Fixed, "COMMENT comp_ref\t/ci/ix/bd/fd/pk  /mnt_x    /mnt_y/  /mnt_phi /align_phi"},  // 84
    {Line::Mounts, "MOUNT %s           1  1  1  %i  %i    %6.2f %6.2f %6.2f %6.2f "},  // 85
    {Line::Fixed, "AS LAS    2"},  // 86
    {Line::Fixed, "COMMENT"},  // 87
    {Line::Fixed, "COMMENT Placement module actions for position  2"},  // 88
    {Line::Fixed, "COMMENT"},  // 89
    {Line::Fixed, ""},  // 90
    {Line::Fixed, "COMMENT  PPU_id     /nozzle_id          /clow/chgh/cidx"},  // 91
    {Line::Fixed, "MUP      PIP/LA    4720                   20   50    1"},  // 92
    {Line::Fixed, ""},  // 93
    {Line::Fixed, "BOARD_ROTATION 0"},  // 94
    {Line::Fixed, "COMMENT   fd/pk /feeder_id          /type /component_id        /pipla_id"},  // 95
    {Line::Fixed, "COMMENT  index coordinates are relative to pipette origin"},  // 96
    {Line::Fixed, "COMMENT  indx/brd /refholex/refholey/board_x /board_y"},  // 97
    {Line::Fixed, "COMMENT  pick coordinates are relative to pipette origin"},  // 98
    {Line::Fixed, "COMMENT fd/pk/psh/rfr/pick_x  /pick_y  /pick_phi/na/prf/arf/ale/ple"},  // 99
    {Line::Fixed, "COMMENT : In case a deviating dump postion is needed enter"},  // 100
    {Line::Fixed, "COMMENT : DUMP postion_x position_y"},  // 101
    {Line::Fixed, ""},  // 102
    {Line::Fixed, "COMMENT mount coordinates are in board coordinates"},  // 103
    {Line::Fixed, "COMMENT comp_ref\t/ci/ix/bd/fd/pk  /mnt_x    /mnt_y/  /mnt_phi /align_phi"},  // 104
    {Line::Fixed, "AS END"},  // 105
};
// clang-format on

// The fd and pk columns of a feeder, pick or mount section: its rows
// counted from 1 in fifteens, fd 1 to 15 within a pk.
struct FeederPosition {
  // Zero until the first Next. Every caller calls Next before reading Fd or Pk, so row is at least
  // 1 whenever those are read.
  int row = 0;
  void Next() { ++row; }
  // Cycles 1 to 15: row 15 gives 14 % 15 + 1 = 15, and row 16 gives 15 % 15 + 1 = 1.
  int Fd() const { return (row - 1) % 15 + 1; }
  // Steps up every fifteen rows: rows 1 to 15 give pk 1, row 16 gives 15 / 15 + 1 = 2, and row 31
  // gives 3.
  int Pk() const { return (row - 1) / 15 + 1; }
};

class FcmWriter {
 public:
  // The job name is stored once and appended to the FILE_ID, LINE_ID and MACH_ID lines. Only a
  // reference to out_ is kept, so the file object must outlive the writer.
  FcmWriter(OutputFile& out, std::string job) : out_(out), job_(std::move(job)) {}

  // Called once per template entry. The form is the entry's text, used either as a prefix with
  // text appended or as the printf-style format handed to FastFormat.
  void Write(Line kind, const char* form) {
    // Bound by reference, so each call reads whatever GetPanelSettings last left in the global.
    const T_PanelSettings& panel = PanelSettings;
    switch (kind) {
      case Line::Fixed:
        return;
      case Line::FileId:
        // A character pointer plus std::string builds a new string; job "BOARD1" gives "FILE_ID
        // BOARD1.ASP".
        return Put(form + job_ + ".ASP");
      case Line::LineId:
      case Line::MachId:
        return Put(form + job_);
      case Line::IssueDate:
        return Put(form + BoardInfo.Date);
      case Line::BoardDim:
        // Fills three %6.3f fields: the X size written negated, the Y size, and a fixed 3.0
        // thickness. A 100 by 80 board gives -100.000, 80.000 and 3.000.
        return Put(FastFormat(form, run_.FiniteOr0(-panel.BoardSizeX), run_.FiniteOr0(panel.BoardSizeY), 3.0));
      case Line::BoardPitch:
        // The X gap is also written negated, so a 2 mm gap prints as -2.000.
        return Put(FastFormat(form, run_.FiniteOr0(-panel.GapX)));
      case Line::NumberOfBoards: {
        // A panel not filled in counts as the one board.
        const long long boards = PanelBoardCount();
        // The form goes in as a %s argument rather than as the format, and the count follows it as
        // %lld.
        return Put(FastFormat("%s%lld", form, boards == 0 ? 1 : boards));
      }
      case Line::Fiducial1:
        return Put(FastFormat(form, run_.FiniteOr0(Fiducial1X), run_.FiniteOr0(Fiducial1Y)));
      case Line::Fiducial2:
        return Put(FastFormat(form, run_.FiniteOr0(Fiducial2X), run_.FiniteOr0(Fiducial2Y)));
      case Line::Feeders:
        // Feeders, Picks and Mounts write their own rows through WriteLoggedLine instead of Put.
        return WriteFeeders(form);
      case Line::Picks:
        return WritePicks(form);
      case Line::Mounts:
        return WriteMounts(form);
    }
  }

 private:
  // Every line that Write builds directly gets its newline in a second, separate write.
  void Put(const std::string& line) {
    out_.Write(line);
    out_.Write("\n");
  }

  // Writes one FEEDER row per FeederList entry, described by that feeder's first component. The
  // fd/pk pair comes from the entry's place in the list, not from any feeder field.
  void WriteFeeders(const char* form) {
    FeederPosition position;
    for (const auto& feeder : FeederList) {
      position.Next();
      const T_Component& part = run_.FirstComponent(feeder);
      // The feeder's identifier is one token, built from the whole text.
      const std::string identifier = Underscored(run_.PartName(part));
      // The pattern is passed exactly as run_.Pattern returns it; only the identifier has its
      // blanks replaced.
      WriteLoggedLine(out_, FastFormat(form, position.Fd(), position.Pk(), identifier.c_str(),
                                       run_.Pattern(part).c_str()));
    }
  }

  // The pick positions of the trolley: five lanes 16 mm apart from 19 mm,
  // then round again.
  void WritePicks(const char* form) {
    FeederPosition position;
    // Steps of 16 from 19 stay exact whole numbers in float, so the == 99 test matches: 19, 35,
    // 51, 67, 83, then 99 resets to 19.
    float pick_x = 19.0f;
    // Only the feeder count is used here, so PICK rows pair one to one with the FEEDER rows,
    // sharing the same fd/pk sequence.
    for (size_t i = 0; i < FeederList.size(); ++i) {
      position.Next();
      // Pick Y is fixed at 77.0 and pick phi at 0.0. The sixth feeder gets fd 6 and a pick_x of 19
      // again.
      WriteLoggedLine(out_, FastFormat(form, position.Fd(), position.Pk(), static_cast<double>(pick_x), 77.0, 0.0));
      pick_x += 16.0f;
      if (pick_x == 99.0f) pick_x = 19.0f;
    }
  }

  // Writes one MOUNT row per placed component. The fd/pk come from a fresh FeederPosition that
  // counts components in visiting order, so the first fifteen get pk 1.
  void WriteMounts(const char* form) {
    FeederPosition position;
    ForEachPlacedComponent([&](const T_Component& c) {
      position.Next();
      // Blanks are removed from the designator text before run_.BoardText, which keeps comp_ref a
      // single token.
      const std::string designator =
          run_.BoardText(RemoveBlanks(DesignatorText(c, /*honours_extended=*/true)), c.Designator);
      // The align_phi column is always 90.0; X, Y and rotation come from the component.
      WriteLoggedLine(out_, FastFormat(form, designator.c_str(), position.Fd(), position.Pk(), run_.FiniteOr0(c.MidX),
                                       run_.FiniteOr0(c.MidY), run_.FiniteOr0(c.Rotation), 90.0));
    });
  }

  OutputFile& out_;
  const std::string job_;
  // One WriterRun serves every row of this file, and each new FcmWriter starts with a
  // default-constructed one.
  WriterRun run_;
};

}  // namespace

void WritePhilipsFCM(TStringGrid*) {
  // The output path is the form's Edit2 text.
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  // When the file cannot be opened, nothing is announced or written.
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Philps FCM file...", "generating Philips FCM file...");
  // The machine takes job names of 8 characters.
  const std::string job = SplitInputPath().substr(0, 8);
  // Board size, gap and board count as the user typed them in the Origin
  // Calculator, not what another writer left in the panel record.
  GetPanelSettings(PanelBlock);
  // Constructed after GetPanelSettings, so every Write sees the refreshed panel values.
  FcmWriter writer(out, job);
  // Each template entry reaches Write with its kind and its text, in array order.
  WriteTemplate(out, kFcmLines, [&](Line kind, const char* form) { writer.Write(kind, form); });
  // Reached only when opening succeeded.
  CloseWriterFile(out, path);
}
