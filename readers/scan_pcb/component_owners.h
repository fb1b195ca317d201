// Which components and pads belong to a component number. Lines name their
// component by number, numbers may be shared, and a board can hold 100,000
// components: walking the lists for every line would grow with the square
// of the board. Components and pads are only appended during a read, so
// this index keeps list order.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/keyed_hash.h"
#include "model/records.h"
#include "readers/item_budget.h"

class ComponentOwners {
 public:
  // A number names at most this many components: a file that gives one
  // number to thousands of components would otherwise copy every pad and
  // track thousands of times. Returns false for a component past the limit.
  static constexpr int kOwnersPerNumber = 64;
  bool AddComponent(int id, T_Component* component);
  void AddPad(int id, T_Pad* pad);
  // Every pad of the number read so far takes the designator. Applied at
  // the end of the read (ApplyPadDesignators), so a file of many texts for
  // one number costs no walk over its pads per text. Each pad's copy of a
  // long designator counts against `budget`; past it, pads keep the
  // designator they were placed with.
  void RenamePads(int id, std::string designator);
  void ApplyPadDesignators(PlacedItemBudget& budget);

  // In the order of ComponentList.
  template <class Visit>
  void ForEachComponent(int id, Visit visit) const {
    const Slot* slot = Find(id);
    for (int32_t at = slot ? slot->first_component : -1; at >= 0; at = components_[at].second)
      visit(*components_[at].first);
  }

 private:
  struct Slot {
    int32_t first_component = -1, last_component = -1, last_pad = -1;
    int32_t owner_count = 0;
    // The last designator given to the number, and how many pads of the
    // whole read existed then: pads before that mark take it.
    int32_t rename = -1, rename_mark = 0;
  };
  // Protel numbers its components from 0 upwards; those go to a plain
  // table, any other number to a hash map keyed by the process's secret, so
  // that numbers chosen to share a bucket cannot make each look-up a walk.
  static constexpr int kDenseIds = 1 << 20;
  const Slot* Find(int id) const;
  Slot& At(int id);

  std::vector<Slot> dense_;
  KeyedNumberMap<int, Slot> sparse_;
  // Chains of items with the same number: the item and the index of the
  // next one (-1 ends the chain).
  std::vector<std::pair<T_Component*, int32_t>> components_;
  std::vector<std::pair<T_Pad*, int32_t>> pads_;
  std::vector<std::string> renames_;
  std::vector<int> renamed_ids_;
};
