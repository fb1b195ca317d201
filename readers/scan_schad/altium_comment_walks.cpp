/*
 * Runs the two walks of a part's "=Name" chain. AloneWalk asks the index, at each fired comment,
 * for the next one among all the part's owners. SharedWalk follows the node it stands before in
 * its owner set's forest, and stops only at events that are its own: its own owners' comments,
 * kept as a min-heap of ranges, and its joins, kept sorted. PlanStep works out the next step and
 * its bound without changing anything, and Step then takes that plan. Found and Passed keep a
 * tally of what the alone walk would spend.
 */
#include "readers/scan_schad/altium_comment_walks.h"

#include <algorithm>

namespace {

constexpr uint32_t kNone = FiringIndex::kNone;

// A min-heap by the first comment of each range.
bool LaterFirst(const std::pair<const uint32_t*, const uint32_t*>& a,
                const std::pair<const uint32_t*, const uint32_t*>& b) {
  // The std heap functions keep the greatest element by the comparator at the front, so comparing
  // with > puts the range whose next comment is earliest there.
  return *a.first > *b.first;
}

}  // namespace

bool AloneWalk::Step(size_t& cost) {
  const uint32_t next = index_.NextByOwners(view_, from_, text_, cost);
  // No owner has a comment from from_ on that reads the text in hand, so the text stays and the
  // walk ends.
  if (next == kNone) return true;
  text_ = index_.Leaves(next);
  // The next search starts past the comment that fired, so that comment cannot be found again.
  from_ = next + 1;
  return false;
}

void SharedWalk::Start(uint32_t text, const std::vector<uint32_t>& set,
                       std::vector<std::pair<uint32_t, uint32_t>> joins,
                       const std::vector<std::pair<uint32_t, uint32_t>>& own) {
  started_ = false;
  text_ = text;
  forest_ = forests_.ForestOf(set);
  alone_at_least_ = 0;
  chain_found_ = 0;
  chain_passed_ = 0;
  past_events_ = false;
  ahead_ = CommentForests::kNone;
  joins_ = std::move(joins);
  // Pairs sort by comment first, so next_join_ takes the joins in sheet order.
  std::sort(joins_.begin(), joins_.end());
  next_join_ = 0;
  own_.clear();
  for (const auto& [owner, first] : own) {
    const uint32_t* end = index_.OwnerEnd(owner);
    const uint32_t* at = std::lower_bound(index_.OwnerBegin(owner), end, first);
    // An owner with no comments left from `first` on is dropped, so every range in own_ is
    // non-empty when NextEvent and PlanStep read front().
    if (at != end) own_.emplace_back(at, end);
  }
  std::make_heap(own_.begin(), own_.end(), LaterFirst);
}

uint32_t SharedWalk::NextEvent() const {
  uint32_t next = own_.empty() ? kNone : *own_.front().first;
  if (next_join_ < joins_.size()) next = std::min(next, joins_[next_join_].first);
  return next;
}

// The part's way goes on along the node it stands before up to its next
// own comment or join; past the last, to the way's end.
SharedWalk::Plan SharedWalk::PlanStep() const {
  Plan plan{Action::kEnd, 0, {CommentForests::Along::kArrived, kNone, 0, 0}};
  if (!started_) {
    plan.action = Action::kStart;
    plan.bound = index_.NextBound(view_, text_) + CommentForests::kNodeAtSteps;
    return plan;
  }
  const uint32_t event = NextEvent();
  // When no event is left, NextEvent gives kNone, which lies above any comment index, so the way
  // ahead is followed to its end.
  if (ahead_ != CommentForests::kNone && forests_.Fired(ahead_) < event) {
    if (forests_.Finished(ahead_)) {
      // A finished node with no event ahead leaves the plan at kEnd, because EndFired already
      // knows where the way ends.
      if (event != kNone) plan = {Action::kHop, 1, plan.along};
    } else if (event == kNone) {
      plan = {Action::kWalkOn, forests_.WalkOnBound(ahead_, view_), plan.along};
    } else {
      plan.action = Action::kAlong;
      // For example, with the node ahead at comment 40 and the next own comment at 55, the search
      // finds the last node before 55. It stops at the walk's frontier when the way is not walked
      // that far, and in that case the bound also covers one WalkOn.
      plan.along = forests_.MoveAlong(ahead_, event);
      plan.bound = plan.along.steps;
      if (plan.along.kind == CommentForests::Along::kUnwalked)
        plan.bound += forests_.WalkOnBound(plan.along.node, view_);
    }
    return plan;
  }
  if (event == kNone) return plan;
  // When an own comment and a join fall on the same comment, the own comment is taken first.
  if (!own_.empty() && *own_.front().first == event) {
    plan.action = Action::kOwn;
    plan.bound = 1;
    if (index_.TextOf(event) == text_)
      plan.bound += index_.NextBound(view_, index_.Leaves(event)) + CommentForests::kNodeAtSteps;
  } else {
    plan.action = Action::kJoin;
    plan.bound =
        forests_.WithOwnerBound(forest_) + index_.LookupSteps(text_) + CommentForests::kNodeAtSteps;
  }
  return plan;
}

