/*
 * Writes a QP132 or XP142 PGO program from the global board and feeder data, driven by one
 * QpXpModel table. The order is fixed: opening blocks, nozzle table, program header, placement
 * sequence, program head, device table, then one set of part blocks per feeder. BoardTexts
 * supplies the values of keys whose table value is nullptr. Its name is reset before each group,
 * so the same NAME key yields the job file, the program name or a part name depending on where it
 * stands. Values are written as given, so texts are quoted before they reach BoardTexts or a row.
 */
#include "machines/fuji/fuji_qp_xp.h"

#include <string>
#include <string_view>

#include "app/form1.h"
#include "machines/fuji/fuji_qp_xp_family.h"
#include "machines/fuji/fuji_texts.h"
#include "machines/writer_frame.h"
#include "model/c_format.h"
#include "model/globals.h"

namespace {

// Key lines sit two tabs in, under BLOCK lines at level 1; an ELEMENT record moves them one tab
// deeper.
constexpr int kKeyLevel = 2;

// The texts the keys without a value take, quoted where they are texts.
struct BoardTexts {
  std::string date, time;
  std::string name;  // NAME: the job (NOZZLE, PROGRAM) or the part (PARTS)
  int feeders = 0;   // DEV_NUM and EL_NUM: the device rows and PARTS units written
  std::string board_x, board_y;
  int quantity = 0;
};

// Date, time and name are quoted here, while counts and board sizes stay bare. Any other key gives
// an empty value, leaving nothing after the comma.
std::string BoardValue(const BoardTexts& texts, std::string_view key) {
  if (key == "DATE") return PgoQuoted(texts.date);
  if (key == "TIME") return PgoQuoted(texts.time);
  if (key == "NAME") return PgoQuoted(texts.name);
  if (key == "DEV_NUM" || key == "EL_NUM") return std::to_string(texts.feeders);
  if (key == "GPBCOX") return texts.board_x;
  if (key == "GPBCOY") return texts.board_y;
  if (key == "ComponentQty") return std::to_string(texts.quantity);
  return {};
}

void WriteBlock(OutputFile& out, const QpXpBlock& block, const BoardTexts& texts) {
  if (block.unit) WritePgoLine(out, PgoUnitLine(block.unit));
  WritePgoLine(out, PgoBlockLine(kQpXpStyle, block.level, block.name));
  int level = kKeyLevel;
  // For the QP132 ENVDT block the BLOCK line is at level 1, ELEMENT "QP132ENVDT-" at 2, and its
  // keys at 3.
  if (block.element) {
    WritePgoLine(out, PgoRecordLine(kQpXpStyle, kKeyLevel, "ELEMENT", block.element));
    ++level;
  }
  const auto value = [&](std::string_view key) { return BoardValue(texts, key); };
  WritePgoKeys(out, kQpXpStyle, level, block.keys, value);
  // Shallow keys follow the deep ones at one tab, whether or not the block has an element.
  WritePgoKeys(out, kQpXpStyle, 1, block.shallow_keys, value);
}

void WriteBlocks(OutputFile& out, std::span<const QpXpBlock> blocks, const BoardTexts& texts) {
  for (const QpXpBlock& block : blocks) WriteBlock(out, block, texts);
}

void WriteRow(OutputFile& out, int level, const std::string& row) {
  WritePgoLine(out, PgoRowLine(kQpXpStyle, level, row));
}

// The mark number fills both the first field and the "MarkN" name. For mark 2 at (10, 5) without
// part names: 2,1,"F","Mark2",10.000,5.000,0.000,2,0,0,"",0,0,0,0,0,0. With part names, "mark2",
// stands before the final 2.
std::string MarkRow(const QpXpModel& model, WriterRun& run, int mark, float x, float y) {
  const std::string part_name = model.marks_have_part_names ? FastFormat("\"mark%i\",", mark) : std::string();
  return FastFormat("%i,1,\"F\",\"Mark%i\",%.3f,%.3f,0.000,%s%i,0,0,\"\",0,0,0,0,0,0", mark, mark,
                    static_cast<double>(run.FiniteOr0(x)), static_cast<double>(run.FiniteOr0(y)), part_name.c_str(),
                    mark);
}

void WriteSequence(OutputFile& out, const QpXpModel& model, WriterRun& run) {
  WritePgoLine(out, PgoBlockLine(kQpXpStyle, 1, "SEQUENCE+"));
  WritePgoLine(out, PgoColumnLine(kQpXpStyle, kKeyLevel, model.sequence_columns));
  // Both fiducial rows are written before any placement, even when nothing is placed.
  WriteRow(out, kKeyLevel, MarkRow(model, run, 1, Fiducial1X, Fiducial1Y));
  WriteRow(out, kKeyLevel, MarkRow(model, run, 2, Fiducial2X, Fiducial2Y));
  int number = 0;
  for (const T_Component* c : run.Placed()) {
    // number starts at 1 and the warning fires once, at the first placement past the limit: the
    // 1000th for a limit of 999. A limit of 0 turns it off.
    if (++number == model.most_numbered_placements + 1 && model.most_numbered_placements > 0) {
      LogLine(Format("warning: the program numbers placements by their last digits: the placements after the %ith "
                     "repeat the numbers of earlier ones",
                     model.most_numbered_placements));
    }
    const std::string designator = FujiReference(run, *c);
    const std::string part_name = FujiPartName(run, *c);
    const std::string row = model.placement_row({number, designator, part_name, c->Feeder->FeederID,
                                                 run.FiniteOr0(c->MidX), run.FiniteOr0(c->MidY),
                                                 run.FiniteOr0(c->Rotation)});
    WriteLoggedLine(out, PgoRowLine(kQpXpStyle, kKeyLevel, row));
  }
}

void WriteDevices(OutputFile& out, const QpXpModel& model, WriterRun& run) {
  WritePgoLine(out, PgoBlockLine(kQpXpStyle, model.device_block_level, "DEVICE+"));
  WritePgoLine(out, PgoColumnLine(kQpXpStyle, kKeyLevel, model.device_columns));
  int index = 0;
  for (const T_Feeder& feeder : FeederList) {
    // index starts at 0, so a limit of 98 warns once, just before the 99th feeder.
    if (index == model.most_numbered_feeders && model.most_numbered_feeders > 0) {
      LogLine(Format("warning: the program numbers feeder slots by their last digits: the feeders after the %ith "
                     "repeat the slots of earlier ones",
                     model.most_numbered_feeders));
    }
    const std::string part_name = FujiPartName(run, run.FirstComponent(feeder));
    // The row gets index before the increment; device rows stand three tabs in, one deeper than
    // their column line.
    WriteRow(out, kKeyLevel + 1, model.device_row({index++, feeder.FeederID, part_name}));
  }
}

void WriteFujiQpXp(const QpXpModel& model) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  // When the output cannot be opened nothing is written and nothing more is logged here.
  if (!OpenWriterFile(out, path)) return;
  AnnounceWriter(model.generating);
  if (model.caution) LogLine(model.caution);
  WriterRun run;
  // PathName and PathExt are read only after SplitInputPath has run.
  SplitInputPath();
  const std::string job_file = FujiQuoted(run, PathName + PathExt, "the input file");
  BoardTexts texts;
  texts.date = FujiQuoted(run, BoardInfo.Date, "the board date");
  texts.time = FujiQuoted(run, BoardInfo.Time, "the board time");
  // One device row and one set of part blocks are written per FeederList entry, so DEV_NUM and
  // EL_NUM match both.
  texts.feeders = static_cast<int>(FeederList.size());
  // Three decimals: a size of 100.5 is written as 100.500.
  texts.board_x = FastFormat("%.3f", static_cast<double>(run.FiniteOr0(PanelSettings.BoardSizeX)));
  texts.board_y = FastFormat("%.3f", static_cast<double>(run.FiniteOr0(PanelSettings.BoardSizeY)));

