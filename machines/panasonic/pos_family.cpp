/*
 * Writes the POS program of five Panasonic machines through one routine driven by a member table,
 * where each PosMember supplies progress texts, header words, codes and a layout. WritePosFamily
 * opens the POS file from Edit2 and writes the board file and manifest, in an order that depends
 * on the layout. It then writes one of three POS layouts, closes the POS file and writes the
 * feeder set-up last. The three layouts share the header, the designator field and the fiducial
 * mark line, and differ in BLOCK count, offset section and line numbering.
 */
#include <string>

#include "app/form1.h"
#include "machines/panasonic/panasonic_common.h"
#include "machines/panasonic/panasonic_writers.h"
#include "machines/panasonic/pos_family.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

// The member tables follow PosMember's field order. Only the MSR's set-up tail lacks the closing
// ';', and only the MV2V uses its own COMMENT word in place of DIRO.
const PosMember kMV2F{"generating Panasonic MV2F POS file...", "generating Panasonic MV2F SET files...",
                      "cannot open file ", PosLayout::Base, "MV2F", "MV2F", "MV2F", "MV2F", "1000", "1000", "1000",
                      "DIRO", "SZ0VH0KM0PQ0;"};
const PosMember kMMCG3{"generating Panasonic MMCG3 POS file...", "generating Panasonic MMCG3 SET files...",
                       "cannot open file ", PosLayout::Base, "MMC-G3", "MMC-G3", "MMC-G3", "MMC-G3", "1000", "2000",
                       "1000", "DIRO", "SZ0VH0KM0PQ0;"};
const PosMember kMSH2{"generating Panasonic MSH2 POS file...", "generating Panasonic MSH2 SET  files...",
                      "cannot open MSH2 SET file ", PosLayout::Base, "MSH2", "MSH-2", "MSHS-2", "MSH-2", "1100", "1100",
                      "1100", "DIRO", "SZ0VH0KM0PQ0;"};
const PosMember kMSR{"generating Panasonic MSR POS file...", "generating Panasonic MSR SET files...",
                     "cannot open file ", PosLayout::MSR, "MSR", "MSR", "MSR", "MSR", "2200", "2200", "2200", "DIRO",
                     "SZ0VH0KM0PQ0"};
const PosMember kMV2V{"generating Panasonic MV2V POS file...", "generating Panasonic MV2V SET files...",
                      "cannot open file ", PosLayout::MV2V, "MV2V", "MV2V", "MV2V", "MV2V", "2000", "2000", "2000",
                      "Quorvantel_MV2V", "SZ0VH0;"};

// Eight empty land pairs that close every mark line after the two fiducials.
constexpr const char* kEmptyLands = "L1(0,0)L2(0,0)L3(0,0)L4(0,0)L5(0,0)L6(0,0)L7(0,0)L8(0,0)";

// Lines 1 to 9: the same in every member but for the NAME and the words.
void WritePosHeader(OutputFile& out, const PosMember& member, const std::string& name) {
  // SETUP and BOARD carry the fixed names DFRED and CFRED, which the manifest pairs with the
  // input's .SET and .BRD files.
  out.Write("%HEADER\nNAME=" + name + "\nMACHINE=" + member.machine_word + "\nMNAME=" + member.pos_model_word + "\n");
  WritePanasonicDates(out);
  out.Write("SETUP=DFRED\nBOARD=CFRED\nTYPE=ABS\n");
}

std::string DesignatorField(WriterRun& run, const T_Component& c) {
  return PadRight(PanasonicField(run, c.Designator, c.Designator), 8);
}

// Marks of the first two fiducials; `number` and `land` are the member's.
std::string MarkLine(WriterRun& run, const char* number, const char* land) {
  // %05i pads each coordinate to five digits, so 500 prints as 00500; wider values print in full.
  return Format("%sM1(%05i,%05i,%s)M2(%05i,%05i,%s)%s", number, run.Micrometres(Fiducial1X),
                run.Micrometres(Fiducial1Y), land, run.Micrometres(Fiducial2X), run.Micrometres(Fiducial2Y), land,
                kEmptyLands);
}

