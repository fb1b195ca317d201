#include "altium_comments_model.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>

#include "model/ascii_text.h"
#include "readers/scan_schad/altium_value_comments.h"

namespace {

constexpr size_t kLongest = 511;

std::string Kept(const std::string& text) {
  return text.substr(0, text.size() > 1 && text[0] == '=' ? kLongest + 1 : kLongest);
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
    for (size_t i = start; i < end; ++i)
      if (sheet[i] != '\r') line += sheet[i];
    AltiumRecord& record = records.emplace_back();
    std::string owner;
    size_t at = 0;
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
    record.owner = static_cast<int>(std::strtol(owner.c_str(), nullptr, 10));
    start = end + 1;
  }
  return records;
}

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
  std::map<size_t, std::set<int>> owners_of_part;  // this sheet's
  for (const AltiumRecord& record : records) {
    const int owner = record.owner;
    const std::string name = record.name.substr(0, kLongest);
    const std::string text = Kept(record.text);
    if (name == "Designator") {
      const std::string designator = text.substr(0, kLongest);
      auto [found, added] = index_.emplace(designator, comments_.size());
      if (added) comments_.push_back({designator, ""});
      owners[owner].parts.push_back(found->second);
      owners_of_part[found->second].insert(owner);
    }
    if (name == "Comment") {
      for (size_t part : owners[owner].parts) {
        comments_[part].second = text;
        if (text.size() > 1 && text[0] == '=') pending.push_back({part, owner, Upper(text.substr(1)), text});
      }
    }
    if (record.record == "41") owners[owner].parameters.emplace_back(Upper(name), text);
  }
  std::map<size_t, size_t> fired;  // by part whose comment names a parameter
  for (const auto& [part, part_owners] : owners_of_part) {
    const std::string& comment = comments_[part].second;
    if (comment.size() > 1 && comment[0] == '=') fired[part] = 0;
  }
  // Each owner's last parameter of each name.
  std::map<std::pair<int, std::string>, std::string> last_parameters;
  for (const auto& [owner, state] : owners)
    for (const auto& [name, text] : state.parameters) last_parameters[{owner, name}] = text;
  for (const Pending& p : pending) {
    std::string& comment = comments_[p.part].second;
    if (comment != p.written) continue;
    const auto found = last_parameters.find({p.owner, p.name});
    if (found == last_parameters.end()) continue;
    comment = found->second;
    ++fired[p.part];
  }
  for (const auto& [part, count] : fired) walk_alone_cost_ += (count + 1) * owners_of_part[part].size();
  for (auto& [designator, comment] : comments_) comment.resize(std::min(comment.size(), kLongest));
}

void ResolveAltiumRecords(const std::vector<AltiumRecord>& sheet, size_t steps_per_record,
                          std::deque<T_Component>& parts, size_t& records) {
  ValueComments comments(0);
  comments.LimitSteps(steps_per_record);
  std::map<int, size_t> owner_numbers;
  std::set<size_t> owners_with_parts;
  std::map<std::string, size_t> designators;
  auto number_of = [&](int owner) { return owner_numbers.try_emplace(owner, owner_numbers.size()).first->second; };
  records = 0;
  size_t line = 0;
  for (const AltiumRecord& record : sheet) {
    ++line;
    const size_t owner = number_of(record.owner);
    const std::string name = record.name.substr(0, kLongest);
    const std::string text = Kept(record.text);
    if (name == "Designator") {
      const std::string designator = text.substr(0, kLongest);
      const auto [found, added] = designators.try_emplace(designator, parts.size());
      if (added) parts.emplace_back().Designator = designator;
      comments.AddPart(owner, found->second, &parts[found->second]);
      owners_with_parts.insert(owner);
      ++records;
    }
    if (name == "Comment") {
      comments.AddComment(owner, text, line);
      records += owners_with_parts.count(owner);
    }
    if (record.record == "41") {
      comments.AddParameter(owner, name, text, line);
      ++records;
    }
  }
  comments.Resolve();
}
