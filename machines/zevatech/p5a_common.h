// What the Juki KP620 and Zevatech 570 programs (".P5A") share: a section
// directory and a table of descriptors at the start, the 22-byte component
// record, the capacity warnings and the fiducial form. The two differ in
// section sizes, name fields and feeder records.
//
// C counts the component records written and F the feeder records, so the
// directory gives every section where it lies whatever the placement
// filter left out (the old program counted every component of the list).
//
// The feeder set-up readers of these files find the feeder table through
// the directory, but read their records as 99 bytes with the package name
// at 20 and the use count at 58; the files keep the machines' own layout
// (KP620: package at 21, use count at 46; 570: 101-byte records, use count
// at 47), so only the part names read back as written.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "model/records.h"
#include "model/text_file.h"

// A section of the directory: its offset (from the start of the file, or
// from the end of the feeder table), its length and its count.
struct P5ASection {
  int offset;
  int length;
  int count;
};

struct P5ALayout {
  const char* version_row;  // bytes 32 to 37
  // Entries 1 and 2 of the directory (section 1, section 2), then the
  // entries after the two tables, their offsets counted from Ef.
  P5ASection section1, section2;
  std::span<const P5ASection> after_feeders;
  int header_size;       // where the component table starts
  int feeder_record;     // the feeder record's length
  const char* version;   // section 1's version text, twice
  int descriptor1_second_count;
  int section1_padding;  // zero bytes after the descriptors
  // The component count warning: the two programs word it differently.
  const char* too_many_components;
};

struct P5ACounts {
  int64_t C = 0, F = 0;
  int64_t Ec = 0, Ef = 0;  // where the feeder table starts and ends
};

// The counts of the records this run writes, and the capacity warnings
// above 140 feeders and 2000 components (the file is written all the same).
P5ACounts P5ACountsOf(WriterRun& run, const P5ALayout& layout);

// Bytes 32 on: the version row, the directory and section 1.
void AppendP5AHeader(RecordBuilder& header, WriterRun& run, const P5ALayout& layout, const P5ACounts& counts);

// One 22-byte record per placed component: the designator over
// 00 00 00 00 00 00 02, X, Y, 50 x the whole degrees, the feeder index,
// 00 00 3B 00.
void WriteP5AComponents(OutputFile& out, WriterRun& run);

// A feeder record's use count byte; a count beyond it gets the run's one
// warning.
uint8_t P5AUsedByte(WriterRun& run, const T_Feeder& feeder);

// The tail both feeder records end their constant rows with.
constexpr const char* kP5AFeederConstants = "00 ×11; 10 00 00 40 00";
