/*
 * Builds, once per sheet, the lists the walks search, and answers their queries while counting the
 * work done. The constructor groups the firing comments by owner, by text and by owner-and-text
 * run. For each firing comment it also finds where the later comments of the text it leaves begin.
 * NextByOwners searches runs by binary search, while NextFrom first scans the text's list directly
 * and falls back to NextByOwners when it runs out of looks.
 */
#include "readers/scan_schad/altium_firing_index.h"

#include <algorithm>
#include <utility>

#include "readers/scan_schad/group_in_order.h"

FiringIndex::FiringIndex(std::vector<uint32_t> owner_of, std::vector<uint32_t> text_of, std::vector<uint32_t> leaves,
                         size_t owners, size_t texts)
    : owner_of_(std::move(owner_of)), text_of_(std::move(text_of)), leaves_(std::move(leaves)) {
  const size_t comments = owner_of_.size();
  std::vector<uint32_t> group(comments, kNone);
  for (size_t at = 0; at < comments; ++at)
    if (leaves_[at] != kNone) group[at] = owner_of_[at];
  GroupInOrder(group, owners, owner_starts_, owner_firing_);
  for (size_t at = 0; at < comments; ++at)
    if (leaves_[at] != kNone) group[at] = text_of_[at];
  GroupInOrder(group, texts, text_starts_, text_firing_);
  // Runs are numbered as they first come; each run's comments keep their
  // order.
  runs_ = OpenHashTable<uint32_t>(comments);
  for (size_t at = 0; at < comments; ++at) {
    if (leaves_[at] == kNone) continue;
    const int run = FindRun(owner_of_[at], text_of_[at]);
    if (run >= 0) {
      group[at] = static_cast<uint32_t>(run);
    } else {
      group[at] = static_cast<uint32_t>(run_owner_.size());
      runs_.Insert(KeyedHashOfPair(owner_of_[at], text_of_[at]), group[at]);
      run_owner_.push_back(owner_of_[at]);
      run_text_.push_back(text_of_[at]);
    }
  }
  GroupInOrder(group, run_owner_.size(), run_starts_, run_firing_);
  GroupInOrder(run_text_, texts, text_run_starts_, text_runs_);
  // The longest run of each text sets what LookupSteps charges for any one owner's search.
  longest_run_.assign(texts, 0);
  for (size_t run = 0; run < run_text_.size(); ++run) {
    uint32_t& longest = longest_run_[run_text_[run]];
    longest = std::max(longest, static_cast<uint32_t>(run_starts_[run + 1] - run_starts_[run]));
  }
  // From the sheet's end back: `first_after` holds, by text, where the
  // first comment of it after the one in hand stands.
  after_.assign(comments, 0);
  std::vector<uint32_t> first_after(texts);
  for (size_t text = 0; text < texts; ++text) first_after[text] = static_cast<uint32_t>(text_starts_[text + 1]);
  // Each text's comments stand in text_firing_ in sheet order, so going backwards, the decremented
  // counter is the slot of the comment in hand. For example, take text 2 in slots 10 and 11
  // (comments 4 and 9). At comment 9 the counter drops from 12 to 11, and a comment 6 that leaves
  // text 2 then gets after_ 11. Assigning before decrementing stops a comment that leaves its own
  // text from pointing at itself.
  for (size_t at = comments; at-- > 0;) {
    if (leaves_[at] == kNone) continue;
    after_[at] = first_after[leaves_[at]];
    --first_after[text_of_[at]];
  }
}

int FiringIndex::FindRun(uint32_t owner, uint32_t text) const {
  CountWork(1);
  const uint32_t* found = runs_.Find(
      KeyedHashOfPair(owner, text), [&](uint32_t run) { return run_owner_[run] == owner && run_text_[run] == text; });
  return found ? static_cast<int>(*found) : -1;
}

uint32_t FiringIndex::FirstOfRun(size_t run, uint32_t from) const {
  CountWork(SearchSteps(run_starts_[run + 1] - run_starts_[run]));
  const uint32_t* end = run_firing_.data() + run_starts_[run + 1];
  const uint32_t* found = std::lower_bound(run_firing_.data() + run_starts_[run], end, from);
  // kNone when every comment of the run comes before `from`.
  return found == end ? kNone : *found;
}

uint32_t FiringIndex::NextOfOwner(uint32_t owner, uint32_t from, uint32_t text) const {
  const int run = FindRun(owner, text);
  return run < 0 ? kNone : FirstOfRun(static_cast<size_t>(run), from);
}

// Of the view's owners only those with comments of this text can give one:
// the shorter of the two lists is gone through, so a part of thousands of
// owners takes a step as quickly as a part of one.
uint32_t FiringIndex::NextByOwners(const OwnerView& view, uint32_t from, uint32_t text, size_t& cost) const {
  // The bound is charged up front whichever list is gone through, while CountWork records the work
  // actually done.
  cost += NextByOwnersBound(view, text);
  uint32_t next = kNone;
  const size_t runs = RunsOf(text);
  // For example, with 1000 owners in view and a text with 3 runs, only the 3 runs are looked at,
  // each owner checked in the view in one look.
  if (runs < view.size()) {
    CountWork(runs);
    for (size_t i = text_run_starts_[text]; i < text_run_starts_[text + 1]; ++i) {
      const uint32_t run = text_runs_[i];
      const uint32_t seen_from = view.From(run_owner_[run]);
      // Each owner is searched from the later of `from` and the point where the view first sees
      // it.
      if (seen_from != OwnerView::kUnseen) next = std::min(next, FirstOfRun(run, std::max(from, seen_from)));
    }
  } else {
    for (const OwnerView::Seen& seen : view.Owners()) {
      const int run = FindRun(seen.owner, text);
      if (run >= 0) next = std::min(next, FirstOfRun(static_cast<size_t>(run), std::max(from, seen.from)));
    }
  }
  return next;
}

uint32_t FiringIndex::NextFrom(const OwnerView& view, size_t first, uint32_t from, uint32_t text,
                               size_t& cost) const {
  const uint32_t* end = text_firing_.data() + text_starts_[text + 1];
  const uint32_t* at = text_firing_.data() + first;
  const size_t looks = OwnersAsked(view, text);
  size_t looked = 0;
  uint32_t found = kNone;
  // `first` already stands at the text's first comment from `from` on, so there is no check
  // against `from`. At most as many comments are looked at as NextByOwners would ask owners.
  for (; at != end && looked < looks; ++at) {
    ++looked;
    const uint32_t seen_from = view.From(owner_of_[*at]);
    if (seen_from != OwnerView::kUnseen && *at >= seen_from) {
      found = *at;
      break;
    }
  }
  // Taking the first from where it stands, and the comments looked at.
  CountWork(1 + looked);
  cost += 1 + looked;
  // Reaching the end of the list without a match means there is none. Stopping early leaves the
  // answer open, so the full lookup decides, and the total stays within NextBound.
  if (found != kNone || at == end) return found;
  return NextByOwners(view, from, text, cost);
}