bool SharedWalk::Step(const Plan& plan, size_t& cost) {
  switch (plan.action) {
    case Action::kStart:
      started_ = true;
      StandBefore(index_.First(view_, text_, cost), cost);
      return false;
    case Action::kWalkOn:
      // Past the part's last own comment and join, every node of its way
      // comes in the part's chain: those its walk has walked on to, and
      // each the way is walked on by.
      if (!past_events_) {
        past_events_ = true;
        Passed(forests_.WalkedOn(ahead_));
      }
      Passed(forests_.WalkOn(ahead_, view_, cost));
      return false;
    case Action::kAlong:
      // The search was made while planning, so its cost is charged here and the search is not run
      // again.
      cost += plan.along.steps;
      Passed(plan.along.passed);
      ahead_ = plan.along.node;
      switch (plan.along.kind) {
        case CommentForests::Along::kArrived: Fire(); break;
        case CommentForests::Along::kMoved: break;
        case CommentForests::Along::kUnwalked: forests_.WalkOn(ahead_, view_, cost); break;
      }
      return false;
    case Action::kHop: {
      // Every node up to the last before the comment fires, and the part
      // then stands before the one after it.
      cost += 1;
      uint32_t passed = 0;
      if (forests_.HopBefore(ahead_, NextEvent(), passed)) {
        Passed(passed);
      } else {
        Fire();
      }
      return false;
    }
    case Action::kOwn:
      TakeOwnComment(cost);
      return false;
    case Action::kJoin:
      Join(cost);
      return false;
    case Action::kEnd:
      // The text the part ends with is the one left by the comment at the root of its way. With no
      // node ahead, text_ already holds it.
      if (ahead_ != CommentForests::kNone) text_ = index_.Leaves(forests_.EndFired(ahead_));
      return true;
  }
  return true;
}

void SharedWalk::Fire() {
  // Found charges the alone walk by the text held before this comment fires, which is the text the
  // comment reads.
  Found(text_);
  text_ = index_.Leaves(forests_.Fired(ahead_));
  ahead_ = forests_.Parent(ahead_);
}

void SharedWalk::StandBefore(uint32_t comment, size_t& cost) {
  ahead_ = comment == kNone ? CommentForests::kNone : forests_.NodeAt(forest_, comment, cost);
}

void SharedWalk::PopOwn() {
  std::pop_heap(own_.begin(), own_.end(), LaterFirst);
  // pop_heap has moved the earliest range to the back. Moving that range past the comment just
  // taken and pushing it back restores the heap, unless the range is used up.
  if (++own_.back().first == own_.back().second) {
    own_.pop_back();
  } else {
    std::push_heap(own_.begin(), own_.end(), LaterFirst);
  }
}

void SharedWalk::TakeOwnComment(size_t& cost) {
  const uint32_t comment = *own_.front().first;
  PopOwn();
  cost += 1;
  index_.CountWork(1);
  // A comment that does not read the text in hand does not fire, and the node ahead stays where it
  // is.
  if (index_.TextOf(comment) != text_) return;
  Found(text_);
  text_ = index_.Leaves(comment);
  StandBefore(index_.After(view_, comment, cost), cost);
}

void SharedWalk::Join(size_t& cost) {
  const auto [at, owner] = joins_[next_join_++];
  forest_ = forests_.WithOwner(forest_, owner, cost);
  view_.Add(owner, 0);
  cost += index_.LookupSteps(text_);
  uint32_t next = index_.NextOfOwner(owner, at, text_);
  // Whichever comes first fires next: the joining owner's comment or the node already ahead.
  // StandBefore then finds or makes that comment's node in the widened forest.
  if (ahead_ != CommentForests::kNone) next = std::min(next, forests_.Fired(ahead_));
  StandBefore(next, cost);
}
