#include "readers/scan_schad/altium_value_comments.h"

#include <algorithm>
#include <limits>

#include "app/board_text_log.h"
#include "model/c_format.h"
#include "model/utf8_text.h"

namespace {

constexpr size_t kNotReached = std::numeric_limits<size_t>::max();

bool NamesParameter(std::string_view comment) { return comment.size() > 1 && comment[0] == '='; }

// An owner and the number of a text or a name.
size_t HashOf(size_t owner, uint32_t number) {
  return (number * 0xC2B2AE3D27D4EB4Full) ^ (owner * 0x9E3779B97F4A7C15ull);
}

size_t StepHash(size_t fired, uint32_t signature) {
  return (fired * 0x9E3779B97F4A7C15ull) ^ (signature * 0xC2B2AE3D27D4EB4Full);
}

// The numbers 0 .. group_of.size() - 1 side by side by their group, each
// group in their order: group g's are members[starts[g] .. starts[g + 1]).
// A number whose group is kNotReached is in none.
void GroupInOrder(const std::vector<size_t>& group_of, size_t groups, std::vector<size_t>& starts,
                  std::vector<size_t>& members) {
  starts.assign(groups + 1, 0);
  for (const size_t group : group_of)
    if (group != kNotReached) ++starts[group + 1];
  for (size_t group = 0; group < groups; ++group) starts[group + 1] += starts[group];
  members.resize(starts[groups]);
  std::vector<size_t> filled(starts.begin(), starts.end() - 1);
  for (size_t at = 0; at < group_of.size(); ++at)
    if (group_of[at] != kNotReached) members[filled[group_of[at]]++] = at;
}

}  // namespace

ValueComments::ValueComments(size_t expected_records) {
  links_.reserve(expected_records);
  comments_.reserve(expected_records);
  parameters_.reserve(expected_records);
}

ValueComments::OwnerState& ValueComments::Owner(size_t owner) {
  if (owner >= owners_.size()) owners_.resize(owner + 1);
  return owners_[owner];
}

void ValueComments::AddPart(size_t owner, size_t part, T_Component* component) {
  Owner(owner).has_parts = true;
  links_.push_back({owner, part, comments_.size()});
  if (part >= components_.size()) components_.resize(part + 1);
  components_[part] = component;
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
    if (int* found = last_parameters_.Find(HashOf(parameter.owner, name), [&](int other) {
          const Parameter& known = parameters_[static_cast<size_t>(other)];
          return known.owner == parameter.owner && known.name == name;
        })) {
      *found = static_cast<int>(at);
    } else {
      last_parameters_.Insert(HashOf(parameter.owner, name), static_cast<int>(at));
    }
  }
}

// Each owner's "=Name" comments of one text side by side, in sheet order,
// so that the first of them after a point is one search away.
void ValueComments::IndexValueComments() {
  runs_ = OpenHashTable<int>(comments_.size());
  std::vector<size_t> run_of(comments_.size(), kNotReached);
  for (size_t at = 0; at < comments_.size(); ++at) {
    const Comment& comment = comments_[at];
    if (!NamesParameter(texts_[comment.text])) continue;
    const int run = FindRun(comment.owner, comment.text);
    if (run >= 0) {
      run_of[at] = static_cast<size_t>(run);
    } else {
      run_of[at] = run_list_.size();
      runs_.Insert(HashOf(comment.owner, comment.text), static_cast<int>(run_list_.size()));
      run_list_.push_back({comment.owner, comment.text});
    }
  }
  GroupInOrder(run_of, run_list_.size(), run_starts_, run_comments_);
}

// The runs of each text side by side, so that a part of many owners looks
// only at the owners that have comments of a text.
void ValueComments::IndexRunsByText() {
  std::vector<size_t> text_of(run_list_.size());
  for (size_t run = 0; run < run_list_.size(); ++run) text_of[run] = run_list_[run].text;
  GroupInOrder(text_of, texts_.size(), text_group_starts_, text_group_runs_);
}

