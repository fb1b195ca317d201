#include "readers/scan_kicad/eeschema_unit_joins.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "model/keyed_hash.h"

namespace kicad {

namespace {

// A walk from the first part looks at no more than this many parts and
// units; past them, the index below finds the part.
constexpr size_t kPartsWalked = 8;
constexpr size_t kUnitsWalked = 16;

// An empty value or footprint agrees with any: a unit often names the
// footprint on one unit only.
bool Agrees(const std::string& named, const std::string& unit) {
  return named.empty() || unit.empty() || named == unit;
}

// A text the part has not named yet, taken from a later unit.
void TakeNamedText(std::string& placed, std::string& field, const std::string& unit) {
  if (placed.empty() && !unit.empty()) placed = field = unit;
}

// A part's number and a unit number as one key.
uint64_t Holding(size_t part, int unit) { return static_cast<uint64_t>(part) << 32 | static_cast<uint32_t>(unit); }

template <typename Map>
auto* Find(Map& map, std::string_view key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// The parts of one designator in groups, so that a unit looks only at the
// parts whose value and footprint it does not contradict: by value and
// footprint as named so far (for a unit that names both), by value alone,
// by footprint alone (for a unit that names one) and all of them (for a
// unit that names neither). A part moves to the groups of what it names
// when a unit names it, and never from a group a unit searches to a group
// outside that search.
//
// Each group keeps, for each unit number, where that unit's next search in
// it starts: every part before there holds the unit, or will never be in
// the group. A part that holds a unit holds it for good, so a search passes
// each part of a group once for each unit it holds, however many blocks of
// that unit come. A start moves past a part only while no part before it,
// in any group the search looks in, lacks the unit: a part that comes into
// the group later, before its start, was then in one of those groups, and
// holds the unit. Were each group walked alone, a part that another group
// held for the unit to join could come in behind the start without it.
class UnitJoinIndex {
 public:
  explicit UnitJoinIndex(const std::vector<DesignatorParts::Placed>& parts) {
    for (size_t at = 0; at < parts.size(); ++at) {
      Enter(at, parts[at].value, parts[at].footprint);
      Holds(at, parts[at].first_unit);
      for (int unit : parts[at].further_units) Holds(at, unit);
    }
  }

  // The first part the unit may join. The unit's searches in its groups
  // walk together, in the parts' order, and stop at the first part that
  // lacks the unit.
  std::optional<size_t> FirstLacking(int unit, const std::string& value, const std::string& footprint) {
    Cursor cursors[4];
    size_t count = 0;
    auto look_in = [&](Group* group) {
      if (!group || group->parts.empty()) return;
      const auto start = group->starts.find(unit);
      Cursor& cursor = cursors[count++];
      cursor.group = group;
      cursor.start = start == group->starts.end() ? 0 : start->second;
      cursor.at = group->parts.lower_bound(cursor.start);
    };
    if (!value.empty() && !footprint.empty()) {
      for (std::string_view named_value : {std::string_view(value), std::string_view()})
        if (ValueGroups* groups = Find(by_value_, named_value)) {
          look_in(Find(groups->by_footprint, footprint));
          look_in(Find(groups->by_footprint, ""));
        }
    } else if (!value.empty()) {
      for (std::string_view named_value : {std::string_view(value), std::string_view()})
        if (ValueGroups* groups = Find(by_value_, named_value)) look_in(&groups->any_footprint);
    } else if (!footprint.empty()) {
      look_in(Find(by_footprint_, footprint));
      look_in(Find(by_footprint_, ""));
    } else {
      look_in(&all_);
    }
    std::optional<size_t> first;
    for (;;) {
      Cursor* next = nullptr;
      for (size_t i = 0; i < count; ++i)
        if (cursors[i].at != cursors[i].group->parts.end() && (!next || *cursors[i].at < *next->at)) next = &cursors[i];
      if (!next) break;
      ++UnitJoinSteps;
      const size_t part = *next->at;
      if (!held_.contains(Holding(part, unit))) {
        first = part;
        break;
      }
      next->start = part + 1;
      next->moved = true;
      ++next->at;
    }
    for (size_t i = 0; i < count; ++i)
      if (cursors[i].moved) cursors[i].group->starts[unit] = cursors[i].start;
    return first;
  }

  void Enter(size_t part, const std::string& value, const std::string& footprint) {
    ValueGroups& groups = by_value_[value];
    groups.any_footprint.parts.insert(part);
    groups.by_footprint[footprint].parts.insert(part);
    by_footprint_[footprint].parts.insert(part);
    all_.parts.insert(part);
  }

  // The part names `value` and `footprint` where it named the others.
  void Named(size_t part, const std::string& was_value, const std::string& was_footprint, const std::string& value,
             const std::string& footprint) {
    if (was_value == value && was_footprint == footprint) return;
    ValueGroups& was = by_value_[was_value];
    ValueGroups& now = by_value_[value];
    was.by_footprint[was_footprint].parts.erase(part);
    now.by_footprint[footprint].parts.insert(part);
    if (was_value != value) {
      was.any_footprint.parts.erase(part);
      now.any_footprint.parts.insert(part);
    }
    if (was_footprint != footprint) {
      by_footprint_[was_footprint].parts.erase(part);
      by_footprint_[footprint].parts.insert(part);
    }
  }

  void Holds(size_t part, int unit) { held_.insert(Holding(part, unit)); }

 private:
  struct Group {
    std::set<size_t> parts;
    KeyedNumberMap<int, size_t> starts;  // by unit number
  };
  struct ValueGroups {
    Group any_footprint;
    KeyedTextMap<Group> by_footprint;
  };
  struct Cursor {
    Group* group = nullptr;
    std::set<size_t>::const_iterator at;
    size_t start = 0;
    bool moved = false;
  };

  KeyedTextMap<ValueGroups> by_value_;
  KeyedTextMap<Group> by_footprint_;
  Group all_;
  KeyedNumberSet<uint64_t> held_;
};

bool DesignatorParts::Placed::Holds(int unit) const {
  return first_unit == unit || std::find(further_units.begin(), further_units.end(), unit) != further_units.end();
}

DesignatorParts::DesignatorParts() = default;
DesignatorParts::DesignatorParts(DesignatorParts&&) noexcept = default;
DesignatorParts& DesignatorParts::operator=(DesignatorParts&&) noexcept = default;
DesignatorParts::~DesignatorParts() = default;

T_Component* DesignatorParts::Join(int unit, const std::string& value, const std::string& footprint) {
  std::optional<size_t> at;
  if (index_) {
    at = index_->FirstLacking(unit, value, footprint);
  } else {
    for (size_t i = 0; i < parts_.size() && !at; ++i) {
      ++UnitJoinSteps;
      const Placed& placed = parts_[i];
      if (Agrees(placed.value, value) && Agrees(placed.footprint, footprint) && !placed.Holds(unit)) at = i;
    }
  }
  if (!at) return nullptr;
  Placed& placed = parts_[*at];
  placed.further_units.push_back(unit);
  ++units_held_;
  if (index_) {
    index_->Holds(*at, unit);
    index_->Named(*at, placed.value, placed.footprint, placed.value.empty() ? value : placed.value,
                  placed.footprint.empty() ? footprint : placed.footprint);
  }
  TakeNamedText(placed.value, placed.component->Comment, value);
  TakeNamedText(placed.footprint, placed.component->Pattern, footprint);
  BuildIndexWhenDue();
  return placed.component;
}

void DesignatorParts::Add(int unit, const std::string& value, const std::string& footprint, T_Component* component) {
  parts_.push_back({value, footprint, unit, {}, component});
  ++units_held_;
  if (index_) {
    index_->Enter(parts_.size() - 1, value, footprint);
    index_->Holds(parts_.size() - 1, unit);
  }
  BuildIndexWhenDue();
}

void DesignatorParts::KeepPartsOf(const std::unordered_set<const T_Component*>& present) {
  std::erase_if(parts_, [&](const Placed& placed) { return !present.contains(placed.component); });
  units_held_ = 0;
  for (const Placed& placed : parts_) units_held_ += 1 + placed.further_units.size();
  index_.reset();
  BuildIndexWhenDue();
}

void DesignatorParts::BuildIndexWhenDue() {
  if (!index_ && (parts_.size() >= kPartsWalked || units_held_ > kUnitsWalked))
    index_ = std::make_unique<UnitJoinIndex>(parts_);
}

}  // namespace kicad
