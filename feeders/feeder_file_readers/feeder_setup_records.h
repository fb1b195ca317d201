// The one skeleton of the Juki and Zevatech feeder set-up readers: a table
// of where each of the 28 grid columns sits in a feeder record and how it is
// shown. A reader is its header reading plus one of these tables.
#pragma once

#include <map>
#include <string>
#include <string_view>

class TStringGrid;

using CodeNames = std::map<int, const char*>;

struct FeederRecordLayout {
  int record_length = 0;
  bool used_is_16bit = false;  // "No.Used": int16, else int8, at 58
  int pattern_offset = 0;
  int pack_offset = -1;        // -1: the format has no pack code
  int tape_offset = 0;
  int pitch_offset = 0;
  int rotation_offset = 0;
  int stroke_offset = 0;       // "PlaceStroke"; "PickStoke" follows 2 bytes on
  double stroke_divisor = 1000;
  int stroke_decimals = 3;
  // Retry, PlOfsX to PlacZUp, Algoritm and AcptX to AcptH: only the KE
  // records hold them; the shorter records leave those cells empty.
  bool has_placement_settings = false;
  int nozzle_offset = 0;
  int dimension_offset = 0;    // DimX; DimY and DimH 4 and 8 bytes on
  bool dimensions_unsigned = false;
  double dimension_factor = 0.0001;
  int dimension_decimals = 2;
  const CodeNames* type_names = nullptr;
  const char* type_default = "";
  const CodeNames* tape_names = nullptr;
};

// The 99-byte record of the Juki KP620 and the Zevatech 570, which share its
// offsets; the Zevatech adds a pack code and finer dimensions.
FeederRecordLayout KP620RecordLayout(const CodeNames* type_names, const CodeNames* tape_names);

// Sets up the 28-column grid and fills one row per complete record, at most
// `count` records from `start`; reports in the log when the file holds fewer.
void ReadFeederSetupRecords(std::string_view bytes, size_t start, int count, const FeederRecordLayout& layout,
                            TStringGrid* grid);
