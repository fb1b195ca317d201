// The part types of a board, as the Fuji CP642 and CP732 programs and the
// GenCAD placement export list them: one entry per distinct footprint
// pattern, in ascending byte order of the pattern text.
#pragma once

#include <list>

#include "model/records.h"

struct PatternLists {
  // One entry per run of components that compare equal to the list's first
  // component (in practice one per component), ordered by pattern, equal
  // patterns in component-list order.
  std::list<T_Pattern> PatternRunList;
  // One entry per distinct pattern, strictly ascending; Comment is the
  // comment of the first run with that pattern, Count the number of runs.
  std::list<T_Pattern> PatternList;
};

// Every component counts, placed or not: through-hole parts, "NF" parts and
// parts without a feeder still name a part type. The list is read, never
// changed; an empty list gives two empty lists.
PatternLists BuildPatternLists(const std::list<T_Component>& components);
