#include <string>
#include <vector>

#include "app/form1.h"
#include "machines/mpi/mpi_dat_tables.h"
#include "machines/mpi/mpi_dat_writer.h"
#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "outputs/field_routines.h"
#include "outputs/filler_banks.h"

namespace {

// The name records after the placed ones repeat the last of them.
constexpr int kRepeatedNameRecords = 657;

// A text field over a filler pattern: the text from the first byte, then
// one zero byte, the rest keeping the pattern; a text as long as the field
// or longer gives its first characters and no zero byte.
std::string PatternField(const std::string& text, std::string pattern) {
  if (text.size() >= pattern.size()) return text.substr(0, pattern.size());
  pattern.replace(0, text.size(), text);
  pattern[text.size()] = '\0';
  return pattern;
}

std::string NameRecord(const std::string& designator) {
  std::string name = designator;
  SpacesToUnderscores(name);
  return PatternField(name, ConstantRow("FF ×9; 05 01 01 09 00 00 00")) + ConstantRow("00 00 00 00 01");
}

void WriteRows(OutputFile& out, const std::vector<const char*>& rows) {
  RecordBuilder block;
  for (const char* row : rows) block.Constant(row);
  block.WriteTo(out);
}

void WriteCounterRecords(OutputFile& out, int first, int last) {
  RecordBuilder block;
  for (int counter = first; counter <= last; ++counter) block.Fill(0, 5).BigEndian16(counter).Byte(0);
  block.WriteTo(out);
}

void WriteFixedImage(OutputFile& out) {
  WriteRows(out, kMpiDatListA);
  WriteZeroBlocks16(out, 11);
  WriteRows(out, kMpiDatListB);
  WriteZeroBlocks16(out, 6);
  WriteRows(out, kMpiDatListC);
  WriteCounterRecords(out, 47, 300);
  WriteRows(out, kMpiDatListD);
  WriteCounterRecords(out, 319, 586);
  WriteRows(out, kMpiDatListE);
  RecordBuilder tail;
  tail.Fill(0, 3);
  for (int k = 90; k <= 147; ++k) tail.Byte(0x02).Byte(k).Constant("80 00 80 00 01 01; 00 ×6");
  tail.Constant("01; 00 ×7").WriteTo(out);
  WriteRows(out, kMpiDatListF);
  RecordBuilder marks;
  marks.Constant("8F 9A BB");
  for (int row = 0; row < 25 * 8; ++row) marks.Constant("80 00");
  marks.WriteTo(out);
}

}  // namespace

void WriteMPIDAT(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  SplitInputPath();
  AnnounceUnfinishedWriter("generating MPI DAT file...", "Writing MPI DAT file in Development...",
                           "Writing MPI DAT file in Development...");
  WriteFixedImage(out);

  // With nothing placed the repeated record is an empty name over the
  // record's filler, never bytes left from elsewhere.
  std::string last = NameRecord("");
  ForEachPlacedComponent([&](const T_Component& c) {
    last = NameRecord(c.Designator);
    out.Write(last);
  });
  std::string repeats;
  repeats.reserve(last.size() * kRepeatedNameRecords);
  for (int i = 0; i < kRepeatedNameRecords; ++i) repeats += last;
  out.Write(repeats);

  std::string designators;
  designators.reserve(6 * ComponentList.size());
  for (const T_Component& c : ComponentList) designators += PatternField(c.Designator, std::string(6, '\xFF'));
  out.Write(designators);

  RecordBuilder tail;
  for (int row = 0; row < 6242; ++row) tail.Constant("81 1D 81 1D; 00 ×12");
  tail.Fill(0, 15816).WriteTo(out);
  CloseWriterFile(out, path);
}
