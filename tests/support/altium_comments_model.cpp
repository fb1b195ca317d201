/*
 * Parses Altium schematic record lines and works out, by a direct model, the comment each part
 * ends with, beside ResolveAltiumRecords, which feeds the reader's ValueComments. AltiumRecordsOf
 * turns a sheet into records, and TakeRecords hands both sides the same cut-down designator,
 * comment and parameter events in sheet order. ReadRecords keeps designators and comments across
 * calls in comments_ and index_, replaces an '=NAME' comment with its owner's last parameter of
 * that name, and through WalkAlone counts the steps each part's chain of such comments costs.
 */
#include "altium_comments_model.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>

#include "model/ascii_text.h"
#include "readers/scan_schad/altium_value_comments.h"

namespace {

constexpr size_t kLongest = 511;

// An '=' text longer than one character keeps 512 characters, so the name after the '=' still has
// the full 511; any other text keeps 511.
std::string Kept(const std::string& text) {
  return text.substr(0, text.size() > 1 && text[0] == '=' ? kLongest + 1 : kLongest);
}

// A binary search over `length` items: a step for up to 127 items (7
// halvings), and one more for each further 8 halvings.
size_t SearchSteps(size_t length) {
  // halvings is the bit length: 127 gives 7 and 1 step, 128 gives 8 and 2 steps, 40,000 gives 16
  // and 3 steps; zero gives 1.
  size_t halvings = 0;
  for (; length > 0; length /= 2) ++halvings;
  return 1 + halvings / 8;
}

std::string Upper(std::string text) {
  for (char& c : text) c = UpperAscii(c);
  return text;
}

}  // namespace

std::string AltiumRecordLine(const std::string& record, int owner, const std::string& name, const std::string& text) {
  return "|RECORD=" + record + "|OWNERINDEX=" + std::to_string(owner) + "|NAME=" + name + "|TEXT=" + text + "\r\n";
}

std::vector<AltiumRecord> AltiumRecordsOf(const std::string& sheet) {
  std::vector<AltiumRecord> records;
  size_t start = 0;
  while (start < sheet.size()) {
    size_t end = sheet.find('\n', start);
    if (end == std::string::npos) end = sheet.size();
    std::string line;
    // Every '\r' is dropped, not only a trailing one; an empty line still yields an empty record,
    // a final newline none.
    for (size_t i = start; i < end; ++i)
      if (sheet[i] != '\r') line += sheet[i];
    AltiumRecord& record = records.emplace_back();
    std::string owner;
    size_t at = 0;
    // Each '|' opens a field running to the next '|'; fields without '=' are skipped, the value is
    // all after the first '=', and a repeated key keeps its last value.
    while ((at = line.find('|', at)) != std::string::npos) {
      const size_t next = line.find('|', at + 1);
      const std::string_view field =
          std::string_view(line).substr(at + 1, (next == std::string::npos ? line.size() : next) - at - 1);
      const size_t equals = field.find('=');
      at = at + 1;
      if (equals == std::string::npos) continue;
      const std::string_view key = field.substr(0, equals);
      const std::string_view value = field.substr(equals + 1);
      if (key == "RECORD") record.record = value;
      if (key == "OWNERINDEX") owner = value;
      if (key == "NAME") record.name = value;
      if (key == "TEXT") record.text = value;
    }
    // A missing or non-numeric OWNERINDEX reads as owner 0.
    record.owner = static_cast<int>(std::strtol(owner.c_str(), nullptr, 10));
    start = end + 1;
  }
  return records;
}

