#pragma once

#include "model/records.h"

// Centre, size and through-hole flag of a component from its pad extent.
void ComputeComponentExtent(T_Component& component);
