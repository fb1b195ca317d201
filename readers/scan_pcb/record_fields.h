// The fields of one line of a Protel or Altium ASCII board file:
// "|KEY=VALUE|KEY=VALUE...". Keys and values are views into the line, which
// must outlive the fields; they are valid until the next Clear().
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RecordFields {
 public:
  void Clear() { fields_.clear(); }
  // A key given twice on one line keeps its last value.
  void Store(std::string_view key, std::string_view value) { fields_.emplace_back(key, value); }
  bool Has(std::string_view key) const;
  // The value of the key, or the empty text when the line has no such key.
  std::string_view Get(std::string_view key) const;
  std::string Text(std::string_view key) const { return std::string(Get(key)); }
  bool Is(std::string_view key, std::string_view value) const { return Has(key) && Get(key) == value; }
  size_t Size() const { return fields_.size(); }

  // The numbers of a field, read as the C library reads them: leading
  // number only, no number gives 0.
  int Integer(std::string_view key) const;
  float Number(std::string_view key) const;
  // A length in mil, in millimetres.
  float MilLength(std::string_view key) const;

 private:
  const std::pair<std::string_view, std::string_view>* Find(std::string_view key) const;
  std::vector<std::pair<std::string_view, std::string_view>> fields_;
};

// Cuts one line (without its line feed and carriage returns) into fields.
// Returns false when the line is a record that the board reader skips
// whole (vias, nets, fills and design rules).
bool CutRecordFields(std::string_view line, RecordFields& fields);