namespace {

// Each record as the reader takes it for the comments: a part named under
// an owner, a comment of an owner, a parameter of an owner; each with the
// texts as its work buffers hold them.
template <typename OnDesignator, typename OnComment, typename OnParameter>
void TakeRecords(const std::vector<AltiumRecord>& records, OnDesignator on_designator, OnComment on_comment,
                 OnParameter on_parameter) {
  size_t line = 0;
  for (const AltiumRecord& record : records) {
    ++line;
    // Any record named Designator or Comment counts whatever its RECORD, and a RECORD 41 is also a
    // parameter under any name, so one record can fire two callbacks.
    const std::string name = record.name.substr(0, kLongest);
    const std::string text = Kept(record.text);
    if (name == "Designator") on_designator(record.owner, text.substr(0, kLongest));
    if (name == "Comment") on_comment(record.owner, text, line);
    if (record.record == "41") on_parameter(record.owner, name, text, line);
  }
}

}  // namespace

void ModelOfComments::ReadRecords(const std::vector<AltiumRecord>& records) {
  struct Owner {
    std::vector<size_t> parts;
    std::vector<std::pair<std::string, std::string>> parameters;  // upper-case name, text
  };
  struct Pending {
    size_t part;
    int owner;
    std::string name;
    std::string written;
  };
  std::map<int, Owner> owners;
  std::vector<Pending> pending;
  std::set<size_t> sheet_parts;
  // For the walks alone: the comments that reach parts, in sheet order, and
  // each part's owners, each with the first of those comments that reaches
  // the part.
  std::vector<std::pair<int, std::string>> reaching;
  std::map<size_t, std::map<int, size_t>> part_owners;
  TakeRecords(
      records,
      [&](int owner, const std::string& designator) {
        // Designators match across every sheet read so far; a new one starts with an empty
        // comment.
        auto [found, added] = index_.emplace(designator, comments_.size());
        if (added) comments_.push_back({designator, ""});
        owners[owner].parts.push_back(found->second);
        sheet_parts.insert(found->second);
        // emplace keeps the owner's first naming; reaching.size() is the index the owner's next
        // comment will take, where its comments start to reach the part.
        part_owners[found->second].emplace(owner, reaching.size());
      },
      [&](int owner, const std::string& text, size_t) {
        // A comment before its owner names any part reaches nothing; later ones overwrite every
        // part the owner named so far.
        if (!owners[owner].parts.empty()) reaching.emplace_back(owner, text);
        for (size_t part : owners[owner].parts) {
          comments_[part].second = text;
          // The name is upper-cased so the lookup ignores case, and the text kept as written to
          // spot a later overwrite.
          if (text.size() > 1 && text[0] == '=') pending.push_back({part, owner, Upper(text.substr(1)), text});
        }
      },
      [&](int owner, const std::string& name, const std::string& text, size_t) {
        owners[owner].parameters.emplace_back(Upper(name), text);
      });
  last_comments_.resize(comments_.size());
  // Only this sheet's parts take their comment here, before any '=' is replaced; earlier sheets'
  // parts keep theirs.
  for (const size_t part : sheet_parts) last_comments_[part] = comments_[part];
  // Each owner's last parameter of each name.
  std::map<std::pair<int, std::string>, std::string> last_parameters;
  // A parameter counts wherever it lies, after the comment too; of two with one upper-cased name
  // the later wins.
  for (const auto& [owner, state] : owners)
    for (const auto& [name, text] : state.parameters) last_parameters[{owner, name}] = text;
  WalkAlone(reaching, part_owners, last_parameters);
  for (const Pending& p : pending) {
    std::string& comment = comments_[p.part].second;
    // A comment since written over with another text stays, as does an '=NAME' with no matching
    // parameter. Example: owner 3 names R1, comments =value and has parameter Value of 10k, so R1
    // ends with 10k.
    if (comment != p.written) continue;
    const auto found = last_parameters.find({p.owner, p.name});
    if (found == last_parameters.end()) continue;
    comment = found->second;
  }
  for (auto& [designator, comment] : comments_) comment.resize(std::min(comment.size(), kLongest));
  for (auto& [designator, comment] : last_comments_) comment.resize(std::min(comment.size(), kLongest));
}

