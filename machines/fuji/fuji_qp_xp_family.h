// The QP132 and XP142 programs are one routine (fuji_qp_xp.cpp) over one
// table per model: the fixed blocks transcribed from the machines' sample
// programs, and the forms of the rows that differ.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "machines/fuji/fuji_pgo_lines.h"

// Tabs for nesting, values written as the tables give them (texts with
// their quotes, numbers bare).
inline constexpr PgoStyle kQpXpStyle{"\t", false};

// A single-record block: its key lines at two tabs, then `shallow_keys`
// at one (the few lines the sample programs indent less). A key without a
// value takes it from the board: DATE, TIME, NAME, DEV_NUM, EL_NUM, GPBCOX,
// GPBCOY, ComponentQty. With an `element` the keys stand under that
// ELEMENT line, one tab deeper.
struct QpXpBlock {
  const char* unit;  // the UNIT line before the block; nullptr for none
  int level;         // of the BLOCK line
  const char* name;
  std::span<const PgoKey> keys;
  std::span<const PgoKey> shallow_keys = {};
  const char* element = nullptr;
};

// What a placement row and a device row are made of.
struct QpXpPlacement {
  int number;  // 1 for the first placement written
  const std::string& designator;
  const std::string& part_name;
  int feeder;
  float x, y, rotation;
};
struct QpXpDevice {
  int index;  // 0 for the first feeder
  int feeder;
  const std::string& part_name;
};

struct QpXpModel {
  const char* generating;  // log and status
  const char* caution;     // a second log line, or nullptr
  std::span<const QpXpBlock> opening;  // STRUCT, MARK and the NOZZLE header
  const char* nozzle_block;
  std::span<const char* const> nozzle_columns;
  std::vector<std::string> (*nozzle_rows)();
  bool program_name_has_extension;
  QpXpBlock program_header;
  std::span<const char* const> sequence_columns;
  bool marks_have_part_names;  // "mark1", "mark2" after the angle
  std::string (*placement_row)(const QpXpPlacement& placement);
  QpXpBlock program_head;
  int device_block_level;
  std::span<const char* const> device_columns;
  std::string (*device_row)(const QpXpDevice& device);
  std::span<const QpXpBlock> parts;  // one unit per feeder
  // Above these the rows repeat numbers of earlier ones (0: they never do).
  int most_numbered_placements;
  int most_numbered_feeders;
};

extern const QpXpModel kFujiQP132;
extern const QpXpModel kFujiXP142;
