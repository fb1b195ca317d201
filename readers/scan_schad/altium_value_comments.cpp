#include "readers/scan_schad/altium_value_comments.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "model/ascii_text.h"

namespace {

bool NamesParameter(std::string_view comment) { return comment.size() > 1 && comment[0] == '='; }

size_t HashOf(size_t owner, std::string_view text) {
  return std::hash<std::string_view>{}(text) ^ (owner * 0x9E3779B97F4A7C15ull);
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

void ValueComments::AddComment(size_t owner, std::string_view text) {
  OwnerState& state = Owner(owner);
  if (!state.has_parts) return;
  state.last_comment = static_cast<int>(comments_.size());
  comments_.push_back({owner, texts_.Add(text)});
}

void ValueComments::AddParameter(size_t owner, std::string_view name, std::string_view text) {
  parameters_.push_back({owner, texts_.AddUpper(name), texts_.Add(text)});
}

void ValueComments::IndexParameters() {
  last_parameters_ = OpenHashTable<int>(parameters_.size());
  for (size_t at = 0; at < parameters_.size(); ++at) {
    const Parameter& parameter = parameters_[at];
    const std::string_view name = texts_[parameter.name];
    if (int* found = last_parameters_.Find(HashOf(parameter.owner, name), [&](int other) {
          const Parameter& known = parameters_[static_cast<size_t>(other)];
          return known.owner == parameter.owner && texts_[known.name] == name;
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
  std::vector<int> run_of(comments_.size(), -1);
  for (size_t at = 0; at < comments_.size(); ++at) {
    const Comment& comment = comments_[at];
    const std::string_view text = texts_[comment.text];
    if (!NamesParameter(text)) continue;
    if (const CommentRun* run = FindRun(comment.owner, text)) {
      run_of[at] = static_cast<int>(run - run_list_.data());
    } else {
      run_of[at] = static_cast<int>(run_list_.size());
      runs_.Insert(HashOf(comment.owner, text), run_of[at]);
      run_list_.push_back({comment.owner, comment.text});
    }
    ++run_list_[static_cast<size_t>(run_of[at])].count;
  }
  size_t first = 0;
  for (CommentRun& run : run_list_) {
    run.first = first;
    first += run.count;
    run.count = 0;
  }
  run_comments_.resize(first);
  for (size_t at = 0; at < comments_.size(); ++at) {
    if (run_of[at] < 0) continue;
    CommentRun& run = run_list_[static_cast<size_t>(run_of[at])];
    run_comments_[run.first + run.count++] = at;
  }
}

const ValueComments::Parameter* ValueComments::FindParameter(size_t owner, std::string_view upper_name) {
  const int* found = last_parameters_.Find(HashOf(owner, upper_name), [&](int at) {
    const Parameter& parameter = parameters_[static_cast<size_t>(at)];
    return parameter.owner == owner && texts_[parameter.name] == upper_name;
  });
  return found ? &parameters_[static_cast<size_t>(*found)] : nullptr;
}

const ValueComments::CommentRun* ValueComments::FindRun(size_t owner, std::string_view text) {
  const int* found = runs_.Find(HashOf(owner, text), [&](int at) {
    const CommentRun& run = run_list_[static_cast<size_t>(at)];
    return run.owner == owner && texts_[run.text] == text;
  });
  return found ? &run_list_[static_cast<size_t>(*found)] : nullptr;
}

bool ValueComments::NextFiring(size_t owner, std::string_view comment, size_t from, size_t& at,
                               const Parameter*& parameter) {
  const CommentRun* run = FindRun(owner, comment);
  if (!run) return false;
  upper_name_.clear();
  for (char c : comment.substr(1)) upper_name_ += UpperAscii(c);
  parameter = FindParameter(owner, upper_name_);
  if (!parameter) return false;
  const size_t* begin = run_comments_.data() + run->first;
  const size_t* end = begin + run->count;
  const size_t* found = std::lower_bound(begin, end, from);
  if (found == end) return false;
  at = *found;
  return true;
}

// A part of one owner only: what follows a firing comment depends on that
// comment alone, so the parts of the owner share it and it is worked out
// once, however long the chain of "=Name" texts.
std::string_view ValueComments::AfterFiring(size_t fired, const Parameter* parameter) {
  chain_.clear();
  for (;;) {
    const int known = final_parameter_[fired];
    if (known >= 0) {
      parameter = &parameters_[static_cast<size_t>(known)];
      break;
    }
    chain_.push_back(fired);
    const std::string_view comment = texts_[parameter->text];
    size_t next;
    const Parameter* named;
    if (!NamesParameter(comment) || !NextFiring(comments_[fired].owner, comment, fired + 1, next, named)) break;
    fired = next;
    parameter = named;
  }
  for (size_t done : chain_) final_parameter_[done] = static_cast<int>(parameter - parameters_.data());
  return texts_[parameter->text];
}

// The part's comment is the last comment record that reached it. An
// "=Name" comment that reached it fires, turning it into the parameter's
// text, when it still reads as that comment, the comments taken in sheet
// order: so a parameter whose own text is "=Other" is taken up by a later
// "=Other" comment of the part. False when no comment of the sheet reached
// the part.
bool ValueComments::ResolvedComment(const PartLink* links, size_t count, std::string_view& comment) {
  int last = -1;
  for (size_t i = 0; i < count; ++i) {
    const int owners_last = owners_[links[i].owner].last_comment;
    if (owners_last >= 0 && static_cast<size_t>(owners_last) >= links[i].first_comment) last = std::max(last, owners_last);
  }
  if (last < 0) return false;
  comment = texts_[comments_[static_cast<size_t>(last)].text];
  size_t from = 0;  // comments before this one are spent
  while (NamesParameter(comment)) {
    size_t fired = std::numeric_limits<size_t>::max();
    const Parameter* parameter = nullptr;
    for (size_t i = 0; i < count; ++i) {
      size_t at;
      const Parameter* named;
      if (NextFiring(links[i].owner, comment, std::max(from, links[i].first_comment), at, named) && at < fired) {
        fired = at;
        parameter = named;
      }
    }
    if (!parameter) break;
    if (count == 1) {
      comment = AfterFiring(fired, parameter);
      break;
    }
    comment = texts_[parameter->text];
    from = fired + 1;
  }
  return true;
}

void ValueComments::Resolve() {
  if (comments_.empty()) return;
  IndexParameters();
  IndexValueComments();
  final_parameter_.assign(comments_.size(), -1);
  // Each part's links side by side, in sheet order.
  std::vector<size_t> starts(components_.size() + 1, 0);
  for (const PartLink& link : links_) ++starts[link.part + 1];
  for (size_t part = 0; part < components_.size(); ++part) starts[part + 1] += starts[part];
  std::vector<PartLink> by_part(links_.size());
  std::vector<size_t> filled(starts.begin(), starts.end() - 1);
  for (const PartLink& link : links_) by_part[filled[link.part]++] = link;
  for (size_t part = 0; part < components_.size(); ++part) {
    std::string_view comment;
    if (ResolvedComment(by_part.data() + starts[part], starts[part + 1] - starts[part], comment))
      components_[part]->Comment = comment;
  }
}
