// The walks of sets of owners through an Altium sheet's "=Name" comments.
// After a comment fires, the text in hand is the one it leaves, whatever
// came before: so the walk of one set of owners, seeing all their comments,
// goes from any comment that fired to one next comment, and the walks of
// that set form a forest over its comments, each tree's root a comment
// after which nothing of the set fires. A node is walked from once, by
// whichever walk comes to it first, and kept for every walk of the set
// that comes to it later, by any part.
//
// A node's way is walked as far as a walk needs it and no further: to the
// last node before the next of the part's own comments, or to its root
// when the part needs the text it ends with. The nodes of one walk lie in
// order, so the last of them before a point of the sheet is one binary
// search away, and a walk that comes to a node of another goes on along
// that one, so that no comment is walked from twice in one forest. A walk
// left at any point is taken up there by the next walk that needs more of
// it, by any part.
//
// A node is finished when its way to its root is walked: it then knows its
// depth, its root's comment and a jump to a node further on (1, 3, 7, 15,
// ... nodes ahead, the skew-binary ladder), so the last node of its way
// before a point is found in a number of hops that grows with the
// logarithm of the way's length, however many walks made it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "model/open_hash_table.h"
#include "readers/scan_schad/altium_firing_index.h"

class CommentForests {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  explicit CommentForests(const FiringIndex& index) : index_(index) {}

  // The steps a node costs when it is made: keeping it, its walk's entry
  // and, later, finishing it take as much work as a few lookups.
  static constexpr size_t kNodeSteps = 4;
  // Finding the node of a comment, and making it when there is none.
  static constexpr size_t kNodeAtSteps = 1 + kNodeSteps;

  // The forest of a set of owners, in owner order.
  uint32_t ForestOf(const std::vector<uint32_t>& owners);
  // The forest of the set and one owner more: a lookup, and the first time
  // this is asked, the new set made and looked up by its owners.
  uint32_t WithOwner(uint32_t forest, uint32_t owner, size_t& cost);
  size_t WithOwnerBound(uint32_t forest) const { return 1 + WideningSteps(forest); }

  // The node of the comment in the forest, made when there is none; at
  // most kNodeAtSteps.
  uint32_t NodeAt(uint32_t forest, uint32_t comment, size_t& cost);
  bool Finished(uint32_t node) const { return nodes_[node].depth != kPending; }
  uint32_t Fired(uint32_t node) const { return nodes_[node].fired; }
  // Of a finished node: the comment its way ends at.
  uint32_t EndFired(uint32_t node) const { return nodes_[node].place_or_end; }

  // One step of the walk that the node's way goes on with: the next
  // comment of its frontier, looked up among `view`, the forest's owners,
  // the node of it found and made when there is none. Gives the nodes
  // made: 1 when the way goes on to a new node, else 0.
  uint32_t WalkOn(uint32_t node, const OwnerView& view, size_t& cost);
  size_t WalkOnBound(uint32_t node, const OwnerView& view) const;

  // The search from a node not finished whose comment comes before a
  // horizon, towards the last node of its way before it: one binary search
  // along the node's walk, and a look at the node after the walk's
  // frontier. `node` is where it came to, `passed` the nodes it went past,
  // `steps` what the search cost (FiringIndex::SearchSteps of the nodes
  // searched).
  struct Along {
    enum Kind {
      kArrived,  // `node` is the last before the horizon
      kMoved,    // `node` comes before the horizon, and the way goes on past it
      kUnwalked  // the way is not walked far enough to tell: `node` is its walk's frontier
    };
    Kind kind;
    uint32_t node;
    uint32_t passed;
    size_t steps;
  };
  Along MoveAlong(uint32_t node, uint32_t horizon) const;
  // One hop of a finished node towards the last node of its way before
  // `horizon` (its own comment comes before it): false when `node` is that
  // node, else true with `node` a later node of the way that comes before
  // the horizon too, `passed` nodes on.
  bool HopBefore(uint32_t& node, uint32_t horizon, uint32_t& passed) const;
  // Of a node not finished: the nodes of its walk from it to its walk's
  // frontier, all on its way.
  uint32_t WalkedOn(uint32_t node) const {
    return static_cast<uint32_t>(walks_[WalkOf(node)].nodes.size()) - PlaceInWalk(node);
  }
  // The node after one on its way, kNone at a root; known of every node
  // but the frontier of a walk.
  uint32_t Parent(uint32_t node) const { return nodes_[node].parent; }

 private:
  static constexpr uint32_t kPending = 0xFFFFFFFFu;
  // A node's last two fields hold one thing while it is pending and
  // another once it is finished; only the accessors below read them, each
  // for the one state it is true in.
  struct Node {
    uint32_t forest;
    uint32_t fired;
    uint32_t parent;        // kNone at a root, and while not walked from
    uint32_t depth;         // nodes to the root; kPending while not finished
    uint32_t walk_or_jump;  // pending: its walk; finished: its jump
    uint32_t place_or_end;  // pending: its place in its walk's nodes; finished: its root's comment
  };
  uint32_t WalkOf(uint32_t node) const { return nodes_[node].walk_or_jump; }
  uint32_t PlaceInWalk(uint32_t node) const { return nodes_[node].place_or_end; }
  uint32_t JumpOf(uint32_t node) const { return nodes_[node].walk_or_jump; }
  // The nodes walked so far and not finished, each the parent of the one
  // before; the last, its frontier, is not walked from yet unless the walk
  // waits on another, whose frontier goes on for both.
  struct Walk {
    std::vector<uint32_t> nodes;
    std::vector<uint32_t> fired;  // the nodes' comments, for a search that reads no node
    uint32_t waits_on = kNone;
    std::vector<uint32_t> waiting;
  };

  size_t WideningSteps(uint32_t forest) const { return 2 * (forest_owners_[forest].size() + 1); }
  uint32_t FindNode(uint32_t forest, uint32_t comment);
  uint32_t AddNode(uint32_t forest, uint32_t comment, uint32_t walk);
  // The walk that goes on for the node's; the second also points every
  // walk on the way straight at it. A walk's way to it is followed once
  // more after it changes, so this is not counted as steps.
  uint32_t LeadingWalkOf(uint32_t walk) const;
  uint32_t LeadingWalk(uint32_t walk);
  // Finishes the walk's nodes, from its frontier back, and then those of
  // the walks that wait on it: each node once, part of its kNodeSteps.
  void Finish(uint32_t walk);

  const FiringIndex& index_;
  std::map<std::vector<uint32_t>, uint32_t> forests_;
  std::vector<std::vector<uint32_t>> forest_owners_;
  // The forests with one owner more: a set, the owner and the forest.
  struct Widening {
    uint32_t forest;
    uint32_t owner;
    uint32_t wider;
  };
  std::vector<Widening> widenings_;
  OpenHashTable<uint32_t> widening_index_;  // into widenings_, by forest and owner
  std::vector<Node> nodes_;
  OpenHashTable<uint32_t> node_index_;  // into nodes_, by forest and comment
  std::vector<Walk> walks_;
};
