// The rows of one table value, by package: which of them a feeder's
// pattern holds. A table may give one value thousands of rows, each with a
// package of its own, and a board thousands of feeders that value fits:
// testing each row's package against each feeder's pattern grows with
// their product, so the packages are found in the pattern in one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "feeders/text_set_matcher.h"
#include "model/keyed_hash.h"

class PackageFits {
 public:
  // Rows are added in ascending order; `package` must outlive this.
  void Add(std::string_view package, size_t row);

  // The rows whose package lies within `pattern`: how many, and the last.
  struct Fit {
    uint64_t rows = 0;
    size_t last = 0;
  };
  Fit In(std::string_view pattern);

 private:
  // Up to this many packages are each searched for in the pattern.
  static constexpr size_t kSearchedOneByOne = 8;

  std::vector<std::string_view> packages_;
  std::vector<uint64_t> rows_;
  std::vector<size_t> last_;
  KeyedTextMap<uint32_t, std::string_view> ids_;
  std::unique_ptr<TextSetMatcher> matcher_;  // made at the first pattern
};

// A table's rows grouped by value (the key names the row's letter or
// class and its value): each group's first row, which tells which feeders
// the value fits, and the packages of all its rows.
class RowsByValue {
 public:
  struct Group {
    size_t first = 0;
    PackageFits packages;
  };
  // Rows are added in ascending order; `package` must outlive this.
  void Add(std::string key, std::string_view package, size_t row);
  std::vector<Group>& Groups() { return groups_; }

 private:
  std::vector<Group> groups_;
  KeyedTextMap<size_t> group_of_;
};