void ModelOfComments::WalkAlone(const std::vector<std::pair<int, std::string>>& reaching,
                                const std::map<size_t, std::map<int, size_t>>& part_owners,
                                const std::map<std::pair<int, std::string>, std::string>& last_parameters) {
  // What each comment leaves when it fires, empty where it cannot; and by
  // text, the owners with comments of it that fire, each with how many.
  std::vector<std::optional<std::string>> leaves(reaching.size());
  std::map<std::string, std::map<int, size_t>> owners_of_text;
  for (size_t at = 0; at < reaching.size(); ++at) {
    const auto& [owner, text] = reaching[at];
    // leaves[at] is set only where the comment fires: an '=NAME' whose owner has a parameter of
    // that name.
    if (text.size() < 2 || text[0] != '=') continue;
    const auto found = last_parameters.find({owner, Upper(text.substr(1))});
    if (found == last_parameters.end()) continue;
    leaves[at] = found->second;
    ++owners_of_text[text][owner];
  }
  walks_alone_.clear();
  for (const auto& [part, seen_from] : part_owners) {
    const std::string& last = comments_[part].second;
    if (last.size() < 2 || last[0] != '=') continue;
    std::map<int, size_t> view;
    // view keeps only the part's owners with a firing comment at or after the point they named it.
    for (const auto& [owner, from] : seen_from)
      for (size_t at = from; at < reaching.size(); ++at)
        if (leaves[at] && reaching[at].first == owner) {
          view.emplace(owner, from);
          break;
        }
    if (view.empty()) continue;
    std::string text = last;
    size_t steps = 0;
    for (size_t from = 0;;) {
      const auto with_text = owners_of_text.find(text);
      size_t runs = 0;
      size_t longest = 0;
      if (with_text != owners_of_text.end()) {
        runs = with_text->second.size();
        for (const auto& [owner, count] : with_text->second) longest = std::max(longest, count);
      }
      // Each round, the last that finds nothing too, costs one plus the search over the longest
      // per-owner run of this text, times the owners searched. Example: two owners fire =A, one
      // three times, view of one owner: (1 + 1) × 1 = 2.
      steps += (1 + SearchSteps(longest)) * std::max<size_t>(1, std::min(view.size(), runs));
      size_t next = from;
      // The next firing comment of this text from an owner in view, not before that owner's start,
      // carries the walk on; from only grows, so it ends.
      while (next < reaching.size() && !(leaves[next] && reaching[next].second == text &&
                                         view.count(reaching[next].first) && next >= view.at(reaching[next].first)))
        ++next;
      if (next == reaching.size()) break;
      text = *leaves[next];
      from = next + 1;
    }
    walks_alone_.emplace_back(part, steps);
  }
}

void ResolveAltiumRecords(const std::vector<AltiumRecord>& sheet, size_t steps, std::deque<T_Component>& parts,
                          ValueComments::StepAudit* audit) {
  ValueComments comments(0);
  comments.LimitSteps(steps);
  comments.AuditSteps(audit);
  std::map<int, size_t> owner_numbers;
  std::map<std::string, size_t> designators;
  // try_emplace reads size() before inserting, so owners get 0, 1, 2 in order of first appearance,
  // not by OWNERINDEX.
  auto number_of = [&](int owner) { return owner_numbers.try_emplace(owner, owner_numbers.size()).first->second; };
  // Owners numbered as the reader numbers them, as they come.
  for (const AltiumRecord& record : sheet) number_of(record.owner);
  TakeRecords(
      sheet,
      [&](int owner, const std::string& designator) {
        const auto [found, added] = designators.try_emplace(designator, parts.size());
        // parts is a deque, so appending keeps pointers already given to AddPart valid; a
        // designator already in parts before this call gets a new part.
        if (added) parts.emplace_back().Designator = designator;
        comments.AddPart(number_of(owner), found->second, &parts[found->second]);
      },
      [&](int owner, const std::string& text, size_t line) { comments.AddComment(number_of(owner), text, line); },
      [&](int owner, const std::string& name, const std::string& text, size_t line) {
        comments.AddParameter(number_of(owner), name, text, line);
      });
  comments.Resolve();
}
