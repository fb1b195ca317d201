#include "machines/europlacer/europlacer_writer.h"

#include <string>

#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

// The second file the catalogue names for this model (Edit3, the input's
// ".TMP") is left alone: the program is the only file this format writes,
// and emptying the other on every run destroyed whatever it held.

namespace {

// The part name of a record: value (or value and footprint), without
// blanks, and without the ";" that would end its field.
std::string PartName(WriterRun& run, const T_Component& c, int width) {
  return PadRight(RemoveBlanks(run.FieldSafe(run.PartName(c), ";", '_', c.Designator)), width);
}

void WriteHeader(OutputFile& out, WriterRun& run, const std::string& job) {
  out.Printf("#P %s ;%s ; ;1.000 ; ;Quorvantel ;25/07/14 ;DEMO-PROJECT ; ;UserName ;%s; ;%s ;0.0000 ;0.0000 ; "
             ";0.0000 ;1.0000\n",
             job.c_str(), job.c_str(), BoardInfo.Date.c_str(), BoardInfo.Time.c_str());
  out.Write("#K 0 ;2 ;2 ;0 ;1 ;1 ;1 ;0 ;0 ;1 ;1 ;050\n");
  out.Write("#M ROOT ;0.223 ;-204.754 ;11.379 ;0.000 ;0.000 ;0.000 ;0.000 ;00001\n");
  const float marks[3][2] = {{Fiducial1X, Fiducial1Y}, {Fiducial2X, Fiducial2Y}, {Fiducial3X, Fiducial3Y}};
  for (int i = 0; i < 3; ++i)
    out.Printf("#R FM%i ;MR;16 ;%6.3f; %6.3f\n", i + 1, run.Printable(marks[i][0]), run.Printable(marks[i][1]));
  out.Printf("#S ;0 ;%5.2f; %5.2f\n", static_cast<double>(PanelWholeNumber(Form1->Edit18->Text())),
             static_cast<double>(PanelWholeNumber(Form1->Edit20->Text())));
}

}  // namespace

void WriteEuroplacerASCII(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter("generating Europlacer ASCII file...");
  const std::string job = SplitInputPath();
  WriterRun run;
  WriteHeader(out, run, job);
  WriteEuroplacerPanelBlock(PanelBlock, out);
  ForEachPlacedComponent([&](const T_Component& c) {
    const std::string designator = RemoveBlanks(run.FieldSafe(run.Designator(c), ";", '_', c.Designator));
    WriteLoggedLine(out, Format("#C %s ;%s ;%6.3f ;%6.3f ;%6.3f ;0.000 ;0.000 ;0.000 ;0.000",
                                PartName(run, c, 13).c_str(), designator.c_str(), run.Printable(c.Rotation),
                                run.Printable(c.MidX), run.Printable(c.MidY)));
  });
  out.Write("#F\n#D CONFIG\n#E ; ; ;R1.01 ;H\n");
  for (const auto& feeder : FeederList) {
    WriteLoggedLine(out, Format("#Z %s ;80 ;%02i ;2 ;65532 ;00000 ;\t;",
                                PartName(run, run.FirstComponent(feeder), 20).c_str(), feeder.FeederID));
  }
  out.Write("#F");
  CloseWriterFile(out, path);
}