// The name each "=Name" text gives, upper-cased and looked up once per
// text, however many comments and parameters hold it.
void ValueComments::IndexNamedTexts() {
  named_.assign(texts_.size(), TextNumbers::kNone);
  for (uint32_t text = 0; text < texts_.size(); ++text)
    if (NamesParameter(texts_[text])) named_[text] = names_.FindUpper(texts_[text].substr(1));
}

const ValueComments::Parameter* ValueComments::FindParameter(size_t owner, uint32_t name) {
  const int* found = last_parameters_.Find(HashOf(owner, name), [&](int at) {
    const Parameter& parameter = parameters_[static_cast<size_t>(at)];
    return parameter.owner == owner && parameter.name == name;
  });
  return found ? &parameters_[static_cast<size_t>(*found)] : nullptr;
}

int ValueComments::FindRun(size_t owner, uint32_t text) {
  const int* found = runs_.Find(HashOf(owner, text), [&](int at) {
    const CommentRun& run = run_list_[static_cast<size_t>(at)];
    return run.owner == owner && run.text == text;
  });
  return found ? *found : -1;
}

void ValueComments::TakeEarlier(size_t run, size_t from, size_t& at, const Parameter*& parameter) {
  const size_t* begin = run_comments_.data() + run_starts_[run];
  const size_t* end = run_comments_.data() + run_starts_[run + 1];
  const size_t* found = std::lower_bound(begin, end, from);
  if (found == end || *found >= at) return;
  const int named = fired_parameters_[*found];
  if (named < 0) return;
  at = *found;
  parameter = &parameters_[static_cast<size_t>(named)];
}

// The comments that can fire: an "=Name" comment fires only where its
// owner has the parameter, whichever part it reaches. Each one's parameter
// is looked up once here, not at every step of every chain through it.
void ValueComments::IndexFiringComments() {
  std::vector<size_t> owner_of(comments_.size(), kNotReached);
  fired_parameters_.assign(comments_.size(), -1);
  for (size_t at = 0; at < comments_.size(); ++at) {
    const Comment& comment = comments_[at];
    const uint32_t name = named_[comment.text];
    if (name == TextNumbers::kNone) continue;
    const Parameter* named = FindParameter(comment.owner, name);
    if (!named) continue;
    owner_of[at] = comment.owner;
    fired_parameters_[at] = static_cast<int>(named - parameters_.data());
  }
  GroupInOrder(owner_of, owners_.size(), firing_starts_, firing_);
}

// Of the part's owners, those with a comment that can fire for it; an
// owner without one plays no part in any chain of the part, so parts that
// differ only in such owners share their chains' ends.
void ValueComments::WatchOwners() {
  watched_.clear();
  for (const Reach& reach : reach_) {
    const size_t* begin = firing_.data() + firing_starts_[reach.owner];
    const size_t* end = firing_.data() + firing_starts_[reach.owner + 1];
    const size_t* first = std::lower_bound(begin, end, reach.first_comment);
    if (first == end) continue;
    watched_.push_back({reach.owner, *first, first == begin ? 0 : *(first - 1), *(end - 1)});
    walk_level_[reach.owner] = 1;
    walk_first_[reach.owner] = *first;
  }
  std::sort(watched_.begin(), watched_.end(),
            [](const Watched& a, const Watched& b) { return a.owner < b.owner; });
}

// What follows a fired comment through the owners: those with a comment
// still to fire after it, each with the first it can be when the part was
// named under the owner after comments of the owner that still lie ahead.
// `next_change` is the first comment from which on that changes.
uint32_t ValueComments::SignatureAfter(const std::vector<Watched>& owners, size_t fired, size_t& next_change) {
  signature_.clear();
  next_change = kNotReached;
  for (const Watched& watched : owners) {
    if (watched.last_firing <= fired) continue;
    next_change = std::min(next_change, watched.last_firing);
    if (fired >= watched.sees_all_after) {
      signature_.push_back(2 * watched.owner);
    } else {
      signature_.push_back(2 * watched.owner + 1);
      signature_.push_back(watched.first_firing);
      next_change = std::min(next_change, watched.sees_all_after);
    }
  }
  const auto [at, added] = signatures_.try_emplace(signature_, static_cast<uint32_t>(signatures_.size()));
  if (added) signature_entries_.push_back(&at->first);
  return at->second;
}

