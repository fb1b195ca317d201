#include "machines/fuji/fuji_pattern_lists.h"

#include "model/component_order.h"

namespace {

bool PatternLess(const T_Pattern& a, const T_Pattern& b) { return a.Pattern < b.Pattern; }

}  // namespace

PatternLists BuildPatternLists(const std::list<T_Component>& components) {
  PatternLists lists;
  std::list<T_Pattern>& runs = lists.PatternRunList;
  // Runs are cut against the list's first component, not the one before:
  // only components equal to the first in every sort key share its entry.
  const T_Component* first = components.empty() ? nullptr : &components.front();
  for (const T_Component& component : components) {
    if (runs.empty() || ComponentSortLess(*first, component)) runs.emplace_back();
    T_Pattern& run = runs.back();
    run.Pattern = component.Pattern;
    run.Comment = component.Comment;
    run.Designator = component.Designator;
    run.Index = static_cast<int>(runs.size());
    ++run.Count;
  }
  runs.sort(PatternLess);  // std::list::sort is stable

  std::list<T_Pattern>& patterns = lists.PatternList;
  for (const T_Pattern& run : runs) {
    if (patterns.empty() || patterns.back().Pattern != run.Pattern) {
      T_Pattern& entry = patterns.emplace_back();
      entry.Pattern = run.Pattern;
      entry.Comment = run.Comment;
    }
    ++patterns.back().Count;
  }
  return lists;
}
