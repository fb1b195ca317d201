#include "feeders/value_fit_index.h"

#include <algorithm>

#include "model/keyed_hash.h"
#include "model/text_search.h"

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// Aho-Corasick over a set of distinct texts: one pass over another text
// reports every one of them that occurs in it, each once per pass.
class TextSetMatcher {
 public:
  explicit TextSetMatcher(const std::vector<std::string_view>& texts) {
    nodes_.emplace_back();
    for (uint32_t id = 0; id < texts.size(); ++id) {
      uint32_t node = 0;
      for (const char c : texts[id]) {
        uint32_t next = Child(node, c);
        if (next == kNone) next = AddChild(node, c);
        node = next;
      }
      nodes_[node].text = id;
    }
    // Breadth first, so that each node's fallback is settled before its
    // children's.
    std::vector<uint32_t> queue = {0};
    for (size_t at = 0; at < queue.size(); ++at) {
      const uint32_t node = queue[at];
      for (uint32_t child = nodes_[node].first_child; child != kNone; child = nodes_[child].next_sibling) {
        queue.push_back(child);
        uint32_t fallback = node == 0 ? 0 : Step(nodes_[node].fallback, nodes_[child].label);
        if (fallback == child) fallback = 0;
        Node& n = nodes_[child];
        n.fallback = fallback;
        n.next_text = nodes_[fallback].text != kNone ? fallback : nodes_[fallback].next_text;
      }
    }
    stamps_.assign(nodes_.size(), 0);
  }

  // Calls report(id) once for each text of the set that occurs in `text`.
  template <typename Report>
  void Scan(std::string_view text, Report&& report) {
    ++pass_;
    // The empty text occurs in every text, the empty one included.
    if (nodes_[0].text != kNone) {
      stamps_[0] = pass_;
      report(nodes_[0].text);
    }
    uint32_t node = 0;
    for (const char c : text) {
      node = Step(node, c);
      // A node already stamped in this pass had its whole chain reported.
      for (uint32_t hit = nodes_[node].text != kNone ? node : nodes_[node].next_text;
           hit != kNone && stamps_[hit] != pass_; hit = nodes_[hit].next_text) {
        stamps_[hit] = pass_;
        report(nodes_[hit].text);
      }
    }
  }

 private:
  // Most nodes of long texts have one child: it is found without hashing,
  // and only the further children of a node go into the table of edges.
  struct Node {
    uint32_t fallback = 0;
    uint32_t text = kNone;       // the text ending here
    uint32_t next_text = kNone;  // the nearest fallback where a text ends
    uint32_t first_child = kNone;
    uint32_t next_sibling = kNone;
    char label = 0;  // the byte on the edge into this node
    bool branches = false;
  };

  static uint64_t EdgeKey(uint32_t node, char c) {
    return static_cast<uint64_t>(node) << 8 | static_cast<unsigned char>(c);
  }
  uint32_t AddChild(uint32_t node, char c) {
    const auto child = static_cast<uint32_t>(nodes_.size());
    Node added;
    added.label = c;
    added.next_sibling = nodes_[node].first_child;
    nodes_.push_back(added);
    Node& parent = nodes_[node];
    if (parent.first_child != kNone) {
      // The table holds every child of a node with more than one.
      if (!parent.branches) edges_.emplace(EdgeKey(node, nodes_[parent.first_child].label), parent.first_child);
      parent.branches = true;
      edges_.emplace(EdgeKey(node, c), child);
    }
    parent.first_child = child;
    return child;
  }
  uint32_t Child(uint32_t node, char c) const {
    const Node& n = nodes_[node];
    if (!n.branches) return n.first_child != kNone && nodes_[n.first_child].label == c ? n.first_child : kNone;
    const auto it = edges_.find(EdgeKey(node, c));
    return it == edges_.end() ? kNone : it->second;
  }
  uint32_t Step(uint32_t node, char c) const {
    for (;;) {
      const uint32_t next = Child(node, c);
      if (next != kNone) return next;
      if (node == 0) return 0;
      node = nodes_[node].fallback;
    }
  }

  std::vector<Node> nodes_;
  KeyedNumberMap<uint64_t, uint32_t> edges_;
  std::vector<uint32_t> stamps_;
  uint32_t pass_ = 0;
};

// The distinct texts of a list, and which entries hold each.
struct DistinctTexts {
  std::vector<std::string_view> texts;
  std::vector<std::vector<size_t>> holders;  // ascending
  std::vector<uint32_t> of_entry;

  explicit DistinctTexts(const std::vector<std::string_view>& entries) {
    KeyedTextMap<uint32_t, std::string_view> ids;
    of_entry.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      const auto [it, inserted] = ids.try_emplace(entries[i], static_cast<uint32_t>(texts.size()));
      if (inserted) {
        texts.push_back(entries[i]);
        holders.emplace_back();
      }
      holders[it->second].push_back(i);
      of_entry.push_back(it->second);
    }
  }
};

}  // namespace

// Few distinct texts on either side are tested pair by pair: a search
// costs a byte or so per byte, building the matchers many times that.
constexpr size_t kPairsTestedDirectly = 64;

struct ValueFitIndex::Parts {
  DistinctTexts values;
  DistinctTexts probes;
  bool direct;
  TextSetMatcher value_matcher;
  // For each distinct probe, the distinct values longer than it that hold
  // it; a value of the probe's length or shorter is found by scanning the
  // probe.
  std::vector<std::vector<uint32_t>> longer_holders;

  Parts(const std::vector<std::string_view>& v, const std::vector<std::string_view>& p)
      : values(v),
        probes(p),
        direct(values.texts.size() * probes.texts.size() <= kPairsTestedDirectly),
        value_matcher(direct ? std::vector<std::string_view>() : values.texts),
        longer_holders(probes.texts.size()) {
    if (direct) return;
    TextSetMatcher probe_matcher(probes.texts);
    for (uint32_t value = 0; value < values.texts.size(); ++value)
      probe_matcher.Scan(values.texts[value], [&](uint32_t probe) {
        if (probes.texts[probe].size() < values.texts[value].size()) longer_holders[probe].push_back(value);
      });
  }
};

ValueFitIndex::ValueFitIndex(const std::vector<std::string_view>& values, const std::vector<std::string_view>& probes)
    : parts_(std::make_unique<Parts>(values, probes)) {}

ValueFitIndex::~ValueFitIndex() = default;

void ValueFitIndex::Fitting(size_t probe, std::vector<size_t>& out) {
  Parts& p = *parts_;
  out.clear();
  auto add = [&](uint32_t value) {
    const std::vector<size_t>& holders = p.values.holders[value];
    out.insert(out.end(), holders.begin(), holders.end());
  };
  const uint32_t distinct = p.probes.of_entry[probe];
  const std::string_view probe_text = p.probes.texts[distinct];
  if (p.direct) {
    for (uint32_t value = 0; value < p.values.texts.size(); ++value) {
      const std::string_view value_text = p.values.texts[value];
      // The longer of two texts lies within the shorter only when they are equal.
      if (value_text.size() <= probe_text.size() ? ContainsText(probe_text, value_text)
                                                 : ContainsText(value_text, probe_text))
        add(value);
    }
  } else {
    p.value_matcher.Scan(probe_text, add);
  }
  for (const uint32_t value : p.longer_holders[distinct]) add(value);
  std::sort(out.begin(), out.end());
}
