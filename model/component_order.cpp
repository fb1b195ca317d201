#include "model/component_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/globals.h"
#include "model/keyed_hash.h"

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
// Each text of one key field replaced by its place among the field's
// distinct texts in byte order (0 for the empty text): equal texts get equal
// ranks and the ranks compare as the texts do, so the sort compares numbers
// only, however long the texts and however much of them they share.
class TextRanks {
 public:
  explicit TextRanks(size_t count) {
    ids_.reserve(count);
    index_.reserve(64);
  }
  // Gives the text the id of its first sight; the empty text is 0.
  void Add(const std::string& text) {
    if (text.empty()) {
      ids_.push_back(0);
      return;
    }
    auto [place, added] = index_.try_emplace(std::string_view(text), static_cast<uint32_t>(index_.size() + 1));
    ids_.push_back(place->second);
  }
  // The ranks of the texts added, in the order they were added.
  std::vector<uint32_t> Ranks() const {
    std::vector<std::string_view> distinct(index_.size() + 1);
    for (const auto& [text, id] : index_) distinct[id] = text;
    std::vector<uint32_t> by_order(distinct.size());
    for (uint32_t id = 0; id < by_order.size(); ++id) by_order[id] = id;
    std::sort(by_order.begin() + 1, by_order.end(),
              [&distinct](uint32_t a, uint32_t b) { return distinct[a] < distinct[b]; });
    std::vector<uint32_t> rank_of_id(distinct.size());
    for (uint32_t place = 0; place < by_order.size(); ++place) rank_of_id[by_order[place]] = place;
    std::vector<uint32_t> ranks(ids_.size());
    for (size_t i = 0; i < ids_.size(); ++i) ranks[i] = rank_of_id[ids_[i]];
    return ranks;
  }

 private:
  std::vector<uint32_t> ids_;
  // Keyed: the texts are the file's own, and its order never matters, since
  // the ranks come from sorting the texts themselves.
  KeyedTextMap<uint32_t, std::string_view> index_;
};
}  // namespace

void SortComponentList(std::list<T_Component>& components) {
  // Sorting the list's own nodes walks records of several hundred bytes
  // spread over the heap; on large boards the cache misses made the sort
  // grow much faster than n log n. Every key is turned into a number first
  // (text keys into their ranks) in one walk, and the compact array of
  // numbers is sorted.
  struct Entry {
    int rank;
    bool numeric;
    float value;
    int number;
    uint32_t comment;
    // Pattern, percentage, voltage, material and power as one rank.
    uint32_t parts;
    uint32_t from;  // place in the list before the sort
  };
  const size_t count = components.size();
  std::vector<T_Component*> nodes;
  nodes.reserve(count);
  std::vector<Entry> entries;
  entries.reserve(count);
  TextRanks comments(count), patterns(count), percentages(count), voltages(count), materials(count), powers(count);
  for (T_Component& c : components) {
    entries.push_back({DesignatorRank(c.Designator), c.is_numeric, c.Comment_Value, c.DesignatorNumber, 0, 0,
                       static_cast<uint32_t>(nodes.size())});
    nodes.push_back(&c);
    comments.Add(c.Comment);
    patterns.Add(c.Pattern);
    percentages.Add(c.Percentage);
    voltages.Add(c.Voltage);
    materials.Add(c.Material);
    powers.Add(c.Power);
  }
  {
    const std::vector<uint32_t> comment_ranks = comments.Ranks();
    for (size_t i = 0; i < count; ++i) entries[i].comment = comment_ranks[i];
  }
  {
    // The five value-part ranks, compared in turn, folded into the rank of
    // their combination.
    std::vector<std::array<uint32_t, 5>> parts(count);
    const std::vector<uint32_t> keys[5] = {patterns.Ranks(), percentages.Ranks(), voltages.Ranks(),
                                           materials.Ranks(), powers.Ranks()};
    for (size_t i = 0; i < count; ++i)
      for (size_t k = 0; k < 5; ++k) parts[i][k] = keys[k][i];
    std::vector<uint32_t> part_order(count);
    for (uint32_t i = 0; i < count; ++i) part_order[i] = i;
    std::sort(part_order.begin(), part_order.end(), [&parts](uint32_t a, uint32_t b) { return parts[a] < parts[b]; });
    for (size_t place = 0, rank = 0; place < count; ++place) {
      if (place > 0 && parts[part_order[place - 1]] != parts[part_order[place]]) ++rank;
      entries[part_order[place]].parts = static_cast<uint32_t>(rank);
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.numeric && b.numeric) {
      if (a.value < b.value) return true;
      if (b.value < a.value) return false;
    } else if (a.comment != b.comment) {
      return a.comment < b.comment;
    }
    if (a.parts != b.parts) return a.parts < b.parts;
    return a.number < b.number;
  });
  // The records move, not the nodes: the k-th node takes the k-th record
  // of the sorted order, cycle by cycle, each record moved once. The nodes
  // stay where the reader made them, in the order of the list, so the walks
  // that follow (feeders, grids, outputs) read memory front to back; nodes
  // relinked in the sorted order lay scattered and made every later walk of
  // a large board several times slower, and new nodes doubled the memory.
  std::vector<bool> placed(count, false);
  for (size_t start = 0; start < count; ++start) {
    if (placed[start] || entries[start].from == start) continue;
    T_Component held = std::move(*nodes[start]);
    size_t at = start;
    for (;;) {
      placed[at] = true;
      const size_t from = entries[at].from;
      if (from == start) break;
      if (!placed[from]) __builtin_prefetch(nodes[entries[from].from]);
      *nodes[at] = std::move(*nodes[from]);
      at = from;
    }
    *nodes[at] = std::move(held);
  }
}
