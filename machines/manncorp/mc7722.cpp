/*
 * Writes the MannCorp 7722 program as up to four text files from one WriterRun: SEQ at Edit2's
 * path, CMP at Edit3's path, and TRY and FDR at the SEQ path's base with those extensions.
 * WriteMannCorpSEQ writes them in that order and stops at the first that cannot be opened, so a
 * file is written only when every earlier one opened. CMP, TRY and FDR rows all come from
 * FeederRow with positions stepping from kFirstPosition. SEQ rows number placements from 1 and
 * carry each component's feeder number.
 */
#include <string>

#include "app/form1.h"
#include "machines/manncorp/manncorp_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"

namespace {

// The first feeder row of each file gets kFirstPosition, and kPositionStep is added for each later
// row: the third row carries 3621 + 2·680 = 4981.
constexpr int kFirstPosition = 3621;
constexpr int kPositionStep = 680;
// The row code for parts whose designator letter is I, U, M or K, and the code of every TRY and
// FDR row.
constexpr int kTrayCode = 40;

// The machine names a part by its first 20 characters, without blanks.
std::string PartName(WriterRun& run, const T_Component& c) {
  return PadRight(run.BoardText(RemoveBlanks(PartNameText(c)), c.Designator), 20);
}

// Takes the first character of what KeepAlphanumerics returns. A designator that leaves nothing
// gives '\0', which matches no letter tested in RowCode or WriteTrays.
char DesignatorLetter(const T_Component& c) {
  const std::string reduced = KeepAlphanumerics(c.Designator);
  return reduced.empty() ? '\0' : reduced.front();
}

// The letter test comes first, so an I, U, M or K part whose pattern holds "SOT23" still gets
// kTrayCode. Any other part gets 24 for such a pattern and 4 otherwise.
int RowCode(const T_Component& c) {
  const char letter = DesignatorLetter(c);
  if (letter == 'I' || letter == 'U' || letter == 'M' || letter == 'K') return kTrayCode;
  if (KeepAlphanumerics(c.Pattern).find("SOT23") != std::string::npos) return 24;
  return 4;
}

// Only the code, position and part name vary; 930 and the "326A 0R" fields are the same in every
// row.
std::string FeederRow(WriterRun& run, int code, int position, const T_Component& c) {
  return FastFormat("%i: 1: 0: 0: 0: 0:%4iX %4iY 326A 0R%s", code, 930, position, PartName(run, c).c_str());
}

bool WriteSequence(WriterRun& run) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Text, "cannot open SEQ file ")) return false;
  SplitInputPath();
  AnnounceWriter("generating MannCorp 7722 SEQ file...");
  // The first line carries the number of placed components and then the number of feeders.
  out.Write(FastFormat("%i: 0: %i: 0: 3F 8X 6Y 2A 90RLN2\n", static_cast<int>(run.Placed().size()),
                       static_cast<int>(FeederList.size())));
  out.Write("36500: 14500: 4700: 7750:X 3101Y 8040AR8pin         **\n");
  // The two fiducial rows are numbered 33 and 34, with coordinates in micrometres.
  out.Write(FastFormat("33:930: 1: 0: 0:1::F 261X %5iY %5iA 0RFID1        0\n", run.Micrometres(Fiducial1X),
                       run.Micrometres(Fiducial1Y)));
  out.Write(FastFormat("34:930: 1: 0: 0:1::F 262X %5iY %5iA 0RFID2        0\n", run.Micrometres(Fiducial2X),
                       run.Micrometres(Fiducial2Y)));
  int placement = 0;
  for (const T_Component* c : run.Placed()) {
    const std::string designator = PadRight(run.BoardText(RemoveBlanks(DesignatorText(*c, true)), c->Designator), 15);
    // The pre-increment numbers the first placement 1.
    WriteLoggedLine(out, FastFormat("4:930: %i:0: 0:1::F %iX%5iY%5iA %5iR%s", ++placement, FeederNumber(*c),
                                    run.Micrometres(c->MidX), run.Micrometres(c->MidY),
                                    run.WholeUnits(c->Rotation, 100.0), designator.c_str()));
  }
  CloseWriterFile(out, path);
  return true;
}

bool WriteComponents(WriterRun& run) {
  const std::string path = Form1->Edit3->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Text, "cannot open CMP file ")) return false;
  LogLine("generating MannCorp 7722  files...");
  int position = kFirstPosition;
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    // Each feeder's row code comes from its first component, so the feeder takes the tray code if
    // that part is an I, U, M or K part.
    WriteLoggedLine(out, FeederRow(run, RowCode(first), position, first));
    position += kPositionStep;
  }
  out.Write("4: 1: 0: 0: 0: 0: 938X 39507Y 44770A 0RFID\n");
  CloseWriterFile(out, path);
  return true;
}

// The TRY and FDR files hold the same rows: the feeders whose first part
// is placed and is an I or U part, on trays.
bool WriteTrays(WriterRun& run, const char* extension, const char* kind, const char* progress) {
  // BasePath, as SplitFilePath leaves it for the SEQ path, takes the extension, so TRY and FDR lie
  // beside the SEQ file.
  SplitFilePath(Form1->Edit2->Text(), BasePath);
  const std::string path = BasePath + extension;
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Text, std::string("cannot open ") + kind + " file ")) return false;
  LogLine(progress);
  // The position restarts for each file and grows only for written rows, so tray rows are
  // consecutive. M and K feeders get kTrayCode in CMP but no row here.
  int position = kFirstPosition;
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    const char letter = DesignatorLetter(first);
    if (!IsPlacedComponent(first) || (letter != 'I' && letter != 'U')) continue;
    WriteLoggedLine(out, FeederRow(run, kTrayCode, position, first));
    position += kPositionStep;
  }
  CloseWriterFile(out, path);
  return true;
}

}  // namespace

void WriteMannCorpSEQ(TStringGrid*) {
  WriterRun run;
  if (!WriteSequence(run) || !WriteComponents(run)) return;
  // The FDR result is not checked because nothing follows it.
  if (!WriteTrays(run, ".TRY", "TRY", "generating MannCorp 7722  files...")) return;
  WriteTrays(run, ".FDR", "FDR", "generating MannCorp FDR 7722  files...");
}
