#include "readers/scan_pcb/record_fields.h"

#include "model/c_format.h"
#include "model/units.h"

const std::pair<std::string_view, std::string_view>* RecordFields::Find(std::string_view key) const {
  // From the back, so the last occurrence of a key on the line wins.
  for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
    if (it->first == key) return &*it;
  return nullptr;
}

bool RecordFields::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string_view RecordFields::Get(std::string_view key) const {
  const auto* field = Find(key);
  return field ? field->second : std::string_view{};
}

int RecordFields::Integer(std::string_view key) const { return static_cast<int>(CAtol(Text(key))); }

float RecordFields::Number(std::string_view key) const { return static_cast<float>(CAtof(Text(key))); }

float RecordFields::MilLength(std::string_view key) const { return MilTextToMm(Text(key)); }

namespace {
bool IsSkippedRecord(std::string_view key, std::string_view value) {
  return key == "RECORD" && (value == "Via" || value == "Net" || value == "Fill" || value == "Rule");
}
}  // namespace

bool CutRecordFields(std::string_view line, RecordFields& fields) {
  fields.Clear();
  size_t start = 0;
  while (start <= line.size()) {
    size_t bar = line.find('|', start);
    const bool last = bar == std::string_view::npos;
    if (last) bar = line.size();
    const std::string_view field = line.substr(start, bar - start);
    start = bar + 1;
    // Text without "=" (and an empty key) is no field. The key ends at the
    // first "=", so a value may itself hold "=".
    const size_t equals = field.find('=');
    if (equals == std::string_view::npos || equals == 0) {
      if (last) break;
      continue;
    }
    const std::string_view key = field.substr(0, equals);
    const std::string_view value = field.substr(equals + 1);
    if (IsSkippedRecord(key, value)) return false;
    // An empty value is kept only when it ends the line: the format writes
    // "|KEY=|" for a field it leaves out.
    if (!value.empty() || last) fields.Store(key, value);
    if (last) break;
  }
  return true;
}