// The PCB origin as the MSR and MV2V files print it, loaded from Edit25 and
// Edit26 first.
void LoadPcbOrigin() {
  PanelSettings.PCBOriginX = PanelDecimal(Form1->Edit25->Text());
  PanelSettings.PCBOriginY = PanelDecimal(Form1->Edit26->Text());
}

void WriteBasePos(OutputFile& out, const PosMember& member, WriterRun& run) {
  WritePosHeader(out, member, "PFRED");
  const int boards = LoadPanasonicBoardCount();
  // BLOCK is the board count plus the placements plus 2. For example, 4 boards and 30 placements
  // give BLOCK=00036.
  out.Printf("BLOCK=%05i\n", boards + CountPlacedComponents() + 2);
  out.Write(std::string("MLSTEP=00002\nPANASONIC=") + member.pos_code + "\nCOMMENT=" + member.comment_word + "\n");
  // n starts from the number the panel block returns, and each placement takes the next one, since
  // ++n runs before each write.
  int n = WritePanasonicPOSPanelBlock(PanelBlock, out);
  ForEachPlacedComponent([&](const T_Component& c) {
    WriteLoggedLine(
        out, Format("N%iX%iY%iW%-iZ%iPN()C(%s)M0T0/0;", ++n, run.Micrometres(c.MidX), run.Micrometres(c.MidY),
                    WholeDegrees(run.FiniteOr0(c.Rotation)), c.Feeder->FeederID, DesignatorField(run, c).c_str()));
  });
  out.Write("%MARKLAND\n");
  out.Write(MarkLine(run, "N16", "1       ") + "\n");
  out.Write(MarkLine(run, "N17", "1       ") + "\n");
  out.Write("*\n");
}

void WriteMsrPos(OutputFile& out, const PosMember& member, WriterRun& run, const std::string& job) {
  WritePosHeader(out, member, job);
  out.Printf("BLOCK=%05i\n", CountPlacedComponents());
  out.Write(std::string("MLSTEP=00001\nPANASONIC=") + member.pos_code + "\nCOMMENT=" + member.comment_word + "\n");
  // The origin must be loaded from Edit25 and Edit26 before the offset line reads PanelSettings.
  LoadPcbOrigin();
  out.Printf("%%POFFSET\nX%05iY%05iHM0F1\n%%NCDATA\n", run.Micrometres(PanelSettings.PCBOriginX),
             run.Micrometres(PanelSettings.PCBOriginY));
  int n = WritePanasonicMSRPanelBlock(PanelBlock, out);
  // A blank Z1 line takes the number after the panel block, before the placements.
  out.Printf("N%iX0Y0W0V0Z1PN()C()H0M000020T000000PW0BK0GR0DP0/0\n", ++n);
  ForEachPlacedComponent([&](const T_Component& c) {
    const float rotation = run.FiniteOr0(c.Rotation);
    // V prints the whole degrees followed by "00", so a rotation of 90 gives V9000. A rotation
    // that is not finite counts as 0.
    WriteLoggedLine(out, Format("N%iX%iY%iW%-iV%i00Z%iPN()C(%s)H0M000000T000000PW0BK0GR0DP0/0", ++n,
                                run.Micrometres(c.MidX), run.Micrometres(c.MidY), AngleNinetyAs900(rotation),
                                WholeDegrees(rotation), c.Feeder->FeederID, DesignatorField(run, c).c_str()));
  });
  out.Write("%MARKLAND\n");
  out.Write(MarkLine(run, "N16", "1       ") + "\n");
  out.Write("*\n");
}

