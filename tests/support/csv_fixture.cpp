/*
 * Splits CSV lines with quoting and builds row maps keyed by the header line's fields;
 * ReadCsvTable runs SplitCsvLine on the header first, then on each later line.
 */
#include "csv_fixture.h"

#include <fstream>

std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // Inside quotes, a doubled quote yields one quote and skips the second; a lone quote ends
      // the quoting.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') field += '"', ++i;
      else if (c == '"') quoted = false;
      else field += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c != '\r') {
      field += c;
    }
  }
  // The last field is always pushed, so "a," gives two fields and an empty line gives one.
  fields.push_back(field);
  return fields;
}

std::vector<std::map<std::string, std::string>> ReadCsvTable(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::vector<std::map<std::string, std::string>> rows;
  if (!std::getline(in, line)) return rows;
  const std::vector<std::string> header = SplitCsvLine(line);
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = SplitCsvLine(line);
    std::map<std::string, std::string>& row = rows.emplace_back();
    for (size_t i = 0; i < fields.size() && i < header.size(); ++i) row[header[i]] = fields[i];
  }
  return rows;
}
