/*
 * Builds chains of comment nodes, one node per forest and fired comment, and finds how far along a
 * chain a firing horizon lies. Forests are interned sorted owner lists, and WithOwner caches each
 * widening by one owner. WalkOn grows walks of nodes, and a walk that meets an unfinished walk
 * waits on it. Finish then gives each node its depth, chain end and skip pointer for HopBefore,
 * while MoveAlong searches walks still open. Lookups charge index_'s work count and the caller's
 * cost.
 */
#include "readers/scan_schad/altium_comment_forests.h"

#include <algorithm>

uint32_t CommentForests::ForestOf(const std::vector<uint32_t>& owners) {
  // A new list gets the next index into forest_owners_, so equal owner lists share one id and ids
  // stay dense.
  const auto [at, added] = forests_.try_emplace(owners, static_cast<uint32_t>(forest_owners_.size()));
  if (added) forest_owners_.push_back(owners);
  return at->second;
}

// Cached per forest and owner: a repeat costs 1, while a new pair also pays WideningSteps(forest)
// and interns the owner list with the owner inserted in sorted order.
uint32_t CommentForests::WithOwner(uint32_t forest, uint32_t owner, size_t& cost) {
  const size_t hash = KeyedHashOfPair(forest, owner);
  cost += 1;
  index_.CountWork(1);
  if (const uint32_t* found = widening_index_.Find(hash, [&](uint32_t at) {
        return widenings_[at].forest == forest && widenings_[at].owner == owner;
      }))
    return widenings_[*found].wider;
  cost += WideningSteps(forest);
  index_.CountWork(WideningSteps(forest));
  std::vector<uint32_t> owners = forest_owners_[forest];
  owners.insert(std::lower_bound(owners.begin(), owners.end(), owner), owner);
  const uint32_t wider = ForestOf(owners);
  widening_index_.Insert(hash, static_cast<uint32_t>(widenings_.size()));
  widenings_.push_back({forest, owner, wider});
  return wider;
}

uint32_t CommentForests::FindNode(uint32_t forest, uint32_t comment) {
  index_.CountWork(1);
  const uint32_t* found = node_index_.Find(KeyedHashOfPair(forest, comment), [&](uint32_t at) {
    return nodes_[at].forest == forest && nodes_[at].fired == comment;
  });
  return found ? *found : kNone;
}

uint32_t CommentForests::AddNode(uint32_t forest, uint32_t comment, uint32_t walk) {
  index_.CountWork(kNodeSteps);
  const auto at = static_cast<uint32_t>(nodes_.size());
  Walk& walked = walks_[walk];
  // Until Finish runs, the node's last two fields hold its walk and its place in that walk's
  // lists, and its depth is kPending.
  nodes_.push_back({forest, comment, kNone, kPending, walk, static_cast<uint32_t>(walked.nodes.size())});
  node_index_.Insert(KeyedHashOfPair(forest, comment), at);
  walked.nodes.push_back(at);
  walked.fired.push_back(comment);
  return at;
}

// A node not yet known starts a walk of its own.
uint32_t CommentForests::NodeAt(uint32_t forest, uint32_t comment, size_t& cost) {
  cost += 1;
  if (const uint32_t known = FindNode(forest, comment); known != kNone) return known;
  cost += kNodeSteps;
  walks_.emplace_back();
  return AddNode(forest, comment, static_cast<uint32_t>(walks_.size() - 1));
}

uint32_t CommentForests::LeadingWalkOf(uint32_t walk) const {
  while (walks_[walk].waits_on != kNone) walk = walks_[walk].waits_on;
  return walk;
}

// Like LeadingWalkOf, but points each walk on the chain straight at the leader, so later lookups
// take one step.
uint32_t CommentForests::LeadingWalk(uint32_t walk) {
  const uint32_t leading = LeadingWalkOf(walk);
  while (walks_[walk].waits_on != kNone) {
    const uint32_t next = walks_[walk].waits_on;
    walks_[walk].waits_on = leading;
    walk = next;
  }
  return leading;
}

size_t CommentForests::WalkOnBound(uint32_t node, const OwnerView& view) const {
  const Walk& walk = walks_[LeadingWalkOf(WalkOf(node))];
  return index_.NextBound(view, index_.Leaves(nodes_[walk.nodes.back()].fired)) + kNodeAtSteps;
}

