// The order of components: designator letter rank (DesignatorSortOrder),
// value, pattern, value parts, then designator number.
#pragma once

#include "model/records.h"

bool ComponentSortLess(const T_Component& a, const T_Component& b);
// The same without the designator number: components it calls equal share a feeder.
bool ComponentGroupLess(const T_Component& a, const T_Component& b);
// Copies the form's sort-order text into DesignatorSortOrder (at most 31 characters).
void SetDesignatorSortOrder(const std::string& text);
