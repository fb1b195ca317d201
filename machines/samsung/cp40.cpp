// The Samsung CP40 program. Lengths and the rotation go into 24-bit fields:
// their low three bytes and a zero byte, so a negative value reads as a
// large positive one, as the machine expects. The header's counts are those
// of the records written.
#include <cstdint>
#include <string>
#include <vector>

#include "app/form1.h"
#include "machines/record_builder.h"
#include "machines/samsung/cp40_program.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "outputs/field_routines.h"
#include "outputs/filler_banks.h"
#include "outputs/panel_settings.h"

namespace {

using P = Cp40Piece;

// Scale taken by Thousandths(): a length in millimetres times 1000 is micrometres and a rotation
// in degrees times 1000 is thousandths of a degree, so 12.5 mm becomes 12500.
constexpr float kThousandths = 1000.0f;  // micrometres, thousandths of a degree
// The zero-filled tail: 1006 and then 2958 blocks of 16 bytes.
constexpr int kTailBlocks[] = {1006, 2958};

// Gathered once per feeder before any block is written, so the header's feeder count, the feeder
// records and the set-up records all see the same list. The 10-character pattern goes into the
// 11-byte Pattern11 field as its 10 bytes and one 00.
struct Cp40Feeder {
  int id;
  std::string part_name;  // blanks removed
  std::string pattern;    // 10 characters
};

class Cp40Writer {
 public:
  explicit Cp40Writer(OutputFile& out) : out_(out) {}

  // The order of the calls is the file's layout. feeders_ must be filled before the header, which
  // holds its count. job_name_ must be set before the board block, the only table that holds
  // JobName32. GetPanelSettings must run before the board sizes are read. By the tables' sizes,
  // the file is 64175 + 170 × feeders + 128 × placements bytes long.
  void Write() {
    const Cp40ProgramBlocks& blocks = Cp40Blocks();
    GetPanelSettings(PanelBlock);
    board_size_x_ = Thousandths(PanelSettings.BoardSizeX);
    board_size_y_ = Thousandths(PanelSettings.BoardSizeY);
    // Each feeder's part name and pattern come from run_.FirstComponent(feeder).
    for (const T_Feeder& feeder : FeederList) {
      const T_Component& first = run_.FirstComponent(feeder);
      feeders_.push_back({feeder.FeederID, RemoveBlanks(PartNameText(first)), PadRight(first.Pattern, 10)});
    }
    WriteBlock(blocks.header);
    for (const Cp40Feeder& feeder : feeders_) {
      WriteFeederBlock(blocks.feeder_record, feeder);
      LogBoardText(feeder.part_name);
      LogBoardText(feeder.pattern);
    }
    job_name_ = SplitInputPath();
    SpacesToUnderscores(job_name_);
    WriteBlock(blocks.board_block);
    // The records come from the same run_.Placed() list whose size fills PlacementCount16, so the
    // header's count matches the records written.
    for (const T_Component* component : run_.Placed()) WritePlacement(blocks.placement_record, *component);
    WriteBlock(blocks.fiducial_block);
    for (const Cp40Feeder& feeder : feeders_) WriteFeederBlock(blocks.feeder_setup_record, feeder);
    // The tail is 1006 × 16 = 16096 zero bytes, then 2958 × 16 = 47328 more.
    for (int blocks16 : kTailBlocks) WriteZeroBlocks16(out_, blocks16);
  }

 private:
  int32_t Thousandths(float value) { return run_.FloatProductUnits(value, kThousandths); }

  // The value's low three bytes go in least significant first, then 00. For example, -1000 is
  // 0xFFFFFC18, written 18 FC FF 00, which reads as 16776216. Bits above 24 are dropped with no
  // warning, unlike Count.
  static void Field24(RecordBuilder& r, int32_t value) { r.LowBytes(static_cast<uint32_t>(value), 3).Byte(0); }

  // A count over 65535 is reported through run_.TooWideWarning, and only its low two bytes are
  // written: 70000 is written as 4464.
  void Count(RecordBuilder& r, int64_t value, std::string_view name) {
    r.LowBytesOf(value, 2, name, run_.TooWideWarning());
  }

  // Used for the header, board and fiducial blocks. A piece with no case here adds no bytes from
  // this callback, so only the pieces each table holds need a case.
  void WriteBlock(const ProgramTemplate<P>& block) {
    RecordBuilder record;
    block.Build(record, [this](P piece, RecordBuilder& r) {
      switch (piece) {
        case P::FeederCount16: Count(r, static_cast<int64_t>(feeders_.size()), "the feeder count"); break;
        case P::PlacementCount16:
          Count(r, static_cast<int64_t>(run_.Placed().size()), "the placement count");
          break;
        case P::JobName32: r.NulPaddedText(job_name_, 32); break;
        case P::BoardSizeX: Field24(r, board_size_x_); break;
        case P::BoardSizeY: Field24(r, board_size_y_); break;
        default: break;
      }
    });
    record.WriteTo(out_);
  }

  // Serves both the feeder records and the set-up records; each table names only its own pieces of
  // the switch.
  void WriteFeederBlock(const ProgramTemplate<P>& block, const Cp40Feeder& feeder) {
    RecordBuilder record;
    block.Build(record, [&](P piece, RecordBuilder& r) {
      switch (piece) {
        case P::PartName18: r.NulPaddedText(feeder.part_name, 18); break;
        case P::Pattern11: r.NulPaddedText(feeder.pattern, 11); break;
        // The name and one 00 are laid over the 16 template bytes, and the template's remaining
        // bytes stay after them; a name of 16 bytes or more fills the field with no 00.
        case P::SetupPartName16: r.TextOverTemplate(feeder.part_name, Cp40Blocks().part_name_template); break;
        case P::FeederId8:
          // The feeder number is one byte: 256 is reported and written as 00.
          r.LowBytesOf(feeder.id, 1, "a feeder number of the set-up records", run_.TooWideWarning());
          break;
        default: break;
      }
    });
    record.WriteTo(out_);
  }

  void WritePlacement(const ProgramTemplate<P>& block, const T_Component& c) {
    RecordBuilder record;
    block.Build(record, [&](P piece, RecordBuilder& r) {
      switch (piece) {
        case P::PlacementName18: r.NulPaddedText(PartNameText(c), 18); break;
        // The designator text and one 00 are laid over the 22-byte template; the template's bytes
        // fill the rest.
        case P::Designator22: r.TextOverTemplate(DesignatorText(c, true), Cp40Blocks().designator_template); break;
        case P::MidX: Field24(r, Thousandths(c.MidX)); break;
        case P::MidY: Field24(r, Thousandths(c.MidY)); break;
        case P::Rotation: Field24(r, Thousandths(c.Rotation)); break;
        default: break;
      }
    });
    record.WriteTo(out_);
  }

  OutputFile& out_;
  // Shared by every conversion and every width warning of this run.
  WriterRun run_;
  std::vector<Cp40Feeder> feeders_;
  std::string job_name_;
  int32_t board_size_x_ = 0, board_size_y_ = 0;
};

}  // namespace

// Nothing is written when the output file does not open.
void WriteSamsungCP40(TStringGrid*) {
  const std::string path = Form1->Edit2->Text();
  OutputFile out;
  if (!OpenWriterFile(out, path, OutputFile::Binary)) return;
  SplitInputPath();
  AnnounceWriter("generating Samsung CP40 PCB file...");
  Cp40Writer(out).Write();
  CloseWriterFile(out, path);
}