  texts.name = job_file;
  WriteBlocks(out, model.opening, texts);
  WritePgoLine(out, PgoBlockLine(kQpXpStyle, 1, model.nozzle_block));
  WritePgoLine(out, PgoColumnLine(kQpXpStyle, kKeyLevel, model.nozzle_columns));
  for (const std::string& row : model.nozzle_rows()) WriteRow(out, kKeyLevel, row);

  // XP142 names the program after the input file with its extension, QP132 without it.
  texts.name = model.program_name_has_extension ? job_file : FujiQuoted(run, PathName, "the input file");
  WriteBlock(out, model.program_header, texts);
  WriteSequence(out, model, run);
  WriteBlock(out, model.program_head, texts);
  WriteDevices(out, model, run);

  for (const T_Feeder& feeder : FeederList) {
    texts.name = FujiPartName(run, run.FirstComponent(feeder));
    // Reset for every feeder, so each PARTS unit carries its own part name and the feeder's Used
    // count.
    texts.quantity = feeder.Used;
    WriteBlocks(out, model.parts, texts);
  }
  CloseWriterFile(out, path);
}

}  // namespace

// The grid is ignored; each writer differs only in the model table it passes.
void WriteFujiQP132(TStringGrid*) { WriteFujiQpXp(kFujiQP132); }
void WriteFujiXP142(TStringGrid*) { WriteFujiQpXp(kFujiXP142); }
