// The CP45 machine set-up: two feeder bases with their slot positions, a
// tape device with one tape entry per feeder, an empty tape device, the
// stick, tray and hole devices, 40 beam marks and 40 SSA marks. Only the
// tape entries and the feeder count come from the board.
#include <cstdint>

#include "machines/record_builder.h"
#include "machines/samsung/cp45_program.h"
#include "machines/writer_frame.h"
#include "model/text_file.h"

namespace {

using P = Cp45SetupPiece;

// S2 and S6: 52 slot positions 15 mm apart, 28 bytes each but the last,
// which has no room for its closing zeros.
void AppendSlotTable(RecordBuilder& record) {
  for (uint32_t i = 0; i <= 50; ++i) record.LittleEndian32(i * 15000).Fill(0, 24);
  record.LittleEndian32(51 * 15000).Fill(0, 16);
}

// S8 after its header: eight stick slots, each after 46 zero bytes.
void AppendStickSlots(RecordBuilder& record) {
  for (int slot = 0; slot < 8; ++slot) {
    record.Fill(0, 46);
    Cp45SetupBlocks().stick_slot_unit.Build(record, [](P, RecordBuilder&) {});
  }
}

// S10: the nozzle changer's 37 holes, all alike but for their number.
void AppendHoleTable(RecordBuilder& record) {
  for (uint32_t hole = 1; hole <= 37; ++hole) record.Byte(hole).Constant("01 12 00 01 00 99 00");
}

// S12: 40 beam marks, each its number, 1 and 56 zero bytes.
void AppendBeamMarks(RecordBuilder& record) {
  for (uint32_t mark = 1; mark <= 40; ++mark) record.LittleEndian32(mark).LittleEndian32(1).Fill(0, 56);
}

// S14: the SSA marks 3 to 40, unnamed.
void AppendSsaMarks(RecordBuilder& record) {
  for (uint32_t mark = 3; mark <= 40; ++mark)
    Cp45SetupBlocks().ssa_mark.Build(record, [&](P, RecordBuilder& r) { r.Byte(mark); });
}

}  // namespace

void WriteCp45SetupBlocks(OutputFile& out, const std::vector<Cp45Feeder>& feeders, WriterRun& run) {
  const Cp45SetupBlockTables& blocks = Cp45SetupBlocks();
  const auto too_wide = run.TooWideWarning();
  const auto fixed = [](P, RecordBuilder&) {};
  RecordBuilder record;
  blocks.first_base_header.Build(record, fixed);
  AppendSlotTable(record);
  blocks.tape_header.Build(record, [&](P, RecordBuilder& r) {
    r.LowBytesOf(static_cast<int64_t>(feeders.size()), 1, "the feeder count of the tape device", too_wide);
  });
  record.WriteTo(out);

  for (const Cp45Feeder& feeder : feeders) {
    RecordBuilder entry;
    blocks.tape_entry.Build(entry, [&](P piece, RecordBuilder& r) {
      if (piece == P::FeederId8)
        r.LowBytesOf(feeder.id, 1, "a feeder number of the tape device", too_wide);
      else
        r.NulPaddedText(feeder.part_name, 32);
    });
    entry.WriteTo(out);
  }

  RecordBuilder rest;
  blocks.second_base_header.Build(rest, fixed);
  AppendSlotTable(rest);
  blocks.empty_tape.Build(rest, fixed);
  blocks.stick_header.Build(rest, fixed);
  AppendStickSlots(rest);
  blocks.tray_and_hole.Build(rest, fixed);
  AppendHoleTable(rest);
  blocks.beam_mark_header.Build(rest, fixed);
  AppendBeamMarks(rest);
  blocks.ssa_mark_header.Build(rest, fixed);
  AppendSsaMarks(rest);
  rest.WriteTo(out);
}
