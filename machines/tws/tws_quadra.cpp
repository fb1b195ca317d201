// The TWS Quadra files. The QFF records are the layout that the feeder-file
// reader (feeders/feeder_file_readers/tws.cpp) imports back into a grid.
// The QPF header's title and date are a sample job's, kept as the machine
// showed them.
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "machines/record_builder.h"
#include "machines/tws/tws_writer.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "outputs/field_routines.h"
#include "outputs/output_common.h"

namespace {

constexpr const char* kQpfHeader =
    "\"Quadra Program File.\" 0A 0A 0D; \"Titolo     :\" 00 \"TEST PWB\" 0A 0D;"
    "\"Ultimo agg.:\" 00 \"26.07.14\" 0A 0D; \"Note       :\" 00 20 ×40; 0A 0D 1A 00 00 1E 1A 00 00";
constexpr const char* kQffHeader = "\"Quadra Feeders File.\" 0A 0A 0D 1A";
constexpr const char* kQfz = "\"Quadra Board Ref. File. \" 0A 0A 0D 1A; 00 ×52; 01; 00 ×47; 01 00 00 00";

// A QPF text field: the text left-aligned in blanks to one byte short of
// the field, then NUL; a longer text fills the field without NUL.
std::string BlanksThenNul(std::string text, size_t width) {
  if (text.size() + 1 < width) text.resize(width - 1, ' ');
  text += '\0';
  return text;
}

// A QFF text field: the text and its NUL laid over blanks that end at
// `blanks_end`; the rest of the field is 00.
std::string NulThenBlanks(std::string text, size_t blanks_end) {
  text += '\0';
  if (text.size() < blanks_end) text.resize(blanks_end, ' ');
  return text;
}

// Whole degrees in a signed 16-bit field.
uint32_t Degrees16(WriterRun& run, float rotation) {
  return static_cast<uint32_t>(WholeDegrees(run.FiniteOr0(rotation))) & 0xFFFF;
}

// The feeder number as the QPF shows it, two upper-case hex digits with a
// leading blank; a number above 255 keeps its first two digits.
std::string FeederHex(int feeder, bool& warned) {
  const std::string hex = Format("%2X", static_cast<unsigned>(feeder));
  if (hex.size() > 2 && !warned) {
    warned = true;
    LogLine(Format("warning: feeder %i is above 255; the TWS program keeps its first two hexadecimal digits", feeder));
  }
  return hex.substr(0, 2);
}

void WriteQpf(OutputFile& out, WriterRun& run) {
  LogLine("generating QPF file");
  RecordBuilder().Constant(kQpfHeader).WriteTo(out);
  uint32_t number = 1;
  bool feeder_warned = false;
  for (const T_Component* c : run.Placed()) {
    RecordBuilder()
        .LittleEndian16(number++)
        .NulPaddedText(BlanksThenNul(RemoveBlanks(c->Designator), 9), 9)
        .NulPaddedText(BlanksThenNul(c->Comment + "/" + c->Pattern, 15), 15)
        .Float32(run.FiniteOr0(c->MidX))
        .Float32(run.FiniteOr0(c->MidY))
        .LittleEndian16(Degrees16(run, c->Rotation))
        .Bytes(FeederHex(c->Feeder->FeederID, feeder_warned))
        .Constant("00 00 00 00 \"XY1\" 00 00 00; 0B 00; 01 00 00 00")
        .BlankPaddedText(RemoveBlanks(DesignatorText(*c, /*honours_extended=*/true)), 41)
        .Fill(0, 9)
        .WriteTo(out);
  }
  RecordBuilder().Constant("1A 00 00").WriteTo(out);
}

void WriteQff(OutputFile& out, WriterRun& run) {
  LogLine("generating QFF file");
  RecordBuilder().Constant(kQffHeader).WriteTo(out);
  for (const T_Feeder& feeder : FeederList) {
    const T_Component& first = run.FirstComponent(feeder);
    const std::string combined = first.Comment + "/" + first.Pattern;
    const std::string name = Form1->CheckBox21->Checked() ? combined : first.Comment;
    RecordBuilder()
        .LittleEndian16(static_cast<uint32_t>(feeder.FeederID))
        .Fill(0, 2)
        .NulPaddedText(NulThenBlanks(name, 14), 15)
        .Fill(0, 4)
        .Float32(run.FiniteOr0(feeder.PosX))
        .Float32(run.FiniteOr0(feeder.PosY))
        .LittleEndian16(Degrees16(run, feeder.Rotation))
        .Fill(0, 10)
        .Constant("2A 00 ×6; 00 00 00")
        .NulPaddedText(NulThenBlanks(combined, 24), 26)
        .WriteTo(out);
  }
}

}  // namespace

void WriteTWSQuadra(TStringGrid*) {
  const std::string qpf_path = Form1->Edit2->Text();
  OutputFile qpf;
  if (!OpenWriterFile(qpf, qpf_path, OutputFile::Binary)) return;
  SplitFilePath(qpf_path, BasePath);
  const std::string qfz_path = BasePath + ".QFZ";
  LogLine("generating TWS Quadra files...");
  LogLine("Writing TWS Quadra file in Development...");
  LogLine("If you have some machine generated files please contact me, this one is a hard nut to crack...");
  SetStatus("Writing TWS Quadra files in Development...");
  WriterRun run;
  WriteQpf(qpf, run);
  CloseWriterFile(qpf, qpf_path);

  // The side files follow only a program that could be written: a feeder
  // file without its program would set up the machine for a job it lacks.
  const std::string qff_path = Form1->Edit3->Text();
  OutputFile qff;
  if (OpenOptionalWriterFile(qff, qff_path, OutputFile::Binary)) {
    WriteQff(qff, run);
    CloseWriterFile(qff, qff_path);
  }
  OutputFile qfz;
  if (OpenOptionalWriterFile(qfz, qfz_path, OutputFile::Binary)) {
    RecordBuilder().Constant(kQfz).WriteTo(qfz);
    CloseWriterFile(qfz, qfz_path);
  }
}
