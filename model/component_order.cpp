#include "model/component_order.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/globals.h"

namespace {
// Listed letters rank by their first place in the sort order; an empty
// designator ranks right after them; every other first byte ranks after
// that by its unsigned code, so bytes 128-255 (UTF-8 lead bytes) also come
// after the listed letters instead of among them.
int DesignatorRank(const std::string& designator) {
  const int listed = static_cast<int>(DesignatorSortOrder.size());
  if (designator.empty()) return listed;
  const size_t place = DesignatorSortOrder.find(designator[0]);
  if (place != std::string::npos) return static_cast<int>(place);
  return listed + static_cast<unsigned char>(designator[0]);
}

// -1, 0 or 1 as a sorts before, with or after b on every key but the
// designator number. Text keys compare bytes unsigned (std::string's order),
// so bytes above 127 sort after plain ASCII.
int CompareWithoutNumber(const T_Component& a, const T_Component& b) {
  const int rank_a = DesignatorRank(a.Designator);
  const int rank_b = DesignatorRank(b.Designator);
  if (rank_a != rank_b) return rank_a < rank_b ? -1 : 1;

  if (a.is_numeric && b.is_numeric) {
    if (a.Comment_Value < b.Comment_Value) return -1;
    if (b.Comment_Value < a.Comment_Value) return 1;
  } else if (const int c = a.Comment.compare(b.Comment); c != 0) {
    return c < 0 ? -1 : 1;
  }

  for (const std::string T_Component::*key :
       {&T_Component::Pattern, &T_Component::Percentage, &T_Component::Voltage, &T_Component::Material,
        &T_Component::Power}) {
    if (const int c = (a.*key).compare(b.*key); c != 0) return c < 0 ? -1 : 1;
  }
  return 0;
}
}  // namespace

bool ComponentSortLess(const T_Component& a, const T_Component& b) {
  const int c = CompareWithoutNumber(a, b);
  if (c != 0) return c < 0;
  return a.DesignatorNumber < b.DesignatorNumber;
}

bool ComponentGroupLess(const T_Component& a, const T_Component& b) { return CompareWithoutNumber(a, b) < 0; }

void SetDesignatorSortOrder(const std::string& text) {
  // The order was a C string: a NUL ends it.
  DesignatorSortOrder = text.substr(0, text.find('\0')).substr(0, kDesignatorSortOrderMax);
}

namespace {
// The first eight bytes of a text as one number whose order is the byte
// order of the text; texts that share those bytes compare in full.
uint64_t OrderPrefix(const std::string& text) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i) {
    prefix <<= 8;
    if (i < text.size()) prefix |= static_cast<unsigned char>(text[i]);
  }
  return prefix;
}
}  // namespace

void SortComponentList(std::list<T_Component>& components) {
  // Sorting the list's own nodes walks records of several hundred bytes
  // spread over the heap; on large boards the cache misses made the sort
  // grow much faster than n log n. The keys that decide nearly every
  // comparison are copied into a compact array first, a record is looked
  // up only when those cannot decide, and the nodes are then relinked in
  // the sorted order.
  struct Entry {
    int rank;
    bool numeric;
    // Comment and pattern fit their prefixes and no value part is set, so
    // the prefixes and the designator number decide alone.
    bool short_keys;
    float value;
    int number;
    uint64_t comment_prefix;
    uint64_t pattern_prefix;
    std::list<T_Component>::iterator node;
  };
  std::vector<Entry> entries;
  entries.reserve(components.size());
  for (auto it = components.begin(); it != components.end(); ++it) {
    const bool short_keys = it->Comment.size() <= 8 && it->Pattern.size() <= 8 && it->Percentage.empty() &&
                            it->Voltage.empty() && it->Material.empty() && it->Power.empty() &&
                            it->Comment.find('\0') == std::string::npos && it->Pattern.find('\0') == std::string::npos;
    entries.push_back({DesignatorRank(it->Designator), it->is_numeric, short_keys, it->Comment_Value,
                       it->DesignatorNumber, OrderPrefix(it->Comment), OrderPrefix(it->Pattern), it});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.numeric && b.numeric) {
      if (a.value < b.value) return true;
      if (b.value < a.value) return false;
    } else if (a.comment_prefix != b.comment_prefix) {
      return a.comment_prefix < b.comment_prefix;
    }
    if (!a.short_keys || !b.short_keys) return ComponentSortLess(*a.node, *b.node);
    if (a.pattern_prefix != b.pattern_prefix) return a.pattern_prefix < b.pattern_prefix;
    return a.number < b.number;
  });
  // The records move into new nodes allocated in the sorted order, so the
  // walks that follow (feeders, grids, outputs) read memory in sequence;
  // relinking the old nodes left them scattered and made every later walk
  // of a large board several times slower.
  std::list<T_Component> sorted;
  constexpr size_t kPrefetchAhead = 8;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + kPrefetchAhead < entries.size()) {
      const char* ahead = reinterpret_cast<const char*>(&*entries[i + kPrefetchAhead].node);
      for (size_t line = 0; line < sizeof(T_Component); line += 64) __builtin_prefetch(ahead + line);
    }
    sorted.push_back(std::move(*entries[i].node));
  }
  components.swap(sorted);
}