uint32_t ValueComments::FindNode(size_t fired, uint32_t signature) {
  const uint32_t* found = node_index_.Find(StepHash(fired, signature), [&](uint32_t at) {
    return nodes_[at].fired == fired && nodes_[at].signature == signature;
  });
  return found ? *found : kNoNode;
}

uint32_t ValueComments::AddNode(size_t fired, uint32_t signature, uint32_t parent) {
  if (const uint32_t known = FindNode(fired, signature); known != kNoNode) return known;
  const auto at = static_cast<uint32_t>(nodes_.size());
  StepNode node{static_cast<uint32_t>(fired), signature, parent, at, 0, static_cast<uint32_t>(fired)};
  if (parent != kNoNode) {
    const StepNode& next = nodes_[parent];
    const StepNode& jump = nodes_[next.jump];
    node.depth = next.depth + 1;
    node.end_fired = next.end_fired;
    node.jump = next.depth - jump.depth == jump.depth - nodes_[jump.jump].depth ? jump.jump : parent;
  }
  nodes_.push_back(node);
  node_index_.Insert(StepHash(fired, signature), at);
  uint32_t& fewest = fewest_owners_[fired];
  if (fewest == kNoNode || signature_entries_[signature]->size() < signature_entries_[nodes_[fewest].signature]->size())
    fewest = at;
  return at;
}

