// The parts a schematic places under one designator, and which of them a
// further unit joins: the units of a resistor array or of a connector drawn
// in two halves share the part's designator and differ in their unit
// number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/records.h"

namespace kicad {

// Parts looked at by the unit searches since the program began: what the
// tests count, where a search that walks from the first part every time
// would cost the square of the blocks.
inline uint64_t UnitJoinSteps = 0;

class UnitJoinIndex;

// A unit joins the first part of its designator whose value and footprint
// it does not contradict (an empty one agrees with any) and which does not
// have its unit number yet, and names the value or footprint that part has
// left empty. Otherwise it is a part of its own.
class DesignatorParts {
 public:
  DesignatorParts();
  DesignatorParts(DesignatorParts&&) noexcept;
  DesignatorParts& operator=(DesignatorParts&&) noexcept;
  ~DesignatorParts();

  bool Empty() const { return parts_.empty(); }
  // The component of the part the unit joins, which then holds it and names
  // what it had left empty; null when the unit joins none.
  T_Component* Join(int unit, const std::string& value, const std::string& footprint);
  // A part of its own, the unit its first.
  void Add(int unit, const std::string& value, const std::string& footprint, T_Component* component);
  // Forgets every part whose component is not among `present`.
  void KeepPartsOf(const std::unordered_set<const T_Component*>& present);

  // A second part under the designator is reported once.
  bool repeat_reported = false;

 private:
  friend class UnitJoinIndex;
  struct Placed {
    // The value and footprint the units have named; empty while none has.
    std::string value, footprint;
    int first_unit;
    std::vector<int> further_units;
    T_Component* component;
    bool Holds(int unit) const;
  };
  void BuildIndexWhenDue();

  std::vector<Placed> parts_;
  // The units every part holds, summed: with the parts, what a walk from
  // the first part costs.
  size_t units_held_ = 0;
  // Built once the parts or their units outgrow a walk; a designator of one
  // part never needs it.
  std::unique_ptr<UnitJoinIndex> index_;
};

}  // namespace kicad
