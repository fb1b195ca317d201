// The order of components: designator letter rank (DesignatorSortOrder),
// value, pattern, value parts, then designator number.
#pragma once

#include <list>
#include <string>

#include "model/records.h"

bool ComponentSortLess(const T_Component& a, const T_Component& b);
// The same without the designator number: components it calls equal share a feeder.
bool ComponentGroupLess(const T_Component& a, const T_Component& b);
// Copies the form's sort-order text into DesignatorSortOrder (at most 31 characters).
void SetDesignatorSortOrder(const std::string& text);
// Sorts the list stably by ComponentSortLess, as a merge sort of the list
// would, but fast on large boards. The records move between the list's
// nodes: call it before anything refers to them (feeders are generated after).
void SortComponentList(std::list<T_Component>& components);
