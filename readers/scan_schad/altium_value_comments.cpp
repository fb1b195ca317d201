#include "readers/scan_schad/altium_value_comments.h"

#include <algorithm>
#include <limits>

#include "app/board_text_log.h"
#include "model/c_format.h"
#include "model/utf8_text.h"
#include "readers/scan_schad/group_in_order.h"

namespace {

constexpr size_t kNotReached = std::numeric_limits<size_t>::max();

bool NamesParameter(std::string_view comment) { return comment.size() > 1 && comment[0] == '='; }

// A record that adds to the lists takes some 64 bytes of its sheet or more
// (its keys alone take 30): the lists are sized once instead of being
// copied as they grow. A denser sheet only makes them grow.
constexpr size_t kLeastBytesPerRecord = 64;

}  // namespace

ValueComments::ValueComments(size_t sheet_bytes)
    : limit_(std::max(kLeastSteps, sheet_bytes / 1024 * kStepsPerKilobyte +
                                       sheet_bytes % 1024 * kStepsPerKilobyte / 1024)) {
  const size_t expected_records = sheet_bytes / kLeastBytesPerRecord;
  links_.reserve(expected_records);
  comments_.reserve(expected_records);
  parameters_.reserve(expected_records);
}

ValueComments::OwnerState& ValueComments::Owner(size_t owner) {
  if (owner >= owners_.size()) owners_.resize(owner + 1);
  return owners_[owner];
}

void ValueComments::AddPart(size_t owner, size_t part, T_Component* component, size_t rank) {
  Owner(owner).has_parts = true;
  links_.push_back({owner, part, comments_.size()});
  if (part >= components_.size()) {
    components_.resize(part + 1);
    ranks_.resize(part + 1);
  }
  components_[part] = component;
  ranks_[part] = rank;
}

uint32_t ValueComments::AddText(std::string_view text, size_t line) {
  const uint32_t number = texts_.Add(text);
  if (text.size() > kLongestText) long_text_lines_.try_emplace(number, line);
  return number;
}

void ValueComments::AddComment(size_t owner, std::string_view text, size_t line) {
  OwnerState& state = Owner(owner);
  if (!state.has_parts) return;
  state.last_comment = static_cast<int>(comments_.size());
  comments_.push_back({owner, AddText(text, line)});
}

void ValueComments::AddParameter(size_t owner, std::string_view name, std::string_view text, size_t line) {
  parameters_.push_back({owner, names_.AddUpper(name), AddText(text, line)});
}

void ValueComments::IndexParameters() {
  last_parameters_ = OpenHashTable<int>(parameters_.size());
  for (size_t at = 0; at < parameters_.size(); ++at) {
    const Parameter& parameter = parameters_[at];
    const uint32_t name = parameter.name;
    const size_t hash = KeyedHashOfPair(parameter.owner, name);
    if (int* found = last_parameters_.Find(hash, [&](int other) {
          const Parameter& known = parameters_[static_cast<size_t>(other)];
          return known.owner == parameter.owner && known.name == name;
        })) {
      *found = static_cast<int>(at);
    } else {
      last_parameters_.Insert(hash, static_cast<int>(at));
    }
  }
}

const ValueComments::Parameter* ValueComments::FindParameter(size_t owner, uint32_t name) {
  const int* found = last_parameters_.Find(KeyedHashOfPair(owner, name), [&](int at) {
    const Parameter& parameter = parameters_[static_cast<size_t>(at)];
    return parameter.owner == owner && parameter.name == name;
  });
  return found ? &parameters_[static_cast<size_t>(*found)] : nullptr;
}

// An "=Name" comment fires only where its owner has the parameter,
// whichever part it reaches. The name each text gives is upper-cased and
// looked up once per text, however many comments hold it.
std::vector<uint32_t> ValueComments::LeftByComments() {
  std::vector<uint32_t> named(texts_.size(), TextNumbers::kNone);
  for (uint32_t text = 0; text < texts_.size(); ++text)
    if (NamesParameter(texts_[text])) named[text] = names_.FindUpper(texts_[text].substr(1));
  std::vector<uint32_t> leaves(comments_.size(), FiringIndex::kNone);
  for (size_t at = 0; at < comments_.size(); ++at) {
    const uint32_t name = named[comments_[at].text];
    if (name == TextNumbers::kNone) continue;
    if (const Parameter* parameter = FindParameter(comments_[at].owner, name)) leaves[at] = parameter->text;
  }
  return leaves;
}

bool ValueComments::TakeSteps(size_t steps) {
  if (steps > steps_left_) {
    steps_left_ = 0;
    out_of_steps_ = true;
  } else {
    steps_left_ -= steps;
  }
  return !out_of_steps_;
}

