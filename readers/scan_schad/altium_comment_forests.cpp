#include "readers/scan_schad/altium_comment_forests.h"

#include <algorithm>

uint32_t CommentForests::ForestOf(const std::vector<uint32_t>& owners) {
  const auto [at, added] = forests_.try_emplace(owners, static_cast<uint32_t>(forest_owners_.size()));
  if (added) forest_owners_.push_back(owners);
  return at->second;
}

uint32_t CommentForests::WithOwner(uint32_t forest, uint32_t owner, size_t& cost) {
  const size_t hash = HashOfPair(forest, owner);
  if (const uint32_t* found = widening_index_.Find(hash, [&](uint32_t at) {
        return widenings_[at].forest == forest && widenings_[at].owner == owner;
      }))
    return widenings_[*found].wider;
  cost += WithOwnerBound(forest);
  std::vector<uint32_t> owners = forest_owners_[forest];
  owners.insert(std::lower_bound(owners.begin(), owners.end(), owner), owner);
  const uint32_t wider = ForestOf(owners);
  widening_index_.Insert(hash, static_cast<uint32_t>(widenings_.size()));
  widenings_.push_back({forest, owner, wider});
  return wider;
}

uint32_t CommentForests::FindNode(uint32_t forest, uint32_t comment) {
  const uint32_t* found = node_index_.Find(HashOfPair(forest, comment), [&](uint32_t at) {
    return nodes_[at].forest == forest && nodes_[at].fired == comment;
  });
  return found ? *found : kNone;
}

uint32_t CommentForests::AddNode(uint32_t forest, uint32_t comment, uint32_t walk) {
  const auto at = static_cast<uint32_t>(nodes_.size());
  Walk& walked = walks_[walk];
  nodes_.push_back({forest, comment, kNone, walk, kPending, static_cast<uint32_t>(walked.nodes.size())});
  node_index_.Insert(HashOfPair(forest, comment), at);
  walked.nodes.push_back(at);
  walked.fired.push_back(comment);
  return at;
}

uint32_t CommentForests::NodeAt(uint32_t forest, uint32_t comment, size_t& cost) {
  cost += 1;
  if (const uint32_t known = FindNode(forest, comment); known != kNone) return known;
  cost += kNodeSteps - 1;
  walks_.emplace_back();
  return AddNode(forest, comment, static_cast<uint32_t>(walks_.size() - 1));
}

// Walks that wait on walks that wait in turn are found once: each points
// straight at the leading one from then on.
uint32_t CommentForests::LeadingWalk(uint32_t walk) {
  uint32_t leading = walk;
  while (walks_[leading].waits_on != kNone) leading = walks_[leading].waits_on;
  while (walks_[walk].waits_on != kNone) {
    const uint32_t next = walks_[walk].waits_on;
    walks_[walk].waits_on = leading;
    walk = next;
  }
  return leading;
}

size_t CommentForests::WalkOnBound(uint32_t node, const OwnerView& view) {
  const Walk& walk = walks_[LeadingWalk(nodes_[node].jump)];
  return index_.NextBound(view, index_.Leaves(nodes_[walk.nodes.back()].fired)) + kNodeSteps;
}

void CommentForests::WalkOn(uint32_t node, const OwnerView& view, size_t& cost) {
  const uint32_t walk = LeadingWalk(nodes_[node].jump);
  const uint32_t frontier = walks_[walk].nodes.back();
  const uint32_t fired = nodes_[frontier].fired;
  const uint32_t next = index_.Next(view, fired + 1, index_.Leaves(fired), cost);
  cost += 1;
  if (next == FiringIndex::kNone) {
    Finish(walk);
    return;
  }
  const uint32_t forest = nodes_[frontier].forest;
  const uint32_t known = FindNode(forest, next);
  if (known == kNone) {
    cost += kNodeSteps - 1;
    nodes_[frontier].parent = AddNode(forest, next, walk);
    return;
  }
  nodes_[frontier].parent = known;
  if (Finished(known)) {
    Finish(walk);
    return;
  }
  // The known node's walk lies ahead of this one's: its nodes all come
  // after this frontier, and no walk that waits on this one reaches them.
  // This walk finishes after that one, whichever walk leads both.
  const uint32_t holder = nodes_[known].jump;
  walks_[walk].waits_on = holder;
  walks_[holder].waiting.push_back(walk);
}

void CommentForests::Finish(uint32_t walk) {
  std::vector<uint32_t> finishing = {walk};
  while (!finishing.empty()) {
    Walk& done = walks_[finishing.back()];
    finishing.pop_back();
    for (size_t i = done.nodes.size(); i-- > 0;) {
      const uint32_t at = done.nodes[i];
      Node& node = nodes_[at];
      if (node.parent == kNone) {
        node.depth = 0;
        node.jump = at;
        node.end_fired = node.fired;
        continue;
      }
      const Node& next = nodes_[node.parent];
      const Node& jump = nodes_[next.jump];
      node.depth = next.depth + 1;
      node.end_fired = next.end_fired;
      node.jump = next.depth - jump.depth == jump.depth - nodes_[jump.jump].depth ? jump.jump : node.parent;
    }
    finishing.insert(finishing.end(), done.waiting.begin(), done.waiting.end());
    done = Walk();
  }
}

CommentForests::Along CommentForests::MoveAlong(uint32_t& node, uint32_t horizon) const {
  const Walk& walked = walks_[nodes_[node].jump];
  // The first of the walk's nodes from this one on that comes at or after
  // the horizon; the one before it is the last before.
  const auto first_past = std::lower_bound(walked.fired.begin() + nodes_[node].end_fired, walked.fired.end(), horizon);
  node = walked.nodes[static_cast<size_t>(first_past - walked.fired.begin()) - 1];
  if (first_past != walked.fired.end()) return Along::kArrived;
  const uint32_t next = nodes_[node].parent;
  if (next == kNone) return Along::kUnwalked;
  if (nodes_[next].fired >= horizon) return Along::kArrived;
  node = next;
  return Along::kMoved;
}

bool CommentForests::HopBefore(uint32_t& node, uint32_t horizon) const {
  const Node& at = nodes_[node];
  if (at.parent == kNone || nodes_[at.parent].fired >= horizon) return false;
  node = nodes_[at.jump].fired < horizon ? at.jump : at.parent;
  return true;
}