uint32_t ValueComments::LastBefore(uint32_t node, size_t horizon) {
  for (;;) {
    const StepNode& at = nodes_[node];
    if (at.parent == kNoNode || nodes_[at.parent].fired >= horizon || !TakeSteps(1)) return node;
    node = nodes_[at.jump].fired < horizon ? at.jump : at.parent;
  }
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

ValueComments::ChainState ValueComments::StateAt(size_t fired) const {
  return {fired, &parameters_[static_cast<size_t>(fired_parameters_[fired])]};
}

// Of the walk's owners only those with comments of this text can fire
// next: the shorter of the two lists is walked, so a part of thousands of
// owners takes one step of a chain as quickly as a part of one.
bool ValueComments::NextFiring(uint32_t comment, size_t from, const std::vector<Watched>& owners, int level,
                               size_t& at, const Parameter*& parameter) {
  at = kNotReached;
  parameter = nullptr;
  if (owners.size() > 1) {
    const size_t first_run = text_group_starts_[comment];
    const size_t runs = text_group_starts_[comment + 1] - first_run;
    if (runs == 0) return false;
    if (runs < owners.size()) {
      TakeSteps(runs);
      for (size_t i = 0; i < runs; ++i) {
        const size_t run = text_group_runs_[first_run + i];
        const size_t owner = run_list_[run].owner;
        if (walk_level_[owner] >= level)
          TakeEarlier(run, std::max(from, walk_first_[owner]), at, parameter);
      }
      return parameter != nullptr;
    }
  }
  TakeSteps(owners.size());
  for (const Watched& watched : owners) {
    const int run = FindRun(watched.owner, comment);
    if (run >= 0)
      TakeEarlier(static_cast<size_t>(run), std::max(from, watched.first_firing), at, parameter);
  }
  return parameter != nullptr;
}

// After a comment fired, what follows depends on that comment and on the
// comments of the walk's owners still to come alone, the signature: walks
// of the same signature share it, whatever the part's other owners, the
// order they were named in or the rounds of a cycle of names, and each
// step of a chain is worked out once for all of them. Every state walked
// joins the tree of states, so a later walk that meets it stops there, and
// a walk of some of a part's owners alone (JumpAhead) can be followed to
// any point of its way, not only to its end.
uint32_t ValueComments::Walk(ChainState state, const std::vector<Watched>& owners, int level) {
  const size_t walked_before = walked_.size();
  uint32_t joined = kNoNode;
  size_t next_change = 0;
  uint32_t signature = 0;
  bool first = true;
  // By place in `owners`: whether the owner carries the walk, what a jump
  // takes as its run (ChooseRun).
  std::vector<char> carried(owners.size(), 0);
  // A jump is tried when the owners change, then after 1, 2, 4, ... steps:
  // where the owners' comments take turns (every step another owner's) a
  // jump moves one step at a time and trying it at every step would cost
  // more than the steps themselves.
  size_t steps_to_jump = 0;
  size_t jump_wait = 1;
  for (;;) {
    if (!TakeSteps(1)) break;
    MarkCarrier(owners, state.fired, carried);
    if (first || state.fired >= next_change) {
      first = false;
      if (!TakeSteps(owners.size())) break;
      signature = SignatureAfter(owners, state.fired, next_change);
      steps_to_jump = 0;
      jump_wait = 1;
    }
    joined = FindNode(state.fired, signature);
    if (joined != kNoNode) break;
    walked_.emplace_back(state.fired, signature);
    const uint32_t comment = state.parameter->text;
    if (named_[comment] == TextNumbers::kNone) break;
    size_t next;
    const Parameter* named;
    if (!NextFiring(comment, state.fired + 1, owners, level, next, named)) break;
    if (steps_to_jump-- == 0) {
      steps_to_jump = jump_wait;
      jump_wait *= 2;
      if (Rejoin(state, next, owners) || JumpAhead(state, owners, carried, level)) continue;
      if (out_of_steps_) break;
    }
    state = {next, named};
  }
  if (out_of_steps_) {
    walked_.resize(walked_before);
    return kNoNode;
  }
  // The states join the tree from the end back, each under the one after.
  for (size_t i = walked_.size(); i-- > walked_before;) joined = AddNode(walked_[i].first, walked_[i].second, joined);
  walked_.resize(walked_before);
  return joined;
}

void ValueComments::MarkCarrier(const std::vector<Watched>& owners, size_t fired, std::vector<char>& carried) const {
  const size_t owner = comments_[fired].owner;
  const auto at = std::lower_bound(owners.begin(), owners.end(), owner,
                                   [](const Watched& watched, size_t other) { return watched.owner < other; });
  if (at != owners.end() && at->owner == owner) carried[static_cast<size_t>(at - owners.begin())] = 1;
}

// The owners a jump walks alone, and its horizon: the first comment still
// to fire of the walk's other owners, up to which the run's walk is the
// walk's own. Two runs are tried, the second where the first does not take
// the walk further:
// - The owners that carry the walk: those that fired since the last jump
//   was tried, and the run of the last jump that took it further. Owners
//   that take turns along a chain all fire within as many steps as there
//   are of them, however many; an owner whose comments come only far ahead
//   (one of the part's own, one named late) has not fired, so the run
//   leaves it out, and its walk is the one every part of those owners
//   shares. An owner that fires once in a while falls out of the run again
//   at the next try.
// - The owners that have other parts as well: a walk through an owner of
//   one part is that part's alone, and the walk of the others is the one
//   most parts can share. It carries the walk where each owner taking turns
//   fires only once or twice along the chain, so that none carries it for
//   long.
// A run is chosen, not searched for: each try walks one run, whose walk up
// to the horizon is the walk's own way and past it is kept for every walk
// of those owners, instead of runs of one size after another that no walk
// needs. False when the run would be none or all of the owners ahead.
bool ValueComments::ChooseRun(RunKind kind, size_t fired, const std::vector<Watched>& owners,
                              const std::vector<char>& carried, std::vector<Watched>& run, size_t& horizon) {
  run.clear();
  horizon = kNotReached;
  for (size_t i = 0; i < owners.size(); ++i) {
    const Watched& watched = owners[i];
    if (watched.last_firing <= fired) continue;
    if (kind == RunKind::kCarriers ? carried[i] != 0 : shared_owner_[watched.owner] != 0) {
      run.push_back(watched);
      continue;
    }
    horizon = std::min(horizon, NextFiringOf(watched, fired));
  }
  return !run.empty() && horizon != kNotReached;
}

// Where the walk fires `next` next, the walk of fewest owners that has been
// there (another part's, or a run's) goes the walk's own way for as long as
// the walk's other owners fire nothing: when it is a walk of some of the
// walk's owners, each seen from the same comment on, the walk goes on from
// its last state before the first comment of the others. So a part whose
// owners are those of a shared walk and some of its own takes up that
// walk, found by the place it fires next, wherever it is, and leaves it at
// its own next comment.
bool ValueComments::Rejoin(ChainState& state, size_t next, const std::vector<Watched>& owners) {
  const uint32_t node = fewest_owners_[next];
  if (node == kNoNode) return false;
  const std::vector<size_t>& entries = *signature_entries_[nodes_[node].signature];
  if (!TakeSteps(owners.size() + entries.size())) return false;
  // Both in owner order; an owner seen only from a comment on takes two
  // entries, the second that comment.
  size_t horizon = kNotReached;
  size_t e = 0;
  for (const Watched& watched : owners) {
    if (watched.last_firing <= next) continue;
    if (e < entries.size() && entries[e] / 2 < watched.owner) return false;
    if (e < entries.size() && entries[e] / 2 == watched.owner) {
      if (next >= watched.sees_all_after) {
        if (entries[e] != 2 * watched.owner) return false;
        ++e;
      } else {
        if (entries[e] != 2 * watched.owner + 1 || entries[e + 1] != watched.first_firing) return false;
        e += 2;
      }
      continue;
    }
    horizon = std::min(horizon, NextFiringOf(watched, next));
  }
  if (e != entries.size()) return false;
  const uint32_t last = LastBefore(node, horizon);
  if (out_of_steps_) return false;
  state = StateAt(nodes_[last].fired);
  return true;
}

size_t ValueComments::NextFiringOf(const Watched& watched, size_t fired) const {
  const size_t* begin = firing_.data() + firing_starts_[watched.owner];
  const size_t* end = firing_.data() + firing_starts_[watched.owner + 1];
  return *std::lower_bound(begin, end, std::max(fired + 1, watched.first_firing));
}

// Moves the walk past the steps that some of its owners take alone (the
// runs of ChooseRun): their walk, shared by every walk of theirs, goes on
// from the last of its states before the others' first comment, found in
// the tree of states without walking there again, or from its end when
// that comes first. Either way the owners fired lately are counted afresh.
bool ValueComments::JumpAhead(ChainState& state, const std::vector<Watched>& owners, std::vector<char>& carried,
                              int level) {
  if (owners.size() < 2 || !TakeSteps(owners.size())) return false;
  std::vector<Watched> run;
  std::vector<Watched> tried;
  size_t horizon;
  bool moved = false;
  for (const RunKind kind : {RunKind::kCarriers, RunKind::kSharedOwners}) {
    if (!ChooseRun(kind, state.fired, owners, carried, run, horizon) || SameOwners(run, tried)) continue;
    for (const Watched& watched : run) walk_level_[watched.owner] = level + 1;
    const uint32_t start = Walk(state, run, level + 1);
    for (const Watched& watched : run) walk_level_[watched.owner] = level;
    if (start == kNoNode || out_of_steps_) break;
    const uint32_t last = LastBefore(start, horizon);
    if (out_of_steps_) break;
    if (nodes_[last].fired != state.fired) {
      state = StateAt(nodes_[last].fired);
      moved = true;
      break;
    }
    tried.swap(run);
  }
  // Both lists are in owner order.
  for (size_t i = 0, r = 0; i < owners.size(); ++i) {
    const bool in_run = moved && r < run.size() && owners[i].owner == run[r].owner;
    carried[i] = in_run;
    r += in_run;
  }
  return moved;
}

bool ValueComments::SameOwners(const std::vector<Watched>& a, const std::vector<Watched>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Watched& x, const Watched& y) { return x.owner == y.owner; });
}

