// The Panasonic CM88 program ("Odoriko2" format): an index, the block and
// mount lines of the placed components, the parts and stock lines of the
// feeders, then the machine's fixed recognition, board and switch sections.
#include <string>
#include <vector>

#include "app/form1.h"
#include "machines/panasonic/panasonic_common.h"
#include "machines/panasonic/panasonic_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_settings.h"

namespace {

constexpr const char* kIndexLines =
    "[Index]\n"
    "Format=Odoriko2\n"
    "Version=1.02\n"
    "Machine=CM88C-M\n";

constexpr const char* kAuthorLines =
    "AuthorType=DataGenerator\n"
    "Author=PT100\n"
    "\n"
    "[Macros]\n"
    "[BlockData]\n";

constexpr const char* kRecognitionLines =
    "\n"
    "[BlockRecognitionA]\n"
    "O1 REF125 TH150 THUP0 THDWN0 RPARA0.0 RNUM0.0 RAREA0.0 LAMPA8 LAMPB0 X-109.22 Y0.00 M1 TYPE1 SIZEA1.0 SIZEB0.0 "
    "SIZEC0.0 SIZED0.0 SIZEE0.0 SIZEF0.0 SIZEG0.0 SIZEH0.0 DARK1\n"
    "O1 REF125 TH150 THUP0 THDWN0 RPARA0.0 RNUM0.0 RAREA0.0 LAMPA8 LAMPB0 X0.00 Y0.00 M0 TYPE1 SIZEA1.0 SIZEB0.0 "
    "SIZEC0.0 SIZED0.0 SIZEE0.0 SIZEF0.0 SIZEG0.0 SIZEH0.0 DARK1\n"
    "\n"
    "[BlockRecognitionB]\n"
    "O1 REF125 TH150 THUP0 THDWN0 RPARA0.0 RNUM0.0 RAREA0.0 LAMPA8 LAMPB0 X0.00 Y0.00 M1 TYPE1 SIZEA1.0 SIZEB0.0 "
    "SIZEC0.0 SIZED0.0 SIZEE0.0 SIZEF0.0 SIZEG0.0 SIZEH0.0 DARK1\n"
    "O1 REF125 TH150 THUP0 THDWN0 RPARA0.0 RNUM0.0 RAREA0.0 LAMPA8 LAMPB0 X0.00 Y0.00 M0 TYPE1 SIZEA1.0 SIZEB0.0 "
    "SIZEC0.0 SIZED0.0 SIZEE0.0 SIZEF0.0 SIZEG0.0 SIZEH0.0 DARK1\n";

// One board recognition record: the fiducial's position in its X and Y.
constexpr const char* kBoardRecognitionForm =
    "REF125 TH150 THUP0 THDWN0 RPARA0.0 RNUM0.0 RAREA0.0 LAMPA8 LAMPB0 X%.2f Y%.2f M1 TYPE1 SIZEA1.0 SIZEB0.0 "
    "SIZEC0.0 SIZED0.0 SIZEE0.0 SIZEF0.0 SIZEG0.0 SIZEH0.0 DARK1\n";

constexpr const char* kBoardFixedLines =
    "OrgType=Left,Front\n"
    "BX=0.00\n"
    "BY=0.00\n"
    "LAMPA=0\n"
    "LAMPB=0\n"
    "DARK=0\n"
    "TH=0\n"
    "\n"
    "[SoftSwitch]\n"
    "Pass=NO\n"
    "BadMark=NO\n"
    "BoardRecog=YES\n"
    "RecerrStop=NO\n"
    "MasterBadMark=NO\n"
    "RearNoCheck=NO\n"
    "\n"
    "[UnitMode]\n"
    "NowStation=2\n"
    "UnitMode=JOINT\n"
    "\n"
    "[PTviewPART]\n"
    "[MountControlData]\n"
    "BLKMax=\n";

// The text a block and a mount line carry: designator, comment and
// pattern joined by "_", without blanks.
std::string ComponentText(WriterRun& run, const T_Component& c) {
  return PanasonicQuoted(run, RemoveBlanks(c.Designator + "_" + c.Comment + "_" + c.Pattern), c.Designator);
}

// What a block line and a mount line both print of a component, taken
// from the component list once.
struct Placement {
  double x, y;
  int angle, feeder;
  std::string text;
};

void WriteComponentSections(OutputFile& out, WriterRun& run) {
  std::vector<Placement> placements;
  placements.reserve(run.Placed().size());
  for (const T_Component* c : run.Placed())
    placements.push_back({run.FiniteOr0(static_cast<double>(c->MidX)), run.FiniteOr0(static_cast<double>(c->MidY)),
                          PanasonicCmPlacementAngle(run.FiniteOr0(c->Rotation)), c->Feeder->FeederID,
                          ComponentText(run, *c)});
  for (const Placement& p : placements)
    WriteLoggedLine(
        out, FastFormat("O1 X%-5.2f Y%-5.2f A%-i U%-i E0 F0 C\"%s\"", p.x, p.y, p.angle, p.feeder, p.text.c_str()));
  out.Write("\n[MountData]\n");
  int step = 0;
  for (const Placement& p : placements)
    WriteLoggedLine(out, FastFormat("X%-.2f Y%-.2f A%-i U%-i S%-i E0 F0 C\"%s\"", p.x, p.y, p.angle, p.feeder, ++step,
                                    p.text.c_str()));
}

void WriteFeederSections(OutputFile& out, WriterRun& run) {
  out.Write("\n[BlockAttribute]\n\n[PartsData]\n");
  int number = 0;
  for (const auto& feeder : FeederList) {
    const T_Component& part = run.FirstComponent(feeder);
    const std::string name = PanasonicQuoted(run, RemoveBlanks(PartNameText(part)), part.Designator);
    WriteLoggedLine(out, FastFormat("N%-i ID1 CHIP1 SKIP0 DEEP0 PACK-90.00 ESTOP0 NAME\"%s\"", ++number, name.c_str()));
  }
  out.Write("\n[StockData]\n");
  // The machine's stock positions 51 to 86 do not exist: feeder 51 sits at
  // 87 and the feeders after it follow on from there.
  int position = 0;
  for (const auto& feeder : FeederList) {
    position = feeder.FeederID == 51 ? 87 : position + 1;
    WriteLoggedLine(out, FastFormat("N%-i P%-i", feeder.FeederID, position));
  }
}

void WriteBoardSections(OutputFile& out, WriterRun& run) {
  out.Write(kRecognitionLines);
  out.Write("\n[BoardRecogDataA]\n");
  out.Printf(kBoardRecognitionForm, run.FiniteOr0(Fiducial1X), run.FiniteOr0(Fiducial1Y));
  out.Write("\n[BoardRecogDataB]\n");
  out.Printf(kBoardRecognitionForm, run.FiniteOr0(Fiducial2X), run.FiniteOr0(Fiducial2Y));
  out.Write("\n[ChipExtentionQFP]\n[ChipExtentionBGA]\n[BoardData]\n");
  const T_PanelSettings& panel = PanelSettings;
  out.Printf("X=%-.2f\nY=%.2f\nZ=1.60\nOrgOffsetX=%-.2f\nOrgOffsetY=%.2f\n", run.FiniteOr0(panel.BoardSizeX),
             run.FiniteOr0(panel.BoardSizeY), run.FiniteOr0(panel.PCBOriginX), run.FiniteOr0(panel.PCBOriginY));
  out.Write(kBoardFixedLines);
}

}  // namespace

void WritePanasonicCM88(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  SplitInputPath();
  AnnounceWriter("generating Panasonic CM88 PRG file...");
  // The board data come from the Origin Calculator as the user typed them,
  // not from whatever another writer left in the panel record.
  GetPanelSettings(PanelBlock);
  WriterRun run;
  out.Write(kIndexLines);
  out.Write("Date=" + BoardInfo.Date + "," + BoardInfo.Time + "\n");
  out.Write(kAuthorLines);
  WriteComponentSections(out, run);
  WriteFeederSections(out, run);
  WriteBoardSections(out, run);
  CloseWriterFile(out, path);
}
