// Looking up what the P-CAD reader placed, for its reader and PROCESS tests.
#pragma once

#include <string>
#include <vector>

#include "model/globals.h"

inline const T_Component* ComponentNamed(const std::string& designator) {
  for (const T_Component& c : ComponentList)
    if (c.Designator == designator) return &c;
  return nullptr;
}

inline std::vector<const T_Pad*> PadsOf(const std::string& designator) {
  std::vector<const T_Pad*> pads;
  for (const T_Pad& p : PadList)
    if (p.Designator == designator) pads.push_back(&p);
  return pads;
}
