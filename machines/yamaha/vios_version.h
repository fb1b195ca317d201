// The two VIOS program versions differ only in words, codes, number widths
// and record lengths: one table each, read by one writer.
#pragma once

class OutputFile;
class WriterRun;

struct ViosMarkLine {
  const char* text;
  bool padded;  // padded with blanks to the section's 40 characters
};

// A printf "%<width>.<decimals>f" number field.
struct NumberForm {
  int width;
  int decimals;
};

struct ViosVersion {
  const char* progress;
  const char* status;
  // Identification section.
  const char* comment_prefix;
  const char* exec_line;
  const char* transfer_line;
  const char* nozzle_line;
  // Board section.
  NumberForm first_bad_mark;  // its four numbers
  NumberForm mount_position;   // X and Y; the rotation has the same decimals in 9
  int mount_name_width;
  const char* pcb_code;
  const char* fiducial_code;
  bool second_bad_mark;  // else the fixed line of code ...0002
  // Feeder records.
  const char* feeder_code_lines[2];
  int pick_angle;               // the third column of the 502 line
  const char* count_line;       // lines 8 and 9
  const char* vision_line;      // lines 14 and 15
  bool index_in_record;         // FeederIndex in line 28
  const char* last_decimals;    // line 30
  int closing_zero_lines;       // after line 30
  // Mark section.
  const ViosMarkLine* marks;
  int mark_count;
};

extern const ViosVersion kVios122;
extern const ViosVersion kVios123;

// The feeder section (one record per feeder, then "End_of_FD") and the
// mark section, after "End_of_BD".
void WriteViosFeederAndMarkSections(OutputFile& out, const ViosVersion& version, WriterRun& run);
