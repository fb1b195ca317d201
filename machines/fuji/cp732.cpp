// The Fuji CP732 program: tab-indented, every field quoted but the marks'
// X and Y. Feeders give the slot rows and the PARTNO blocks, placed
// components the sequence, part types the PARTSHAPE blocks.
#include <algorithm>

#include "app/form1.h"
#include "machines/fuji/cp732_records.h"
#include "machines/fuji/fuji_pattern_lists.h"
#include "machines/fuji/fuji_texts.h"
#include "machines/fuji/fuji_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"

namespace {

// The machine's order always lists 266 locations. A board with more
// placements than that gets one entry per location beyond, so that none of
// its placements falls outside the order.
constexpr int kOrderEntries = 266;
constexpr int kFirstPlacementKey = 3;  // 1 and 2 are the marks

// Slots 51 to 86 do not exist on the machine: the 51st feeder goes to 87.
int FeederPosition(int feeder_number) { return feeder_number <= 50 ? feeder_number : feeder_number + 36; }

void WriteOrderLines(OutputFile& out, int placed) {
  const int entries = std::max(kOrderEntries, placed + kFirstPlacementKey - 1);
  std::string order;
  std::string flags;
  order.reserve(static_cast<size_t>(entries) * 8);
  flags.reserve(static_cast<size_t>(entries) * 2);
  for (int n = 1; n <= entries; ++n) {
    order += FastFormat("1-%05i;", n);
    flags += "0;";
  }
  WritePgoLine(out, PgoKeyLine(kCp732Style, 3, "ORDER", order));
  WritePgoLine(out, PgoKeyLine(kCp732Style, 3, "TERMFLAG", flags));
}

void WriteFeederRows(OutputFile& out, WriterRun& run) {
  int number = 0;
  for (const T_Feeder& feeder : FeederList) {
    ++number;
    WriteLoggedLine(out, PgoIndent(kCp732Style, 3) + FastFormat(R"("%i","%03i","%s","1","000","0","0")",
                                                                FeederPosition(number), feeder.FeederID,
                                                                FujiPartName(run, run.FirstComponent(feeder)).c_str()));
  }
}

void WriteSequenceRows(OutputFile& out, WriterRun& run) {
  const std::string indent = PgoIndent(kCp732Style, 2);
  WritePgoLine(
      out, indent + FastFormat(R"("00001","0","F","Mark1",%.2f,%.2f,"0.000","100","1","0","0","0","0","","0","000")",
                               run.FiniteOr0(Fiducial1X), run.FiniteOr0(Fiducial1Y)));
  WritePgoLine(
      out, indent + FastFormat(R"("00002","0","F","Mark2",%.2f,%.2f,"0.000","100","1","0","0","0","0","","0","000")",
                               run.FiniteOr0(Fiducial2X), run.FiniteOr0(Fiducial2Y)));
  int lockey = kFirstPlacementKey;
  for (const T_Component* component : run.Placed()) WriteLoggedLine(out, Cp732PlacementRow(run, *component, lockey++));
}

}  // namespace

void WriteFujiCP732(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Fuji CP732 file...");
  WriterRun run;
  WriteCp732Opening(out, "Quorvantel", Cp732ProgramName(run));
  WriteOrderLines(out, static_cast<int>(run.Placed().size()));
  WriteCp732DeviceHead(out);
  WriteFeederRows(out, run);
  WriteCp732SequenceHead(out);
  WriteSequenceRows(out, run);
  WriteCp732ProgramHead(out, FastFormat("%.2f", run.FiniteOr0(PanelSettings.BoardSizeX)),
                        FastFormat("%.2f", run.FiniteOr0(PanelSettings.BoardSizeY)));
  WritePgoLine(out, PgoUnitLine("PARTS"));
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    WriteCp732PartNumber(out, FujiPartName(run, first), FujiQuoted(run, first.Pattern, first.Designator), feeder.Used);
  }
  for (const T_Pattern& part_type : BuildPatternLists(ComponentList).PatternList)
    WriteCp732PartShape(out, FujiQuoted(run, part_type.Pattern, part_type.Pattern));
  WriteCp732Package(out);
  CloseWriterFile(out, path);
}
