// Two ways to walk one part's "=Name" chain, each exact, each in steps of
// bounded cost that tell that cost before they are taken, so that a part
// can take them in turn (ValueComments).
//
// The rule: the part's text starts as its last comment's; the comments
// that reached it are gone through in sheet order, and one that reads the
// text in hand and whose owner has the parameter it names fires, leaving
// that parameter's text in hand. So the walk is a chain of firing comments,
// each the first that the part sees after the one before and reads the
// text that one left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "readers/scan_schad/altium_comment_forests.h"
#include "readers/scan_schad/altium_firing_index.h"

// The walk as the rule states it: at each comment fired, the next one is
// looked up among every owner of the part, each from where the part sees
// it. It costs a lookup per owner (or per owner with comments of the text,
// where those are fewer) at every comment the chain fires.
class AloneWalk {
 public:
  AloneWalk(const FiringIndex& index, const OwnerView& view) : index_(index), view_(view) {}
  void Start(uint32_t text) {
    text_ = text;
    from_ = 0;
  }
  size_t Bound() const { return index_.NextByOwnersBound(view_, text_); }
  // True when the walk is at its end, the part's text then Text(). Costs
  // Bound().
  bool Step(size_t& cost);
  uint32_t Text() const { return text_; }

 private:
  const FiringIndex& index_;
  const OwnerView& view_;
  uint32_t text_ = 0;
  uint32_t from_ = 0;
};

// The walk along shared walks. The part's owners that other parts have
// too are its shared owners, each seen from a comment on: an owner seen
// from its first firing comment is in the part's set from the start, one
// it was named under later joins the set at the first comment of it the
// part sees. Between two of its own comments (of the owners no other part
// has) and joins, the part walks as the set's walk does, from the set's
// node it stands before: so it follows that node's way in the set's forest
// (CommentForests), shared with every part of the same set, and only its
// own comments and joins cost it steps of its own.
//
// At each own comment in sheet order, the last node of the way before it
// (HopBefore) tells the text in hand there: when the comment reads it, it
// fires, and the part stands before the first comment of the set after it
// that reads the text it left. At each join the part stands before the
// first of the way's next node and the joining owner's first comment from
// where the part sees it that reads the text in hand, now in the forest of
// the set with that owner. Past its last own comment and join, the part
// ends where its way does. Nothing else of the part's owners can fire, so
// the walk is the rule's.
//
// The comments the walk finds fired are the part's chain, which walking
// the part alone fires one by one, spending at each at least what it costs
// there (FiringIndex::NextByOwnersBound): so the walk also tells what the
// walk alone spends at the least to come as far.
class SharedWalk {
 public:
  // `view` holds the owners of the forest the part stands in, all seen
  // from the sheet's start; the walk keeps it so. `part_view` holds every
  // owner of the part, as the walk alone sees them.
  SharedWalk(const FiringIndex& index, CommentForests& forests, OwnerView& view, const OwnerView& part_view)
      : index_(index), forests_(forests), view_(view), part_view_(part_view) {}
  // The part's shared owners seen from the start, in owner order, and in
  // the view; the others that join, each with the comment it joins at; its
  // own owners, each with the first of its comments the part sees.
  void Start(uint32_t text, const std::vector<uint32_t>& set, std::vector<std::pair<uint32_t, uint32_t>> joins,
             const std::vector<std::pair<uint32_t, uint32_t>>& own);

  enum class Action { kStart, kWalkOn, kAlong, kHop, kOwn, kJoin, kEnd };
  // The step the walk takes next, worked out without taking it: what it
  // does and the most it costs. A step along a way not finished keeps the
  // search along it, so that the search is made once for the bound and
  // the step.
  struct Plan {
    Action action;
    size_t bound;
    CommentForests::Along along;
  };
  Plan PlanStep() const;
  // Takes the step planned for the walk as it stands, at most its bound:
  // true when the walk is at its end, the part's text then Text().
  bool Step(const Plan& plan, size_t& cost);
  uint32_t Text() const { return text_; }
  // What walking the part alone spends at the least up to where this walk
  // has come along the part's chain.
  size_t AloneSpendsAtLeast() const { return alone_at_least_; }
  // The comments of the part's chain that count towards it, from its
  // first: for a test.
  size_t ChainFound() const { return chain_found_; }
  // Whether every comment of the chain counted so far was found one by
  // one, not passed: AloneSpendsAtLeast is then exactly what the walk alone
  // spends to find them.
  bool CountsExactly() const { return chain_found_ == 0 || chain_passed_ == 0; }

 private:
  uint32_t NextEvent() const;
  void TakeOwnComment(size_t& cost);
  void Join(size_t& cost);
  void StandBefore(uint32_t comment, size_t& cost);
  // The node ahead fires: the text it leaves is in hand, and the node after
  // it on the way is ahead.
  void Fire();
  // `passed` comments of the part's chain fired, each at least one lookup
  // of the walk alone.
  void Passed(uint32_t passed) {
    alone_at_least_ += FiringIndex::kLeastByOwners * passed;
    chain_found_ += passed;
    chain_passed_ += passed;
  }
  // The comment of the chain found next fires with `text` in hand: the walk
  // alone looks it up among the part's owners.
  void Found(uint32_t text) {
    alone_at_least_ += index_.NextByOwnersBound(part_view_, text);
    ++chain_found_;
  }
  void PopOwn();

  const FiringIndex& index_;
  CommentForests& forests_;
  OwnerView& view_;
  const OwnerView& part_view_;
  bool started_ = false;
  // The text in hand. Between a hop or a move along and the Fire() that
  // ends it, it is stale: still the text the part held before the nodes
  // passed. Fire() charges the walk alone by it, which is sound only
  // because the first node passed is the one that reads this text.
  uint32_t text_ = 0;
  uint32_t forest_ = 0;
  size_t alone_at_least_ = 0;
  size_t chain_found_ = 0;
  size_t chain_passed_ = 0;  // of chain_found_, those passed
  bool past_events_ = false;  // the part's own comments and joins all taken
  // The node of the set's walk that fires next for the part unless an own
  // comment or a join comes first: the set's first comment after the one
  // that fired last that reads the text in hand. kNone when the set has no
  // such comment.
  uint32_t ahead_ = CommentForests::kNone;
  // Joins by the comment they come at, the next at next_join_.
  std::vector<std::pair<uint32_t, uint32_t>> joins_;
  size_t next_join_ = 0;
  // The own owners' comments still ahead, each owner's as a range, the
  // range of the first comment first (a heap).
  std::vector<std::pair<const uint32_t*, const uint32_t*>> own_;
};
