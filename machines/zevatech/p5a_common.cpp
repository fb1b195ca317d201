/*
 * Builds the parts that P5A programs share: the record counts, the section directory, the table
 * descriptors, the 22-byte component records and the feeder use byte. P5ACountsOf must run first,
 * because AppendP5AHeader places the feeder table at Ec and the later sections relative to Ef. The
 * counts come from run.Placed() and FeederList, so the directory matches the records that are
 * actually written. Component records go straight to the output, one per placed component, in list
 * order.
 */
#include "machines/zevatech/p5a_common.h"

#include "app/form1.h"
#include "machines/juki/juki_ke_common.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/records.h"
#include "outputs/output_common.h"

namespace {

constexpr int kComponentRecord = 22;
constexpr int64_t kFeederCapacity = 140;
constexpr int64_t kComponentCapacity = 2000;

// The eight table descriptors: capacity in bytes, record length, capacity
// in records, count, second count. The feeder descriptor keeps 99 bytes in
// both programs.
const char* const kDescriptors[] = {
    "00 ×4; {1229:2}; {1229:2}; {1:2}; {1:2}; {second count:2}",
    "00 ×4; {44000:2}; {22:2}; {2000:2}; {C:2}; {C:2}",
    "00 ×4; {13860:2}; {99:2}; {140:2}; {F:2}; 00 00",
    "00 ×4; {5000:2}; {100:2}; {50:2}; 00 00; 00 00",
    "00 ×4; {5168:2}; {5168:2}; {1:2}; 00 00; 00 00",
    "00 ×4; {1750:2}; {35:2}; {50:2}; 00 00; 00 00",
    "00 ×4; {56:2}; {56:2}; {1:2}; 00 00; 00 00",
    "00 ×4; {3296:2}; {3296:2}; {1:2}; 00 00; 00 00",
};

// An entry: the offset's low 16 bits and 00 00, the length, the count.
void AppendDirectoryEntry(RecordBuilder& header, WriterRun& run, int number, int64_t offset, int64_t length,
                          int64_t count) {
  const SlotValue values[] = {{"offset", offset}, {"length", length}, {"count", count}};
  header.Row("{offset:2}; 00 00; {length:2}; {count:2}", values,
             run.TooWideWarning(Format("directory entry %i's", number)));
}

}  // namespace

P5ACounts P5ACountsOf(WriterRun& run, const P5ALayout& layout) {
  P5ACounts counts;
  counts.C = static_cast<int64_t>(run.Placed().size());
  counts.F = static_cast<int64_t>(FeederList.size());
  // With the 570's header_size of 1482 and 10 components, Ec is 1482 + 22 × 10 = 1702; with 3
  // feeders of 101 bytes, Ef is 1702 + 303 = 2005.
  counts.Ec = layout.header_size + kComponentRecord * counts.C;
  counts.Ef = counts.Ec + layout.feeder_record * counts.F;
  // These are only log lines; the counts are returned unchanged.
  if (counts.F > kFeederCapacity) LogLine("generated file > 140 feeders which is to many for the machine");
  if (counts.C > kComponentCapacity) LogLine(layout.too_many_components);
  return counts;
}

void AppendP5AHeader(RecordBuilder& header, WriterRun& run, const P5ALayout& layout, const P5ACounts& counts) {
  header.Constant(layout.version_row);
  int number = 0;
  for (const P5ASection& s : {layout.section1, layout.section2})
    AppendDirectoryEntry(header, run, ++number, s.offset, s.length, s.count);
  // Entry 3 is the component table, which starts right after the header, and entry 4 is the feeder
  // table at Ec.
  AppendDirectoryEntry(header, run, ++number, layout.header_size, kComponentRecord, counts.C);
  AppendDirectoryEntry(header, run, ++number, counts.Ec, layout.feeder_record, counts.F);
  // Offsets here are added to Ef, so these sections move as the two tables grow.
  for (const P5ASection& s : layout.after_feeders)
    AppendDirectoryEntry(header, run, ++number, counts.Ef + s.offset, s.length, s.count);

  header.Constant(layout.version).Constant(layout.version).Byte(0);
  const SlotValue values[] = {
      {"C", counts.C}, {"F", counts.F}, {"second count", layout.descriptor1_second_count}};
  // The {C}, {F} and {second count} slots in kDescriptors are filled from values, so descriptor 2
  // carries the component count and descriptor 3 the feeder count.
  AppendJukiRows(header, kDescriptors, values, run, "the table descriptor's");
  header.Fill(0, layout.section1_padding);
}

void WriteP5AComponents(OutputFile& out, WriterRun& run) {
  // A designator of up to 5 characters leaves the template's 02 at byte 6.
  static const std::string kTemplate = ConstantRow("00 00 00 00 00 00 02");
  for (const T_Component* component : run.Placed()) {
    RecordBuilder record;
    AppendJukiDesignatorAndPosition(record, run, *component, JukiDesignator(*component), kTemplate);
    // Fiftieths of a degree: 359 degrees is 17950, in 16 bits.
    record.LittleEndian16(static_cast<uint32_t>(50 * int64_t{WholeDegrees(component->Rotation)} & 0xFFFF))
        .Byte(JukiFeederIndexByte(run, *component))
        .Constant("00 00 3B 00");
    record.WriteTo(out);
  }
}

uint8_t P5AUsedByte(WriterRun& run, const T_Feeder& feeder) {
  // A count that needs more than one byte is warned about and then cut to its low byte, so 300 is
  // written as 44.
  if (!FitsLowBytes(feeder.Used, 1)) run.WarnTooWide(Format("feeder %i's Used", feeder.FeederID), feeder.Used, 1);
  return static_cast<uint8_t>(feeder.Used & 0xFF);
}
