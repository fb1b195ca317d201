/*
 * Counts each distinct package's rows and its latest row. In sums the counts of the packages found
 * within a pattern: up to eight are tested one by one, and more go through a matcher made once.
 */
#include "feeders/package_fits.h"

#include <utility>

#include "model/text_search.h"

void PackageFits::Add(std::string_view package, size_t row) {
  const auto [it, added] = ids_.try_emplace(package, static_cast<uint32_t>(packages_.size()));
  if (added) {
    packages_.push_back(package);
    rows_.push_back(0);
    last_.push_back(row);
  }
  ++rows_[it->second];
  last_[it->second] = row;
}

PackageFits::Fit PackageFits::In(std::string_view pattern) {
  Fit fit;
  auto take = [&](uint32_t id) {
    // Rows 2 and 5 of "0603" and row 3 of "0805", against the pattern "C0603-0805", give 3 rows,
    // last 5.
    if (fit.rows == 0 || last_[id] > fit.last) fit.last = last_[id];
    fit.rows += rows_[id];
  };
  if (packages_.size() <= kSearchedOneByOne) {
    for (uint32_t id = 0; id < packages_.size(); ++id)
      if (ContainsText(pattern, packages_[id])) take(id);
    return fit;
  }
  if (!matcher_) matcher_ = std::make_unique<TextSetMatcher>(packages_);
  matcher_->Scan(pattern, take);
  return fit;
}

void RowsByValue::Add(std::string key, std::string_view package, size_t row) {
  const auto [it, added] = group_of_.try_emplace(std::move(key), groups_.size());
  // A group's first row is the row where its key first appears.
  if (added) groups_.emplace_back().first = row;
  groups_[it->second].packages.Add(package, row);
}
