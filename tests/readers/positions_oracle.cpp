/*
 * Reads the positions CSV after its header line and files each row under its first field, taking
 * fields 3 to 6 and an optional eighth; it then drops references seen twice, empty ones and REF**.
 */
#include "positions_oracle.h"

#include <fstream>
#include <set>
#include <vector>

#include "csv_fixture.h"

std::map<std::string, OraclePart> ReadPositionsOracle(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  std::map<std::string, OraclePart> parts;
  std::set<std::string> twice;
  while (std::getline(in, line)) {
    std::vector<std::string> f = SplitCsvLine(line);
    if (f.size() < 7) continue;
    const std::string& ref = f[0];
    // A repeated reference is noted before its row overwrites the earlier one, so it can be
    // removed entirely after the loop.
    if (parts.count(ref)) twice.insert(ref);
    parts[ref] = OraclePart{std::stof(f[3]), std::stof(f[4]), std::stof(f[5]), f[6] == "bottom", f.size() > 7 ? f[7] : ""};
  }
  for (const std::string& ref : twice) parts.erase(ref);
  parts.erase("");
  parts.erase("REF**");
  return parts;
}
