// The Panasonic MV2C program in the Panapro form: POS (Edit2), feeder
// set-up (Edit3) and parts file (the input's base name + ".PRT").
#include <string>

#include "app/form1.h"
#include "machines/panasonic/panasonic_common.h"
#include "machines/panasonic/panasonic_writers.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"

namespace {

// The name part of a path, after which the path parts hold that path.
std::string NameOf(const std::string& path) {
  std::string base;
  SplitFilePath(path, base);
  return PathName;
}

// The part a feeder holds, as the set-up and parts files name it: comment
// and pattern of its first component, pattern in square brackets, without
// blanks ("10 k" and 0603 give 10k[0603]). CheckBox21 plays no part here.
std::string PartText(WriterRun& run, const T_Feeder& feeder) {
  const T_Component& part = run.FirstComponent(feeder);
  return PanasonicField(run, RemoveBlanks(part.Comment + "[" + part.Pattern + "]"), part.Designator);
}

void WriteMv2cHeader(OutputFile& out, const std::string& name, bool with_model) {
  out.Write("%HEADER\nNAME=" + name + "\nMACHINE=MV2C\n");
  if (with_model) out.Write("MNAME=MV2C\n");
  WritePanasonicDates(out);
}

void WritePos(OutputFile& out, WriterRun& run) {
  const std::string input = SplitInputPath();
  WriteMv2cHeader(out, input, false);
  out.Write("SETUP=" + input + ".SET\nBOARD=\nTYPE=ABS\n");
  out.Printf("BLOCK=%05i\n", CountPlacedComponents());
  out.Write("MLSTEP=00001\nPANASONIC=2000\nCOMMENT=Quorvantel_MV2C\n%POFFSET\nX0Y0F1;\n%NCDATA\n");
  int n = 0;
  ForEachPlacedComponent([&](const T_Component& c) {
    const float rotation = run.FiniteOr0(c.Rotation);
    const std::string comment = PanasonicField(run, c.Comment, c.Designator);
    const std::string designator =
        PadRight(PanasonicField(run, RemoveBlanks(DesignatorText(c, /*honours_extended=*/true)), c.Designator), 20);
    WriteLoggedLine(out, Format("N%iX%iY%iW%-iV%i00Z%i(%s)C(%s)M000020T0/0;", ++n, run.Micrometres(c.MidX),
                                run.Micrometres(c.MidY), AngleNinetyAs900(rotation), WholeDegrees(rotation),
                                c.Feeder->FeederID, comment.c_str(), designator.c_str()));
  });
}

void WriteSetup(OutputFile& out, WriterRun& run, const std::string& setup_name) {
  WriteMv2cHeader(out, setup_name, true);
  out.Write("STEP=00002\nPANASONIC=2000\nCOMMENT=Quorvantel_Panapro\n%SETUP\n");
  for (const auto& feeder : FeederList) {
    const T_Component& part = run.FirstComponent(feeder);
    const std::string pattern = PanasonicField(run, part.Pattern, part.Designator);
    WriteLoggedLine(out, Format("Z%iPC(%s)PN(%s)SZ0VH0;", feeder.FeederID, PartText(run, feeder).c_str(),
                                pattern.c_str()));
  }
  out.Write("*");
}

void WriteParts(OutputFile& out, WriterRun& run, const std::string& setup_name) {
  WriteMv2cHeader(out, setup_name, true);
  out.Write("STEP=00001\nPANASONIC=2000\nCOMMENT=Quorvantel_Panapro\n");
  SplitInputPath();
  for (const auto& feeder : FeederList) {
    // The section word stands before every part line, as the machine reads it.
    out.Write("%PARTS\n");
    WriteLoggedLine(out, "PC(" + PartText(run, feeder) + ");");
  }
  out.Write("*");
}

}  // namespace

void WritePanasonicMV2C(TStringGrid*) {
  const std::string pos_path = Form1->Edit2->Text();
  OutputFile pos;
  if (!OpenWriterFile(pos, pos_path)) return;
  SplitInputPath();
  AnnounceWriter("generating Panapro POS file...");
  WriterRun run;
  WritePos(pos, run);
  CloseWriterFile(pos, pos_path);

  const std::string setup_path = Form1->Edit3->Text();
  OutputFile setup;
  if (!OpenWriterFile(setup, setup_path)) return;
  LogLine("generating Panasonic FDR files...");
  const std::string setup_name = NameOf(setup_path);
  WriteSetup(setup, run, setup_name);
  CloseWriterFile(setup, setup_path);

  const std::string parts_path = InputSidePath(".PRT");
  OutputFile parts;
  if (!OpenWriterFile(parts, parts_path)) return;
  LogLine("generating Panasonic PRT files...");
  WriteParts(parts, run, NameOf(setup_path));
  CloseWriterFile(parts, parts_path);
}
