// The Juki KE750 and KE760 programs (".G3C", ".G3G"): a header whose
// directory gives the tables by offset, the board table of 100 boards, the
// fiducials, one 24-byte record per placed component, one 216-byte record
// per feeder with its machine parameter block, fixed rows and filler, and
// the designators again in 12-byte records. The two models differ only in
// byte 32.
//
// n counts the component records written and f the feeder records, so the
// feeder table lies where A says and the feeder set-up reader finds it
// whatever the placement filter left out (the old program counted every
// component of the list).
#include <string>

#include "app/form1.h"
#include "machines/juki/juki_ke2070_family.h"
#include "machines/juki/juki_ke_common.h"
#include "machines/juki/juki_writers.h"
#include "machines/juki/ke700_common.h"
#include "machines/juki/ke700_tables.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"

namespace {

// The byte at 32; any other model text would leave the model row out and
// shift the whole file, so the writer refuses it.
int ModelByte(const std::string& model) {
  if (model == "750") return 0x08;
  if (model == "760") return 0x07;
  return -1;
}

void WriteHeader(OutputFile& out, WriterRun& run, int model_byte, const std::string& job, int64_t n, int64_t f) {
  const SlotValue values[] = {
      {"model", model_byte},   {"n", n},
      {"f", f},                {"A", 24 * n + 3304},
      {"B", 24 * n + 29224},   {"C", 24 * n + 36344},
      {"D", 24 * n + 40018},   {"E", 24 * n + 59218},
      {"F", 24 * n + 9588},    {"G", 24 * n + 16108},
      {"H", 24 * n + 16172},   {"I", 36 * n + 16172},
      {"J", 36 * n + 16940},
  };
  RecordBuilder header;
  header.NulPaddedText(job, 32);
  AppendJukiRows(header, KE750HeaderRows(), values, run, "the header value");
  header.NulPaddedText(job, 30);
  header.WriteTo(out);
}

// The board size as the panel record holds it when the writer starts, and
// the PCB origin read from the form.
void WriteBoardRows(OutputFile& out, WriterRun& run) {
  const int32_t width = run.WholeUnits(PanelSettings.BoardSizeX, kJukiUnitsPerMm);
  const int32_t height = run.WholeUnits(PanelSettings.BoardSizeY, kJukiUnitsPerMm);
  const auto origin = ReadJukiPcbOrigin(run);
  const SlotValue values[] = {{"board width", width}, {"board height", height}, origin[0], origin[1]};
  WriteJukiRows(out, KE750BoardRows(), values, run);
}

void WriteFeeders(OutputFile& out, WriterRun& run) {
  for (const T_Feeder& feeder : FeederList) {
    // Slots 0 to 49, then the second bank from 86.
    int64_t slot = int64_t{feeder.FeederID} - 1;
    if (slot > 49) slot += 36;
    const SlotValue values[] = {{"slot", slot}, {"Used", feeder.Used}};
    RecordBuilder record;
    AppendJukiKE700FeederNames(record, run.FirstComponent(feeder), false);
    record.Row("00 00 00 00 01 00 02; {slot:1}; 01 00; {Used:2}; 03 CF 20 4E", values,
               run.TooWideWarning(JukiFeederOwner(feeder)));
    record.Bytes(std::string_view(reinterpret_cast<const char*>(feeder.ParamBlocks.data()), feeder.ParamBlocks.size()));
    record.WriteTo(out);
  }
}

void WriteDesignatorRecords(OutputFile& out, WriterRun& run) {
  for (const T_Component* component : run.Placed())
    RecordBuilder().NulPaddedText(JukiDesignator(*component), 12).WriteTo(out);
}

}  // namespace

void WriteJukiKE750(TStringGrid*, const std::string& model) {
  const int model_byte = ModelByte(model);
  if (model_byte < 0) {
    LogLine(Format("error: the Juki KE750 program is written for the models 750 and 760, not \"%s\": nothing was "
                   "written",
                   model.c_str()));
    return;
  }
  OutputFile out;
  const std::string path = Form1->Edit2->Text();
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  AnnounceJukiKE700(model);
  const std::string job = SplitInputPath();
  WriterRun run;
  const int64_t n = static_cast<int64_t>(run.Placed().size());
  const int64_t f = static_cast<int64_t>(FeederList.size());
  WriteHeader(out, run, model_byte, job, n, f);
  WriteBoardRows(out, run);
  WriteJukiKE750PanelBlock(PanelBlock, out);
  const auto fiducials = JukiFiducialValues(run);
  WriteJukiRows(out, KE750FiducialRows(), fiducials, run);
  WriteJukiKE700Components(out, run, kKE700ComponentTail);
  WriteFeeders(out, run);
  WriteJukiRows(out, KE750FeederTrailerRows(), {}, run);
  WriteDesignatorRecords(out, run);
  RecordBuilder().Fill(0, 14320 + 7).WriteTo(out);  // 895 zero blocks and 7 bytes
  CloseWriterFile(out, path);
}
