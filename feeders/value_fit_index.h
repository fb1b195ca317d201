// Which feeders' values fit which table rows' values, where fitting is
// containment either way: the feeder's value lies within the row's, or
// holds it. Walking every row against every feeder costs rows times feeders
// times the texts' lengths; this finds, for each row, just the feeders that
// fit, in time linear in the texts plus the fits found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class ValueFitIndex {
 public:
  // `values`: the feeders' values; `probes`: the rows' values. Both must
  // outlive the index.
  ValueFitIndex(const std::vector<std::string_view>& values, const std::vector<std::string_view>& probes);
  ~ValueFitIndex();
  ValueFitIndex(const ValueFitIndex&) = delete;
  ValueFitIndex& operator=(const ValueFitIndex&) = delete;

  // The indices into `values` of those that lie within probes[probe] or
  // hold it, ascending, each once.
  void Fitting(size_t probe, std::vector<size_t>& out);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
