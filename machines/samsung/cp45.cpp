// The Samsung CP45 program: the job header, the part, package and chip
// package sections (one record per feeder each), the board with its panel
// and marks, the machine set-up and one placement record per placed
// component. The counts the machine reads the lists by are those of the
// records written, so a filtered part never makes it read past a list.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/form1.h"
#include "machines/record_builder.h"
#include "machines/samsung/cp45_program.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/panel_blocks.h"
#include "outputs/panel_settings.h"
#include "outputs/panel_walk.h"

namespace {

using P = Cp45Piece;

constexpr float kMicrometresPerMm = 1000.0f;

// What the job's fixed blocks carry of this board, in the file's units.
struct JobFields {
  int64_t placements = 0, feeders = 0, boards = 0;
  std::string input_file_name, product_tag;
  int32_t board_size_x = 0, board_size_y = 0, origin_x = 0, origin_y = 0;
  int32_t fiducial1_x = 0, fiducial1_y = 0, fiducial2_x = 0, fiducial2_y = 0;
};

class Cp45Writer {
 public:
  explicit Cp45Writer(OutputFile& out) : out_(out) {}

  void Write() {
    const Cp45JobBlocks& blocks = Cp45Blocks();
    LoadJobFields();
    WriteBlock(blocks.job_header);
    WriteFeederSection(blocks.part_record);
    WriteBlock(blocks.package_common_header);
    WriteFeederSection(blocks.package_common_record);
    WriteBlock(blocks.package_class_headers);
    WriteFeederSection(blocks.chip_package_record);
    WriteBlock(blocks.board_block);
    WriteSamsungCP45PanelBlock(PanelBlock, out_);
    WriteBlock(blocks.mark_position_block);
    WriteCp45SetupBlocks(out_, feeders_, run_);
    WriteBlock(blocks.placement_header);
    for (const T_Component* component : run_.Placed()) WritePlacement(blocks.placement_record, *component);
  }

 private:
  int32_t Micrometres(float mm) { return run_.FloatProductUnits(mm, kMicrometresPerMm); }

  void LoadJobFields() {
    for (const T_Feeder& feeder : FeederList)
      feeders_.push_back({feeder.FeederID, RemoveBlanks(PartNameText(run_.FirstComponent(feeder)))});
    job_.placements = static_cast<int64_t>(run_.Placed().size());
    job_.feeders = static_cast<int64_t>(feeders_.size());
    job_.fiducial1_x = Micrometres(Fiducial1X);
    job_.fiducial1_y = Micrometres(Fiducial1Y);
    job_.fiducial2_x = Micrometres(Fiducial2X);
    job_.fiducial2_y = Micrometres(Fiducial2Y);
    GetPanelSettings(PanelBlock);
    job_.boards = WalkedBoardCount();  // the records of the board table
    job_.board_size_x = Micrometres(PanelSettings.BoardSizeX);
    job_.board_size_y = Micrometres(PanelSettings.BoardSizeY);
    job_.origin_x = Micrometres(PanelSettings.PCBOriginX);
    job_.origin_y = Micrometres(PanelSettings.PCBOriginY);
    SplitInputPath();
    job_.input_file_name = PathName + PathExt;
    job_.product_tag = "Quorvantel Samsung CP45 file: " + BoardInfo.Date + " " + BoardInfo.Time;
  }

  void Count(RecordBuilder& r, int64_t value, int bytes, std::string_view name) {
    r.LowBytesOf(value, bytes, name, run_.TooWideWarning());
  }

  void FillJobField(P piece, RecordBuilder& r) {
    switch (piece) {
      case P::PlacementCount16: Count(r, job_.placements, 2, "the placement count of the job header"); break;
      case P::PlacementCount24: Count(r, job_.placements, 3, "the placement count"); break;
      case P::FeederCount16: Count(r, job_.feeders, 2, "the feeder count"); break;
      case P::BoardCount16: Count(r, job_.boards, 2, "the board count"); break;
      case P::InputFileName64: r.NulPaddedText(job_.input_file_name, 64); break;
      case P::ProductTag56: r.NulPaddedText(job_.product_tag, 56); break;
      case P::BoardSizeX: r.LittleEndian32(static_cast<uint32_t>(job_.board_size_x)); break;
      case P::BoardSizeY: r.LittleEndian32(static_cast<uint32_t>(job_.board_size_y)); break;
      case P::PcbOriginX: r.LittleEndian32(static_cast<uint32_t>(job_.origin_x)); break;
      case P::PcbOriginY: r.LittleEndian32(static_cast<uint32_t>(job_.origin_y)); break;
      case P::Fiducial1X: r.LittleEndian32(static_cast<uint32_t>(job_.fiducial1_x)); break;
      case P::Fiducial1Y: r.LittleEndian32(static_cast<uint32_t>(job_.fiducial1_y)); break;
      case P::Fiducial2X: r.LittleEndian32(static_cast<uint32_t>(job_.fiducial2_x)); break;
      case P::Fiducial2Y: r.LittleEndian32(static_cast<uint32_t>(job_.fiducial2_y)); break;
      default: break;
    }
  }

  void WriteBlock(const ProgramTemplate<P>& block) {
    RecordBuilder record;
    block.Build(record, [this](P piece, RecordBuilder& r) { FillJobField(piece, r); });
    record.WriteTo(out_);
  }

  // One record per feeder, its part name logged as written.
  void WriteFeederSection(const ProgramTemplate<P>& block) {
    for (const Cp45Feeder& feeder : feeders_) {
      RecordBuilder record;
      block.Build(record, [&](P, RecordBuilder& r) { r.NulPaddedText(feeder.part_name, 32); });
      record.WriteTo(out_);
      LogBoardText(feeder.part_name);
    }
  }

  void WritePlacement(const ProgramTemplate<P>& block, const T_Component& c) {
    const std::string designator = DesignatorText(c, true);
    const std::string name = PartNameText(c);
    RecordBuilder record;
    block.Build(record, [&](P piece, RecordBuilder& r) {
      switch (piece) {
        case P::Designator16: r.NulPaddedText(designator, 16); break;
        case P::PlacementName32: r.NulPaddedText(name, 32); break;
        case P::MidX: r.LittleEndian32(static_cast<uint32_t>(Micrometres(c.MidX))); break;
        case P::MidY: r.LittleEndian32(static_cast<uint32_t>(Micrometres(c.MidY))); break;
        case P::RotationCode: r.LittleEndian32(static_cast<uint32_t>(Cp45RotationCode(c.Rotation, run_))); break;
        default: break;
      }
    });
    record.WriteTo(out_);
    LogBoardText(designator);
    LogBoardText(name);
  }

  OutputFile& out_;
  WriterRun run_;
  std::vector<Cp45Feeder> feeders_;
  JobFields job_;
};

}  // namespace

int32_t Cp45RotationCode(float rotation, WriterRun& run) {
  // The machine's program divides by 90 with the extended-precision value
  // nearest to one ninetieth, a little below it: 270 degrees lands exactly
  // on 270000 and gives 270001, 90 just below 90000 + 1 and gives 90000.
  static const long double kNinetieth = 1.0L / 90.0L;
  const long double code = static_cast<long double>(rotation) * kNinetieth * static_cast<long double>(90000.0f) +
                           static_cast<long double>(1.0f);
  // Cut in extended precision: as a double, 90000.99999... would round up to 90001.
  return run.HeldWhole(static_cast<double>(std::trunc(code)));
}

void WriteSamsungCP45(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  SplitInputPath();
  AnnounceWriter("generating Samsung CP45 PCB file...");
  Cp45Writer(out).Write();
  CloseWriterFile(out, path);
}
