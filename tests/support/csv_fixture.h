// Reading the CSV files that lie beside the real boards (KiCad's own
// exports of positions and pads).
#pragma once

#include <map>
#include <string>
#include <vector>

// One line of a CSV file: fields at commas, quoted fields with "" for a
// quote, as spreadsheets write them; a CR at the end is dropped.
std::vector<std::string> SplitCsvLine(const std::string& line);

// The rows of a CSV file whose first line names the columns, each row as
// column name -> field (a short row lacks its last columns).
std::vector<std::map<std::string, std::string>> ReadCsvTable(const std::string& path);
