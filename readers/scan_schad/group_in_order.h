// Numbers gathered by group in one pass: the flat lists the Altium sheet's
// comments are indexed by, instead of a list per group.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

// The numbers 0 .. group_of.size() - 1 side by side by their group, each
// group in their order: group g's are members[starts[g] .. starts[g + 1]).
// A number whose group is the largest value of its type is in none.
template <typename Number>
void GroupInOrder(const std::vector<Number>& group_of, size_t groups, std::vector<size_t>& starts,
                  std::vector<Number>& members) {
  constexpr Number kInNone = std::numeric_limits<Number>::max();
  starts.assign(groups + 1, 0);
  for (const Number group : group_of)
    if (group != kInNone) ++starts[group + 1];
  for (size_t group = 0; group < groups; ++group) starts[group + 1] += starts[group];
  members.resize(starts[groups]);
  std::vector<size_t> filled(starts.begin(), starts.end() - 1);
  for (size_t at = 0; at < group_of.size(); ++at)
    if (group_of[at] != kInNone) members[filled[group_of[at]]++] = static_cast<Number>(at);
}