uint32_t CommentForests::WalkOn(uint32_t node, const OwnerView& view, size_t& cost) {
  const uint32_t walk = LeadingWalk(WalkOf(node));
  const uint32_t frontier = walks_[walk].nodes.back();
  const uint32_t fired = nodes_[frontier].fired;
  // The next firing after the frontier's; with none, the frontier ends its chain and the walk is
  // finished as it stands. Only a newly added node returns 1.
  const uint32_t next = index_.After(view, fired, cost);
  if (next == FiringIndex::kNone) {
    Finish(walk);
    return 0;
  }
  const uint32_t forest = nodes_[frontier].forest;
  cost += 1;
  const uint32_t known = FindNode(forest, next);
  if (known == kNone) {
    cost += kNodeSteps;
    nodes_[frontier].parent = AddNode(forest, next, walk);
    return 1;
  }
  nodes_[frontier].parent = known;
  if (Finished(known)) {
    Finish(walk);
    return 0;
  }
  // The known node's walk lies ahead of this one's: its nodes all come
  // after this frontier, and no walk that waits on this one reaches them.
  // This walk finishes after that one, whichever walk leads both.
  const uint32_t holder = WalkOf(known);
  walks_[walk].waits_on = holder;
  walks_[holder].waiting.push_back(walk);
  return 0;
}

// Walks waiting on this one are finished in the same loop, since their frontiers now point at
// nodes with depths. Nodes go back to front so each parent is done before its child. A parent in
// another walk was finished earlier. The walk's lists are then released.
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
        node.walk_or_jump = at;
        node.place_or_end = node.fired;
        continue;
      }
      const Node& next = nodes_[node.parent];
      const uint32_t jump = JumpOf(node.parent);
      const uint32_t jump_depth = nodes_[jump].depth;
      node.depth = next.depth + 1;
      node.place_or_end = next.place_or_end;
      // Skew-binary skip pointers. The root (depth 0) jumps to itself. Depth 1 sees 0-0 == 0-0 and
      // jumps to the root. Depth 2 sees 1-0 != 0-0 and jumps to its parent. Depth 3 sees 2-1 ==
      // 1-0 and jumps to the root.
      node.walk_or_jump = next.depth - jump_depth == jump_depth - nodes_[JumpOf(jump)].depth ? JumpOf(jump) : node.parent;
    }
    finishing.insert(finishing.end(), done.waiting.begin(), done.waiting.end());
    done = Walk();
  }
}

// Searches the node's walk lists, which Finish clears, and relies on firings rising along a walk.
// The count is the nodes passed inside the walk, plus one when it steps on to the parent beyond
// the walk's end.
CommentForests::Along CommentForests::MoveAlong(uint32_t node, uint32_t horizon) const {
  const Walk& walked = walks_[WalkOf(node)];
  const uint32_t place = PlaceInWalk(node);
  const size_t steps = FiringIndex::SearchSteps(walked.fired.size() - place);
  index_.CountWork(steps);
  // The first of the walk's nodes from this one on that comes at or after
  // the horizon; the one before it is the last before.
  const auto first_past = std::lower_bound(walked.fired.begin() + place, walked.fired.end(), horizon);
  const auto last = static_cast<uint32_t>(first_past - walked.fired.begin()) - 1;
  const uint32_t before = walked.nodes[last];
  if (first_past != walked.fired.end()) return {Along::kArrived, before, last - place, steps};
  const uint32_t next = nodes_[before].parent;
  if (next == kNone) return {Along::kUnwalked, before, last - place, steps};
  if (nodes_[next].fired >= horizon) return {Along::kArrived, before, last - place, steps};
  return {Along::kMoved, next, last - place + 1, steps};
}

// On finished nodes, steps toward the root while staying below horizon. It takes the skip pointer
// when that node fires below horizon and the parent otherwise, and passed gets the depth gap. It
// returns false when the parent already reaches horizon.
bool CommentForests::HopBefore(uint32_t& node, uint32_t horizon, uint32_t& passed) const {
  index_.CountWork(1);
  const Node& at = nodes_[node];
  if (at.parent == kNone || nodes_[at.parent].fired >= horizon) return false;
  const uint32_t to = nodes_[JumpOf(node)].fired < horizon ? JumpOf(node) : at.parent;
  passed = at.depth - nodes_[to].depth;
  node = to;
  return true;
}
