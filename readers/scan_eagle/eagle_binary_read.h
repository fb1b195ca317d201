// The Eagle binary reader's state during one read, and its board section
// (libraries with their packages, and the board drawing). Records are read
// in file order, each pass going on where the previous one stopped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/keyed_hash.h"
#include "model/records.h"
#include "model/text_file.h"
#include "readers/scan_eagle/eagle_binary_records.h"
#include "readers/scan_eagle/eagle_placement.h"

struct EagleBinaryRead {
  explicit EagleBinaryRead(std::string_view input)
      : bytes(input), layout(FindEagleLayout(input)), long_names(input, layout) {}

  EagleRecord Record(size_t index) const {
    return EagleRecord(bytes.substr(index * kEagleRecordSize, kEagleRecordSize));
  }
  // A name held in the record at `field` (at most `width` bytes), or its
  // long text when the field is marked.
  std::string Name(size_t index, size_t field, size_t width) const {
    const EagleRecord record = Record(index);
    return record.IsLongText(field) ? long_names.For(index, field) : record.Text(field, width);
  }
  // The package a component refers to, by library number and index.
  T_E_Package* FindPackage(int library, int index) {
    auto found = package_by_key.find(PackageKey(library, index));
    return found == package_by_key.end() ? nullptr : &packages[found->second];
  }
  static uint64_t PackageKey(int library, int index) {
    return static_cast<uint64_t>(static_cast<uint32_t>(library)) << 32 | static_cast<uint32_t>(index);
  }

  std::string_view bytes;
  EagleLayout layout;
  EagleLongNames long_names;
  OutputFile tst, pig;
  size_t next = 0;  // the record the next pass starts at

  std::vector<T_E_Library> libraries;
  std::vector<T_E_Package> packages;
  // Library numbers and indexes are the file's own: keyed, so that no file
  // can choose keys that share one bucket.
  KeyedNumberMap<uint64_t, size_t> package_by_key;
  T_E_PackageOutline package_outline;
  std::vector<T_Corner> outline_bulges;  // where the outline's arcs bulge
  std::string package_name;  // the package read last
  // What the element pass and the placement copy per part: the elements
  // copy their package's name, the placement its geometry.
  EaglePlacementLimits placement;
  bool count_reported = false;  // a count too large for the file was logged
};

// Checks that the `count` records that record `at` says follow it fit in
// the file. The first count that does not is logged, naming what counts
// it (`what`) and the file's size, and fails the read.
void CheckEagleRecordCount(EagleBinaryRead& read, size_t at, long long count, const std::string& what);

// The key under which a package's geometry is placed: its library number
// and its index in that library (two packages of one library may share a
// name when their long names cannot be read).
std::string EaglePackageRef(int library, int index);

// From `read.next` up to the first element or signal record: libraries,
// each bounded by its record count, and the board drawing (outline wires
// and circles) wherever it stands between them.
void ReadEagleBoardSection(EagleBinaryRead& read);

// The board size from the outline corners, shown in the Origin Calculator.
void MeasureEagleBinaryBoard();
// Every component's package pads, lines, arcs and outline corners, placed
// by the component's position, angle and mirror, within the read's
// placement budget; the bulges of the packages' outline arcs join
// `read.outline_bulges`. Returns how many parts, from the first, took
// their geometry.
size_t PlaceEagleBinaryPackages(EagleBinaryRead& read);
