/*
 * Builds the YM feeder file as &F(id) lines. Feeder positions are computed first, then FeederList
 * is walked, and each feeder whose first component is placed adds a block to one string, which is
 * written once. Tray feeders get twelve extra lines. The board-file writers pick the name form: an
 * 8-character comment or a 16-character part name.
 */
#include "machines/yamaha/ym_feeder_file.h"

#include <string>

#include "app/form1.h"
#include "feeders/feeders.h"
#include "machines/writer_frame.h"
#include "machines/yamaha/yamaha_writers.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

// Only the first component counts: a feeder whose first part is not
// placed is left out, even when later parts are.
bool FeedsPlacedParts(const T_Component& first) {
  // A through-hole first part, or a pattern or comment of exactly "NF", drops the whole feeder.
  return !first.is_throughhole && first.Pattern != "NF" && first.Comment != "NF";
}

std::string FeederName(WriterRun& run, const T_Component& first, YmFeederName name) {
  if (name == YmFeederName::Comment8) return PadRight(run.Comment(first), 8);
  // The 16-character form removes blanks from the part name and passes it through run.BoardText
  // before padding.
  return PadRight(run.BoardText(RemoveBlanks(PartNameText(first)), first.Designator), 16);
}

void WriteBlock(std::string& lines, WriterRun& run, const T_Feeder& f, const std::string& name) {
  const int id = f.FeederID;
  // For id 3, number("TYPE=", 1) appends "&F(3).TYPE=1".
  const auto number = [&](const char* key, int value) { lines += Format("&F(%i).%s%i\n", id, key, value); };
  const auto decimal = [&](const char* key, float value) {
    // Positions print as %5.2f after run.FiniteOr0, so 3.5 gives " 3.50".
    lines += Format("&F(%i).%s%5.2f\n", id, key, run.FiniteOr0(value));
  };
  number("TYPE=", f.TYPE);
  number("THND=", 0);
  number("TECH=", 0);
  number("LCNO=", id);
  lines += Format("&F(%i).COMMENT=/", id) + name + "/\n";
  number("TUNT=", 0);
  decimal("POSX=", f.PosX);
  decimal("POSY=", f.PosY);
  decimal("POSR=", f.Rotation);
  number("PCNT=", f.PCNT);
  number("SLV=", f.SLV);
  number("LCNT=", f.LCNT);
  number("HIGHT=", f.Height);
  number("MALI=", f.MALI);
  number("VFNO=", 0);
  constexpr int kTrayType = 15;
  // Only TYPE 15 gets the tray lines; every other feeder's block ends after VFNO.
  if (f.TYPE != kTrayType) return;
  const std::pair<const char*, int> tray[] = {
      {"MATP=", f.MATP}, {"DIMX=", f.DIMX}, {"DIMY=", f.DIMY}, {"PITX=", f.PITX}, {"PITY=", f.PITY}, {"UPDP=", f.UPDP},
      {"PTRX=", f.PTRX}, {"PTRY=", f.PTRY}, {"PTRZ=", f.PTRZ}, {"LCST=", f.LCST}, {"LCEN=", f.LCEN}, {"DMP=", f.DMP},
  };
  for (const auto& [key, value] : tray) number(key, value);
}

}  // namespace

void WriteYmFeederBlocks(OutputFile& out, WriterRun& run, YmFeederName name) {
  // Positions are computed before any block reads PosX and PosY.
  ComputeFeederPositions();
  std::string lines;
  for (const auto& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    if (!FeedsPlacedParts(first)) continue;
    WriteBlock(lines, run, feeder, FeederName(run, first, name));
  }
  // If no feeder qualifies, an empty string is written.
  out.Write(lines);
}

void WriteYamahaYM6021FDR(TStringGrid*) {
  const std::string path = Form1->Edit3->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  LogLine("generating Yamaha YM6021 FDR files...");
  WriterRun run;
  WriteYmFeederBlocks(out, run, YmFeederName::Comment8);
  CloseWriterFile(out, path);
}
