#include "altium_turns_sheet.h"

#include <vector>

#include "model/c_format.h"

std::string AltiumTurnsSheet(int owners, int parts, OwnLinks own) {
  const long links = static_cast<long>(parts) * 28 / 9;
  // Without own owners the spacing places nothing.
  const long spacing = own.spacing > 0 || own.owners == 0 ? own.spacing : links / own.owners;
  // Own owner m of part p is 1000 + m * parts + p; the first own owners
  // keep the numbers a sheet of one own owner per part gives them.
  auto own_owner = [&](int m, int part) { return 1000 + m * parts + part; };
  std::vector<std::vector<int>> own_at(static_cast<size_t>(links));
  int next_part = 0;
  for (long i = 0; i < links; ++i) {
    if (next_part < parts && next_part * links <= i * parts) {
      ++next_part;
      for (int m = 0; m < own.owners; ++m)
        own_at[static_cast<size_t>((i + m * spacing) % links)].push_back(own_owner(m, next_part));
    }
  }
  std::string sheet = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=1\r\n";
  std::vector<int> namers;
  for (int part = 1; part <= parts; ++part) {
    namers.clear();
    for (int owner = 1; owner <= owners; ++owner) namers.push_back(owner);
    for (int m = 0; m < own.owners; ++m) namers.push_back(own_owner(m, part));
    for (const int owner : namers)
      sheet += Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", owner, part);
  }
  for (long i = 0; i < links; ++i) {
    const std::string next = i + 1 < links ? Format("=P%ld", i + 1) : std::string("10k");
    namers = own_at[static_cast<size_t>(i)];
    namers.push_back(1 + static_cast<int>(i % owners));
    for (const int owner : namers) {
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==P%ld\r\n", owner, i);
      sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=P%ld|TEXT=%s\r\n", owner, i, next.c_str());
    }
  }
  return sheet + "|RECORD=41|OWNERINDEX=1|NAME=Comment|TEXT==P0\r\n";
}

std::string AltiumTurnsSheetOfSize(int owners, size_t bytes, OwnLinks own) {
  // The sheet grows by nearly the same number of bytes with every part: a
  // sheet of a few parts tells how many a small one takes, and one of 900
  // how many a large one does.
  auto parts_for = [&](int sample_parts) {
    const size_t sample = AltiumTurnsSheet(owners, sample_parts, own).size();
    return static_cast<int>(static_cast<double>(bytes) / static_cast<double>(sample) * sample_parts);
  };
  int parts = parts_for(30);
  if (parts > 300) parts = parts_for(900);
  return AltiumTurnsSheet(owners, parts, own);
}

std::string AltiumTurnsSheetWithLinkParts(int owners, int parts) {
  const std::string turns = AltiumTurnsSheet(owners, parts);
  const long links = static_cast<long>(parts) * 28 / 9;
  const size_t header_end = turns.find('\n') + 1;
  std::string link_parts;
  std::string own_comments;
  for (long j = 0; j < links; ++j) {
    const long own = 100000 + j;
    link_parts += Format("|RECORD=34|OWNERINDEX=%ld|NAME=Designator|TEXT=D%ld\r\n", 1 + j % owners, j);
    link_parts += Format("|RECORD=34|OWNERINDEX=%ld|NAME=Designator|TEXT=D%ld\r\n", own, j);
    own_comments += Format("|RECORD=41|OWNERINDEX=%ld|NAME=Comment|TEXT==P%ld\r\n", own, j);
  }
  return turns.substr(0, header_end) + link_parts + turns.substr(header_end) + own_comments;
}

std::string AltiumTurnsSheetWithLinkPartsOfSize(int owners, size_t bytes) {
  const size_t sample = AltiumTurnsSheetWithLinkParts(owners, 90).size();
  return AltiumTurnsSheetWithLinkParts(owners,
                                       static_cast<int>(static_cast<double>(bytes) / static_cast<double>(sample) * 90));
}
