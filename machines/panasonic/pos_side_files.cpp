// The board file, manifest and feeder set-up of the Panasonic POS family.
#include <string>

#include "app/form1.h"
#include "machines/panasonic/panasonic_common.h"
#include "machines/panasonic/pos_family.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "outputs/field_routines.h"

namespace {

// STEP counts the set-up lines the SET file lists: one per feeder.
int ListedFeeders() { return static_cast<int>(FeederList.size()); }

}  // namespace

bool WritePosBoardFile(const PosMember& member, WriterRun& run) {
  // The board file sits beside the input with a .BRD extension, and its NAME is always CFRED, the
  // name the manifest lists for it.
  const std::string path = InputSidePath(".BRD");
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Text, "cannot open BRD file ")) return false;
  out.Write(std::string("%HEADER\nNAME=CFRED\nMACHINE=") + member.machine_word + "\nMNAME=" + member.board_model_word +
            "\n");
  WritePanasonicDates(out);
  const bool msr = member.layout == PosLayout::MSR;
  // Only the MSR counts feeders in STEP, so 12 feeders give STEP=00012; the other members always
  // write 00001.
  out.Write(msr ? Format("STEP=%05i\n", ListedFeeders()) : std::string("STEP=00001\n"));
  out.Write(std::string("PANASONIC=") + member.board_code + "\nCOMMENT=DIRO\n%BOARDDATA\n&BOARD\n");
  out.Printf("BD(%05i,%05i,1600)\n", run.Micrometres(PanelSettings.BoardSizeX),
             run.Micrometres(PanelSettings.BoardSizeY));
  out.Write("DM(0,0,0)\n&CONVEYOR\nTP0CS1\n");
  // Only the MSR's board file carries the TA line and the support section.
  if (msr) out.Write("TA(0,0)\n%SUPPORTDATA\nFLG0\nBLOCK1\nNO1POS(0,0)OFS(0,0)\n");
  out.Write("*\n");
  CloseWriterFile(out, path);
  return true;
}

bool WritePosManifest() {
  const std::string path = InputSidePath(".MNG");
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Text, "cannot open MNG file ")) return false;
  // The set is always named after the input, whatever Edit2 and Edit3 hold.
  const std::string job = SplitInputPath();
  out.Write("0003\n");
  out.Write("CFRED           " + job + ".BRD\n");
  out.Write("DFRED           " + job + ".SET\n");
  out.Write("PFRED           " + job + ".POS\n");
  out.Write("*\n");
  CloseWriterFile(out, path);
  return true;
}

bool WritePosSetupFile(const PosMember& member, WriterRun& run) {
  const std::string path = Form1->Edit3->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Text, member.set_failure)) return false;
  LogLine(member.set_progress);
  // The path parts name the set-up file from here on; BasePath stays the
  // input's.
  std::string setup_base;
  SplitFilePath(path, setup_base);
  out.Write(std::string("%HEADER\nNAME=DFRED\nMACHINE=") + member.machine_word + "\nMNAME=" + member.set_model_word +
            "\n");
  WritePanasonicDates(out);
  // STEP counts the set-up lines that follow, one for each entry of FeederList.
  out.Printf("IPC=\nSTEP=%05i\n", ListedFeeders());
  out.Write(std::string("PANASONIC=") + member.set_code + "\nCOMMENT=" + member.comment_word + "\n%SETUP\n");
  for (const auto& feeder : FeederList) {
    // Each feeder is described by its first component only.
    const T_Component& part = run.FirstComponent(feeder);
    // The pattern is padded to 16 characters and the blank-free part name to 20. Brackets and ';'
    // in either become "_", so neither can end its field early.
    const std::string pattern = PadRight(PanasonicField(run, part.Pattern, part.Designator), 16);
    const std::string name = PadRight(PanasonicField(run, RemoveBlanks(PartNameText(part)), part.Designator), 20);
    // setup_tail completes each line, and only the MSR's tail ends without ';'.
    WriteLoggedLine(out, Format("Z%iPC(%s)PN(%s)%s", feeder.FeederID, pattern.c_str(), name.c_str(),
                                member.setup_tail));
  }
  // The closing '*' has no line break after it, unlike in the board file and the manifest.
  out.Write("*");
  CloseWriterFile(out, path);
  return true;
}