// The part's owners once each: of several links to one owner the first
// reaches furthest back.
void ValueComments::GatherReach(const PartLink* links, size_t count) {
  for (const Reach& reach : reach_) reach_first_[reach.owner] = kNotReached;
  reach_.clear();
  for (size_t i = 0; i < count; ++i) {
    size_t& first = reach_first_[links[i].owner];
    if (first != kNotReached) continue;  // links come in sheet order
    first = links[i].first_comment;
    reach_.push_back({links[i].owner, first});
  }
}

// The part's comment is the last comment record that reached it. An
// "=Name" comment that reached it fires, turning it into the parameter's
// text, when it still reads as that comment, the comments taken in sheet
// order: so a parameter whose own text is "=Other" is taken up by a later
// "=Other" comment of the part. False when no comment of the sheet reached
// the part. Once the sheet's steps are spent the text stays as written.
bool ValueComments::ResolvedComment(uint32_t& comment) {
  int last = -1;
  for (const Reach& reach : reach_) {
    const int owners_last = owners_[reach.owner].last_comment;
    if (owners_last >= 0 && static_cast<size_t>(owners_last) >= reach.first_comment) last = std::max(last, owners_last);
  }
  if (last < 0) return false;
  comment = comments_[static_cast<size_t>(last)].text;
  if (named_[comment] == TextNumbers::kNone || out_of_steps_) return true;
  WatchOwners();
  size_t fired;
  const Parameter* parameter;
  if (NextFiring(comment, 0, watched_, 1, fired, parameter) && !out_of_steps_) {
    const uint32_t start = Walk({fired, parameter}, watched_, 1);
    if (start != kNoNode) comment = StateAt(nodes_[start].end_fired).parameter->text;
  }
  for (const Watched& watched : watched_) walk_level_[watched.owner] = 0;
  return true;
}

