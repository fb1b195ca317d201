// The Fuji CP642 program: the fixed opening units, the placement sequence
// behind the two marks, one device row per feeder and one PARTS unit per
// part type.
#include "app/form1.h"
#include "machines/fuji/cp642_units.h"
#include "machines/fuji/fuji_pattern_lists.h"
#include "machines/fuji/fuji_texts.h"
#include "machines/fuji/fuji_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"

namespace {

constexpr int kBlockLevel = 1;
constexpr int kRowLevel = 2;
// The machine's DEVICE+ block line stands 2 blanks deeper than the others.
const char kDeviceBlockLine[] = "      \"BLOCK\",\"DEVICE+\"";

const char* const kSequenceColumns[] = {
    "GSQSN", "GSQBN", "GSQST", "GSQX",  "GSQY",  "GSQQ",  "GSQSTN", "GSQSLTN", "GSQDN",
    "GSQMN", "GSQMM", "GSQSM", "GSQBS", "GSQDS", "GSQSS", "GSQSC",  "GSQTS",
};
const char* const kDeviceColumns[] = {
    "GUTSTN", "GUTSLTN", "GUTNSTN", "GUTNSLTN", "GUTDN", "GUTNDN", "GUTPDN", "GUTDCN", "GUTNPC", "GUTCTN",
};

void WriteSequence(OutputFile& out, WriterRun& run) {
  WritePgoLine(out, PgoBlockLine(kCp642Style, kBlockLevel, "SEQUENCE+"));
  WritePgoLine(out, PgoColumnLine(kCp642Style, kRowLevel, kSequenceColumns));
  const std::string indent = PgoIndent(kCp642Style, kRowLevel);
  WritePgoLine(out, indent + FastFormat("1,0,\"F\",%.2f,%.2f,0,0,0,1,1,0,0,0,0,0,\"MARK1\",0",
                                        run.FiniteOr0(Fiducial1X), run.FiniteOr0(Fiducial1Y)));
  WritePgoLine(out, indent + FastFormat("2,0,\"F\",%.2f,%.2f,0,0,0,1,1,0,0,0,0,0,\"MARK2\",0",
                                        run.FiniteOr0(Fiducial2X), run.FiniteOr0(Fiducial2Y)));
  int sequence = 2;
  for (const T_Component* component : run.Placed()) {
    ++sequence;
    const int feeder = component->Feeder->FeederID;
    WriteLoggedLine(out, indent + FastFormat("%i,1,\"D\",%.2f,%.2f,%.2f,1,%i,%i,0,1,2,0,0,0,\"%s\",0", sequence,
                                             run.FiniteOr0(component->MidX), run.FiniteOr0(component->MidY),
                                             run.FiniteOr0(component->Rotation), feeder, feeder,
                                             FujiDesignator(run, *component).c_str()));
  }
}

void WriteDevices(OutputFile& out, WriterRun& run) {
  WritePgoLine(out, kDeviceBlockLine);
  WritePgoLine(out, PgoColumnLine(kCp642Style, kRowLevel, kDeviceColumns));
  const std::string indent = PgoIndent(kCp642Style, kRowLevel);
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    WriteLoggedLine(out, indent + FastFormat("1,%i,0,0,%i,0,\"%s\",\"%s\",\"\",\"\"", feeder.FeederID, feeder.FeederID,
                                             FujiQuoted(run, first.Comment, first.Designator).c_str(),
                                             FujiPartName(run, first).c_str()));
  }
}

}  // namespace

void WriteFujiCP642(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Fuji CP642 file...");
  const std::string job = RemoveBlanks(SplitInputPath());

  WriterRun run;
  // Built before the header, which counts the PARTS units it is followed by.
  const PatternLists part_types = BuildPatternLists(ComponentList);
  Cp642Texts texts;
  texts.date = PgoQuoted(FujiQuoted(run, BoardInfo.Date, "date"));
  texts.time = PgoQuoted(FujiQuoted(run, BoardInfo.Time, "time"));
  texts.job = PgoQuoted(FujiQuoted(run, job, job));
  texts.sequence = PgoQuoted(FujiQuoted(run, job + PathExt, job));
  texts.board_x = FastFormat("%5.2f", run.FiniteOr0(PanelSettings.BoardSizeX));
  texts.board_y = FastFormat("%5.2f", run.FiniteOr0(PanelSettings.BoardSizeY));
  // The numbers of DEVICE+ rows and PARTS units that follow, counted as the
  // QP132 program counts them. Earlier programs wrote a fixed 34 and 31,
  // which fitted one sample board only. N_MAX keeps its 245.
  texts.devices = static_cast<int>(FeederList.size());
  texts.parts = static_cast<int>(part_types.PatternList.size());

  WriteCp642OpeningUnits(out, texts);
  WriteCp642ProgramHead(out, texts);
  WriteSequence(out, run);
  WriteDevices(out, run);
  for (const T_Pattern& part_type : part_types.PatternList)
    WriteCp642PartsUnit(out, texts, PgoQuoted(FujiQuoted(run, part_type.Pattern, part_type.Pattern)));
  CloseWriterFile(out, path);
}
