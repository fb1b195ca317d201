// The "=Name" comments of an Altium sheet that can fire, indexed for the
// walks that resolve parts' comments. A comment fires where its owner has
// the parameter it names, whichever part it reaches, and leaves that
// parameter's text: so whether it fires and what it leaves are known once
// per comment, and a walk only asks, from a point of the sheet on, for the
// first such comment of a text among the owners it sees.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/open_hash_table.h"

// Owners as a walk sees them: each with the first comment of it the walk
// sees, found by owner in one look.
class OwnerView {
 public:
  static constexpr uint32_t kUnseen = 0xFFFFFFFFu;
  struct Seen {
    uint32_t owner;
    uint32_t from;
  };
  explicit OwnerView(size_t owners) : from_(owners, kUnseen) {}
  void Add(uint32_t owner, uint32_t from) {
    from_[owner] = from;
    seen_.push_back({owner, from});
  }
  void Clear() {
    for (const Seen& seen : seen_) from_[seen.owner] = kUnseen;
    seen_.clear();
  }
  // kUnseen for an owner not in the view.
  uint32_t From(uint32_t owner) const { return from_[owner]; }
  const std::vector<Seen>& Owners() const { return seen_; }
  size_t size() const { return seen_.size(); }

 private:
  std::vector<uint32_t> from_;  // by owner
  std::vector<Seen> seen_;
};

class FiringIndex {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // By comment, in sheet order: its owner, its text, and the text it
  // leaves when it fires (kNone for one that cannot).
  FiringIndex(std::vector<uint32_t> owner_of, std::vector<uint32_t> text_of, std::vector<uint32_t> leaves,
              size_t owners, size_t texts);

  uint32_t OwnerOf(uint32_t comment) const { return owner_of_[comment]; }
  uint32_t TextOf(uint32_t comment) const { return text_of_[comment]; }
  uint32_t Leaves(uint32_t comment) const { return leaves_[comment]; }
  // The owner's comments that fire, in sheet order.
  const uint32_t* OwnerBegin(uint32_t owner) const { return owner_firing_.data() + owner_starts_[owner]; }
  const uint32_t* OwnerEnd(uint32_t owner) const { return owner_firing_.data() + owner_starts_[owner + 1]; }

  // The steps a binary search over `length` items costs: one for up to
  // 127 items (7 halvings), as a lookup by hash costs, and one more for
  // each further 8 halvings, so that a search over a long list is charged
  // what it costs.
  static size_t SearchSteps(size_t length) { return 1 + static_cast<size_t>(std::bit_width(length)) / 8; }

  // The first comment from `from` on, of the view's owners and from where
  // each is seen, that reads `text` and fires; kNone when there is none.
  // The fewer of the view's owners and of those with such comments are
  // asked, as walking a part alone takes it: each costs the lookup of its
  // comments of the text and the search among them, at most LookupSteps.
  // `cost` grows by NextByOwnersBound.
  uint32_t NextByOwners(const OwnerView& view, uint32_t from, uint32_t text, size_t& cost) const;
  size_t NextByOwnersBound(const OwnerView& view, uint32_t text) const {
    return OwnersAsked(view, text) * LookupSteps(text);
  }
  // The least NextByOwners costs: what walking a part alone spends at each
  // comment its chain fires, at the least.
  static constexpr size_t kLeastByOwners = 2;
  // The same, found by first looking along the comments of the text, as
  // many as NextByOwners would ask owners: where most comments of a text
  // are the view's, the first one is. The comments of the text are taken
  // from the first that reads it (First), or from the first after a
  // comment that reads what the comment leaves (After), each where the
  // index keeps it, without a search. `cost` grows by that step, the
  // comments looked at and the owners asked, together at most NextBound.
  uint32_t First(const OwnerView& view, uint32_t text, size_t& cost) const {
    return NextFrom(view, text_starts_[text], 0, text, cost);
  }
  uint32_t After(const OwnerView& view, uint32_t comment, size_t& cost) const {
    return NextFrom(view, after_[comment], comment + 1, leaves_[comment], cost);
  }
  size_t NextBound(const OwnerView& view, uint32_t text) const {
    return 1 + OwnersAsked(view, text) + NextByOwnersBound(view, text);
  }
  // The owner's first comment from `from` on that reads `text` and fires:
  // a lookup and a search, at most LookupSteps.
  uint32_t NextOfOwner(uint32_t owner, uint32_t from, uint32_t text) const;
  // A lookup of one owner's comments of the text and the search among
  // them: what the longest such list of the sheet costs to search.
  size_t LookupSteps(uint32_t text) const { return 1 + SearchSteps(longest_run_[text]); }

  // The work done on the index and on what is built over it, in steps,
  // counted where it is done rather than where it is charged: a lookup by
  // hash, a binary search (SearchSteps), a look at one comment or one
  // owner's run, a hop, or a node made (CommentForests::kNodeSteps). A test
  // holds every step's charge to at least the work it did.
  void CountWork(size_t steps) const { work_done_ += steps; }
  size_t WorkDone() const { return work_done_; }

 private:
  size_t RunsOf(uint32_t text) const { return text_run_starts_[text + 1] - text_run_starts_[text]; }
  size_t OwnersAsked(const OwnerView& view, uint32_t text) const {
    return std::max<size_t>(1, std::min(view.size(), RunsOf(text)));
  }
  int FindRun(uint32_t owner, uint32_t text) const;
  uint32_t FirstOfRun(size_t run, uint32_t from) const;
  // From `first`, a place in text_firing_ among the comments of `text`,
  // the first of them at or after `from`.
  uint32_t NextFrom(const OwnerView& view, size_t first, uint32_t from, uint32_t text, size_t& cost) const;

  std::vector<uint32_t> owner_of_;
  std::vector<uint32_t> text_of_;
  std::vector<uint32_t> leaves_;
  // Firing comments side by side by owner, by text, and by owner and text
  // (a run); the runs side by side by text.
  std::vector<size_t> owner_starts_;
  std::vector<uint32_t> owner_firing_;
  std::vector<size_t> text_starts_;
  std::vector<uint32_t> text_firing_;
  std::vector<uint32_t> run_owner_;
  std::vector<uint32_t> run_text_;
  std::vector<size_t> run_starts_;
  std::vector<uint32_t> run_firing_;
  std::vector<size_t> text_run_starts_;
  std::vector<uint32_t> text_runs_;
  std::vector<uint32_t> longest_run_;  // by text
  // By firing comment: where in text_firing_ the first later comment that
  // reads the text it leaves stands.
  std::vector<uint32_t> after_;
  mutable OpenHashTable<uint32_t> runs_;  // by owner and text
  mutable size_t work_done_ = 0;
};