// The part's owners once each: of several links to one owner the first
// reaches furthest back.
void ValueComments::GatherReach(const PartLink* links, size_t count) {
  for (const Reach& reach : reach_) reached_[reach.owner] = 0;
  reach_.clear();
  for (size_t i = 0; i < count; ++i) {
    char& reached = reached_[links[i].owner];
    if (reached) continue;  // links come in sheet order
    reached = 1;
    reach_.push_back({links[i].owner, links[i].first_comment});
  }
}

// Of the part's owners, those with a comment that can fire for it: an
// owner without one plays no part in its chain. Each is seen from its first
// such comment; a shared owner whose comments before that fire too joins
// the part's set there.
bool ValueComments::WatchOwners(uint32_t text, SharedWalk& shared) {
  part_view_->Clear();
  forest_view_->Clear();
  std::vector<uint32_t> set;
  std::vector<std::pair<uint32_t, uint32_t>> joins;
  std::vector<std::pair<uint32_t, uint32_t>> own;
  for (const Reach& reach : reach_) {
    const auto owner = static_cast<uint32_t>(reach.owner);
    const uint32_t* begin = index_->OwnerBegin(owner);
    const uint32_t* end = index_->OwnerEnd(owner);
    const uint32_t* first = std::lower_bound(begin, end, static_cast<uint32_t>(reach.first_comment));
    if (first == end) continue;
    part_view_->Add(owner, *first);
    if (!shared_owner_[owner]) {
      own.emplace_back(owner, *first);
    } else if (first == begin) {
      set.push_back(owner);
      forest_view_->Add(owner, 0);
    } else {
      joins.emplace_back(*first, owner);
    }
  }
  if (part_view_->size() == 0) return false;
  std::sort(set.begin(), set.end());
  shared.Start(text, set, std::move(joins), own);
  return true;
}

// The shared walk takes the next step when that step keeps it at or below
// what the walk alone has spent, or is sure to spend by what the shared
// walk has found of the part's chain; the walk alone takes it otherwise.
// So the shared walk never spends more than the walk alone does to its
// end, and the walk alone spends only what the shared walk needs.
bool ValueComments::Walk(size_t part, uint32_t& text, AloneWalk& alone, SharedWalk& shared) {
  const uint32_t start = text;
  alone.Start(text);
  sure_.clear();
  size_t alone_spent = 0;
  size_t shared_spent = 0;
  // The work of planning the shared walk's next step is part of that step.
  size_t work = index_->WorkDone();
  SharedWalk::Plan plan = shared.PlanStep();
  size_t plan_work = index_->WorkDone() - work;
  for (;;) {
    size_t cost = 0;
    const bool shared_next = shared_spent + plan.bound <= std::max(alone_spent, shared.AloneSpendsAtLeast());
    const size_t bound = shared_next ? plan.bound : alone.Bound();
    work = index_->WorkDone();
    const bool ended = shared_next ? shared.Step(plan, cost) : alone.Step(cost);
    if (audit_) AuditStep(cost, bound, index_->WorkDone() - work + (shared_next ? plan_work : 0));
    if (shared_next) {
      if (audit_) AuditSure(shared);
      shared_spent += cost;
      if (!ended) {
        work = index_->WorkDone();
        plan = shared.PlanStep();
        plan_work = index_->WorkDone() - work;
      }
    } else {
      alone_spent += cost;
    }
    if (!TakeSteps(cost)) return false;
    if (ended) {
      text = shared_next ? shared.Text() : alone.Text();
      if (audit_) AuditPart(ranks_[part], start, alone_spent + shared_spent);
      return true;
    }
  }
}

void ValueComments::AuditStep(size_t cost, size_t bound, size_t work) {
  ++audit_->steps;
  if (cost > bound) ++audit_->over_bound;
  if (cost < work) ++audit_->under_work;
}

void ValueComments::AuditSure(const SharedWalk& shared) {
  const Sure sure{shared.ChainFound(), shared.AloneSpendsAtLeast(), shared.CountsExactly()};
  if (sure_.empty() || !(sure_.back() == sure)) sure_.push_back(sure);
}

// What the walk alone spends to the end is walked once more for the audit,
// its steps not taken from the sheet's, and what it has spent as it finds
// each comment of the chain held against what the shared walk counted it
// sure to spend by then: never more, and the same where the shared walk
// found each comment one by one.
void ValueComments::AuditPart(size_t part, uint32_t text, size_t spent) {
  AloneWalk whole(*index_, *part_view_);
  whole.Start(text);
  size_t alone = 0;
  std::vector<size_t> spent_to = {0};  // by the comments of the chain found
  while (!whole.Step(alone)) spent_to.push_back(alone);
  for (const Sure& sure : sure_) {
    if (sure.found >= spent_to.size() || sure.spent > spent_to[sure.found]) {
      ++audit_->over_sure;
    } else if (sure.exact && sure.spent != spent_to[sure.found]) {
      ++audit_->inexact_sure;
    }
  }
  audit_->parts.push_back({part, spent, alone});
}

