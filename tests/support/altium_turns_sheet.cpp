#include "altium_turns_sheet.h"

#include <vector>

#include "model/c_format.h"

std::string AltiumTurnsSheet(int owners, int parts) {
  const long links = static_cast<long>(parts) * 28 / 9;
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=1\r\n";
  std::vector<int> namers;
  for (int part = 1; part <= parts; ++part) {
    namers.clear();
    for (int owner = 1; owner <= owners; ++owner) namers.push_back(owner);
    namers.push_back(1000 + part);
    for (const int owner : namers)
      sheet += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", owner, part);
  }
  int next_part = 0;
  for (long i = 0; i < links; ++i) {
    const std::string next = i + 1 < links ? Format("=P%ld", i + 1) : std::string("10k");
    namers.clear();
    if (next_part < parts && next_part * links <= i * parts) namers.push_back(1000 + ++next_part);
    namers.push_back(1 + static_cast<int>(i % owners));
    for (const int owner : namers) {
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P%ld\r\n", owner, i);
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=P%ld|TEXT=%s\r\n", owner, i, next.c_str());
    }
  }
  return sheet + "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P0\r\n";
}

std::string AltiumTurnsSheetOfSize(int owners, size_t bytes) {
  // The sheet grows by nearly the same number of bytes with every part.
  constexpr int kSample = 900;
  const size_t sample = AltiumTurnsSheet(owners, kSample).size();
  return AltiumTurnsSheet(owners, static_cast<int>(static_cast<double>(bytes) / static_cast<double>(sample) * kSample));
}