// The MV2V writes no board lines; its pattern-revise line takes the number
// the POS panel block would end on for the boards in Edit18 and Edit20, and
// its placements follow two numbers later.
void WriteMv2vPos(OutputFile& out, const PosMember& member, WriterRun& run, const std::string& job) {
  WritePosHeader(out, member, job);
  out.Printf("BLOCK=%05i\n", CountPlacedComponents());
  out.Write(std::string("MLSTEP=00001\nPANASONIC=") + member.pos_code + "\nCOMMENT=" + member.comment_word + "\n");
  LoadPcbOrigin();
  out.Printf("%%POFFSET\nX%05iY%05iF1;\n%%NCDATA\n", run.Micrometres(PanelSettings.PCBOriginX),
             run.Micrometres(PanelSettings.PCBOriginY));
  // For example, 4 boards give a revise line N0006. n then starts at 7, and because ++n runs
  // first, the placements begin at N0008.
  const int revise = LoadPanasonicBoardCount() + 2;
  out.Printf("N%04iX0Y0W0V0Z1PN()C()M000200T000000/0;pattern revise -BF-\n", revise);
  int n = revise + 1;
  ForEachPlacedComponent([&](const T_Component& c) {
    const float rotation = run.FiniteOr0(c.Rotation);
    // The part name loses its blanks and is made field-safe, then padded to 20 characters.
    const std::string name = PadRight(PanasonicField(run, RemoveBlanks(PartNameText(c)), c.Designator), 20);
    WriteLoggedLine(out, Format("N%04iX%iY%iW%-iV%i00Z%iPN(%s)C(%s)M000002T000000/0;", ++n, run.Micrometres(c.MidX),
                                run.Micrometres(c.MidY), AngleNinetyAs900(rotation), WholeDegrees(rotation),
                                c.Feeder->FeederID, name.c_str(), DesignatorField(run, c).c_str()));
  });
  out.Write("%MARKLAND\n");
  out.Write(MarkLine(run, "N0016", "R1.0S1  ") + "\n");
  out.Write("*\n");
}

bool OpenPosFile(OutputFile& pos, const PosMember& member) {
  if (!OpenWriterFile(pos, Form1->Edit2->Text())) return false;
  // This points the shared path parts back at the input before the progress line.
  SplitInputPath();
  AnnounceWriter(member.pos_progress);
  return true;
}

void WritePosFamily(const PosMember& member) {
  OutputFile pos;
  WriterRun run;
  // The MSR writes its side files first; the others open the POS file first
  // and leave it empty when a side file fails.
  if (member.layout == PosLayout::MSR) {
    // The chain stops at the first failure, so when an MSR side file fails, no POS file is opened.
    if (!WritePosBoardFile(member, run) || !WritePosManifest() || !OpenPosFile(pos, member)) return;
  } else if (!OpenPosFile(pos, member) || !WritePosBoardFile(member, run) || !WritePosManifest()) {
    return;
  }
  // The input's base name is used as NAME by the MSR and MV2V layouts.
  const std::string job = SplitInputPath();
  switch (member.layout) {
    case PosLayout::Base:
      WriteBasePos(pos, member, run);
      break;
    case PosLayout::MSR:
      WriteMsrPos(pos, member, run, job);
      break;
    case PosLayout::MV2V:
      WriteMv2vPos(pos, member, run, job);
      break;
  }
  // The POS file is closed before the set-up file opens. The set-up result is ignored because
  // nothing follows it.
  CloseWriterFile(pos, Form1->Edit2->Text());
  WritePosSetupFile(member, run);
}

}  // namespace

// Each public writer ignores the grid and runs the family with its own member.
void WritePanasonicMV2F(TStringGrid*) { WritePosFamily(kMV2F); }
void WritePanasonicMMCG3(TStringGrid*) { WritePosFamily(kMMCG3); }
void WritePanasonicMSH2(TStringGrid*) { WritePosFamily(kMSH2); }
void WritePanasonicMSR(TStringGrid*) { WritePosFamily(kMSR); }
void WritePanasonicMV2V(TStringGrid*) { WritePosFamily(kMV2V); }