// The part's comment is the last comment record that reached it. An
// "=Name" comment that reached it fires, turning it into the parameter's
// text, when it still reads as that comment, the comments taken in sheet
// order: so a parameter whose own text is "=Other" is taken up by a later
// "=Other" comment of the part. False when no comment of the sheet reached
// the part. Once the sheet's steps are spent the text stays as written.
bool ValueComments::ResolvedComment(size_t part, uint32_t& comment, AloneWalk& alone, SharedWalk& shared) {
  int last = -1;
  for (const Reach& reach : reach_) {
    const int owners_last = owners_[reach.owner].last_comment;
    if (owners_last >= 0 && static_cast<size_t>(owners_last) >= reach.first_comment) last = std::max(last, owners_last);
  }
  if (last < 0) return false;
  comment = comments_[static_cast<size_t>(last)].text;
  if (!NamesParameter(texts_[comment]) || out_of_steps_) return true;
  uint32_t resolved = comment;
  if (WatchOwners(comment, shared) && Walk(part, resolved, alone, shared)) comment = resolved;
  return true;
}

void ValueComments::Resolve() {
  if (comments_.empty()) return;
  IndexParameters();
  {
    std::vector<uint32_t> owner_of(comments_.size());
    std::vector<uint32_t> text_of(comments_.size());
    for (size_t at = 0; at < comments_.size(); ++at) {
      owner_of[at] = static_cast<uint32_t>(comments_[at].owner);
      text_of[at] = comments_[at].text;
    }
    index_ = std::make_unique<FiringIndex>(std::move(owner_of), std::move(text_of), LeftByComments(),
                                           owners_.size(), texts_.size());
  }
  forests_ = std::make_unique<CommentForests>(*index_);
  part_view_ = std::make_unique<OwnerView>(owners_.size());
  forest_view_ = std::make_unique<OwnerView>(owners_.size());
  AloneWalk alone(*index_, *part_view_);
  SharedWalk shared(*index_, *forests_, *forest_view_, *part_view_);
  reached_.assign(owners_.size(), 0);
  // Every step may make a node of a walk, numbered in 32 bits: the
  // allowance stays below the number that marks no node.
  const size_t allowed = std::min<size_t>(limit_, CommentForests::kNone - 1);
  steps_left_ = allowed;
  out_of_steps_ = false;
  // Each part's links side by side, in sheet order.
  std::vector<size_t> part_of(links_.size());
  for (size_t at = 0; at < links_.size(); ++at) part_of[at] = links_[at].part;
  std::vector<size_t> starts, by_part;
  GroupInOrder(part_of, components_.size(), starts, by_part);
  std::vector<PartLink> links(by_part.size());
  for (size_t at = 0; at < by_part.size(); ++at) links[at] = links_[by_part[at]];
  // Whether each owner has more parts than one: a walk through an owner of
  // one part is that part's alone.
  shared_owner_.assign(owners_.size(), 0);
  std::vector<size_t> one_part(owners_.size(), kNotReached);
  for (size_t part = 0; part < components_.size(); ++part) {
    for (size_t at = starts[part]; at < starts[part + 1]; ++at) {
      size_t& seen = one_part[links[at].owner];
      if (seen != kNotReached && seen != part) shared_owner_[links[at].owner] = 1;
      seen = part;
    }
  }
  // A sheet that joins parts of other sheets names them among its own.
  std::vector<size_t> order(components_.size());
  for (size_t part = 0; part < order.size(); ++part) order[part] = part;
  const auto by_rank = [&](size_t a, size_t b) { return ranks_[a] < ranks_[b]; };
  if (!std::is_sorted(order.begin(), order.end(), by_rank)) std::sort(order.begin(), order.end(), by_rank);
  commented_.assign(components_.size(), 0);
  const T_Component* first_kept = nullptr;
  size_t kept = 0;
  for (const size_t part : order) {
    GatherReach(links.data() + starts[part], starts[part + 1] - starts[part]);
    uint32_t resolved;
    if (!ResolvedComment(part, resolved, alone, shared)) continue;
    const std::string_view comment = texts_[resolved];
    components_[part]->Comment = CutBeforeSplitCharacter(comment, kLongestText);
    commented_[part] = 1;
    if (comment.size() > kLongestText) {
      const size_t line = long_text_lines_.at(resolved);
      if (first_cut_line_ == 0 || line < first_cut_line_) first_cut_line_ = line;
    }
    if (out_of_steps_ && NamesParameter(comment)) {
      if (kept++ == 0) first_kept = components_[part];
    }
  }
  part_view_->Clear();
  forest_view_->Clear();
  forests_.reset();
  index_.reset();
  if (kept > 0)
    limit_line_ = Format("Altium sheet: its \"=Name\" comments need more than %zu steps to resolve; %zu parts keep "
                         "the text of their last comment, the first %s",
                         allowed, kept, first_kept->Designator.c_str());
}

void ValueComments::SayLimit() const {
  if (!limit_line_.empty()) LogBoardText(limit_line_);
}
