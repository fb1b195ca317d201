/*
 * Groups components and pads by component number: small non-negative numbers index a dense vector
 * of slots, and all others index a map. A number's components form a chain through components_ in
 * the order they were added, while its pads chain backward through pads_ from the newest.
 * RenamePads records a designator and the pad count at that moment. ApplyPadDesignators later
 * writes the designator only to pads added before that mark.
 */
#include "readers/scan_pcb/component_owners.h"

const ComponentOwners::Slot* ComponentOwners::Find(int id) const {
  // A dense number past the vector's end gives null, as an unknown sparse number does.
  if (id >= 0 && id < kDenseIds) return static_cast<size_t>(id) < dense_.size() ? &dense_[id] : nullptr;
  const auto found = sparse_.find(id);
  return found == sparse_.end() ? nullptr : &found->second;
}

ComponentOwners::Slot& ComponentOwners::At(int id) {
  if (id < 0 || id >= kDenseIds) return sparse_[id];
  if (static_cast<size_t>(id) >= dense_.size()) dense_.resize(static_cast<size_t>(id) + 1);
  return dense_[id];
}

bool ComponentOwners::AddComponent(int id, T_Component* component) {
  Slot& slot = At(id);
  // A number takes at most kOwnersPerNumber components; any further one is refused and left
  // unlinked.
  if (slot.owner_count >= kOwnersPerNumber) return false;
  ++slot.owner_count;
  const auto index = static_cast<int32_t>(components_.size());
  components_.emplace_back(component, -1);
  if (slot.last_component >= 0)
    components_[slot.last_component].second = index;
  else
    slot.first_component = index;
  slot.last_component = index;
  return true;
}

void ComponentOwners::AddPad(int id, T_Pad* pad) {
  Slot& slot = At(id);
  const auto index = static_cast<int32_t>(pads_.size());
  // Each pad points to the pad added before it under the same number; -1 ends the chain.
  pads_.emplace_back(pad, slot.last_pad);
  slot.last_pad = index;
}

void ComponentOwners::RenamePads(int id, std::string designator) {
  Slot& slot = At(id);
  // Renaming a number again reuses its entry, so the later designator and mark replace the earlier
  // ones, and renamed_ids_ lists each number once.
  if (slot.rename < 0) {
    slot.rename = static_cast<int32_t>(renames_.size());
    renames_.emplace_back();
    renamed_ids_.push_back(id);
  }
  renames_[slot.rename] = std::move(designator);
  slot.rename_mark = static_cast<int32_t>(pads_.size());
}

void ComponentOwners::ApplyPadDesignators(PlacedItemBudget& budget) {
  for (int id : renamed_ids_) {
    // Never null: RenamePads created this slot through At.
    const Slot& slot = *Find(id);
    const std::string& designator = renames_[slot.rename];
    const size_t cost = PlacedItemBudget::CopyCost(designator);
    for (int32_t at = slot.last_pad; at >= 0; at = pads_[at].second) {
      // The walk goes newest first. With pads 0 to 4 and a mark of 3, pads 4 and 3 are skipped and
      // pads 2, 1 and 0 are renamed.
      if (at >= slot.rename_mark) continue;
      // Once the budget refuses a copy, the rest of this number's pads keep their old designator,
      // while other numbers still try.
      if (cost > 0 && !budget.Take(cost, designator)) break;
      pads_[at].first->Designator = designator;
    }
  }
  renamed_ids_.clear();
}
