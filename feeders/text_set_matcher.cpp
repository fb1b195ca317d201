#include "feeders/text_set_matcher.h"

TextSetMatcher::TextSetMatcher(const std::vector<std::string_view>& texts) {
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
      // A child of the root falls back to the root. Any other child falls
      // back to a step from its parent's fallback, which stands at most as
      // deep as the parent: never to itself, one level below the parent.
      const uint32_t fallback = node == 0 ? 0 : Step(nodes_[node].fallback, nodes_[child].label);
      Node& n = nodes_[child];
      n.fallback = fallback;
      n.next_text = nodes_[fallback].text != kNone ? fallback : nodes_[fallback].next_text;
    }
  }
  stamps_.assign(nodes_.size(), 0);
}

uint32_t TextSetMatcher::AddChild(uint32_t node, char c) {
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

uint32_t TextSetMatcher::Child(uint32_t node, char c) const {
  const Node& n = nodes_[node];
  if (!n.branches) return n.first_child != kNone && nodes_[n.first_child].label == c ? n.first_child : kNone;
  const auto it = edges_.find(EdgeKey(node, c));
  return it == edges_.end() ? kNone : it->second;
}

uint32_t TextSetMatcher::Step(uint32_t node, char c) const {
  for (;;) {
    const uint32_t next = Child(node, c);
    if (next != kNone) return next;
    if (node == 0) return 0;
    node = nodes_[node].fallback;
  }
}