void ValueComments::Resolve() {
  if (comments_.empty()) return;
  IndexParameters();
  IndexNamedTexts();
  IndexValueComments();
  IndexRunsByText();
  IndexFiringComments();
  reach_first_.assign(owners_.size(), kNotReached);
  walk_level_.assign(owners_.size(), 0);
  walk_first_.assign(owners_.size(), 0);
  fewest_owners_.assign(comments_.size(), kNoNode);
  // Every state walked may become a node, numbered in 32 bits: the
  // allowance stays below the number that marks no node.
  const size_t allowed = std::min<size_t>(steps_per_record_ * (links_.size() + comments_.size() + parameters_.size()),
                                          kNoNode - 1);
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
  const T_Component* first_kept = nullptr;
  size_t kept = 0;
  for (size_t part = 0; part < components_.size(); ++part) {
    GatherReach(links.data() + starts[part], starts[part + 1] - starts[part]);
    uint32_t resolved;
    if (!ResolvedComment(resolved)) continue;
    const std::string_view comment = texts_[resolved];
    components_[part]->Comment = CutBeforeSplitCharacter(comment, kLongestText);
    if (comment.size() > kLongestText) {
      const size_t line = long_text_lines_.at(resolved);
      if (first_cut_line_ == 0 || line < first_cut_line_) first_cut_line_ = line;
    }
    if (out_of_steps_ && NamesParameter(comment)) {
      if (kept++ == 0) first_kept = components_[part];
    }
  }
  if (kept > 0)
    limit_line_ = Format("Altium sheet: its \"=Name\" comments need more than %zu steps to resolve; %zu parts keep "
                         "the text of their last comment, the first %s",
                         allowed, kept, first_kept->Designator.c_str());
}

void ValueComments::SayLimit() const {
  if (!limit_line_.empty()) LogBoardText(limit_line_);
}
