// What the KE2070/KE2080 and JX100 LED programs share beyond the KE common
// parts: the header dump of twelve values, the 100-byte component records
// and the 1043-byte feeder records, which differ only in constant rows.
#pragma once

#include <array>
#include <span>

#include "machines/record_builder.h"
#include "machines/writer_frame.h"

// Dumps the twelve header values to ".TST" and ".PIG": two low bytes of
// the second and third, three of the others, one warning for a value wider.
void DumpJukiHeader(WriterRun& run, const std::array<SlotValue, 12>& dumped);

// One record per placed component: the placement head, the five-byte
// `kind_row`, the running number (low byte), 00 ×5, the two-byte
// `class_row`, the feeder index and `zeros` bytes 00; each designator is
// logged.
void WriteJukiComponentRecords(OutputFile& out, WriterRun& run, const char* kind_row, const char* class_row,
                               int zeros);

// One record per feeder: part name (31 bytes), the rows before the pattern
// name, the pattern name (`pattern_width` bytes), the rows after it (values
// "Used", "FeederID - 1").
void WriteJukiFeederRecords(OutputFile& out, WriterRun& run, std::span<const char* const> before_pattern,
                            int pattern_width, std::span<const char* const> after_pattern);

// The PCB origin read from Edit25 and Edit26 into PanelSettings, as the
// values {PCBOriginX} and {PCBOriginY} in machine units.
std::array<SlotValue, 2> ReadJukiPcbOrigin(WriterRun& run);

// The 180-byte mark block of the JX100 and FX-1: "M001" and the first two
// fiducials.
void WriteJukiShortMarkBlock(OutputFile& out, WriterRun& run);

// One 12-byte designator record per placed component (cut, 00-padded);
// each cut text is logged.
void WriteJukiDesignatorRecords12(OutputFile& out, WriterRun& run);
