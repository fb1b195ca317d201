#include "altium_owner_sets_sheet.h"

#include <cstdint>
#include <vector>

#include "model/c_format.h"

namespace {

// A fixed draw, so that a sheet is the same on every run.
class Draw {
 public:
  uint32_t Below(uint32_t n) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<uint32_t>(state_ >> 33) % n;
  }

 private:
  uint64_t state_ = 12345;
};

std::string Naming(int owner, int part) {
  return Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d\r\n", owner, part);
}

// Link `name` of the cycle: its comment and the owner's parameter naming
// the next name.
std::string Link(int owner, int name, int names) {
  return Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==n%d\r\n", owner, name) +
         Format("|RECORD=41|OWNERINDEX=%d|NAME=n%d|TEXT==n%d\r\n", owner, name, (name + 1) % names);
}

}  // namespace

std::string AltiumOwnerSetsSheet(const OwnerSetsShape& shape, size_t bytes) {
  const std::string header = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=1\r\n";
  Draw draw;
  // The chain's length, from the bytes a link takes, and what goes before
  // each of its links: the parts named partway and the parts' own links.
  const size_t link_bytes = Link(shape.owners, 0, shape.names).size();
  const auto parts_bytes = static_cast<size_t>(static_cast<double>(bytes) * shape.parts_share);
  const size_t links = (bytes > parts_bytes ? bytes - parts_bytes : 0) / link_bytes + 1;
  std::vector<std::string> before(links);
  std::vector<unsigned> sets;
  for (unsigned members = 0; members < (1u << shape.owners); ++members)
    if (__builtin_popcount(members) == shape.set) sets.push_back(members);
  std::string start = header;
  size_t written = 0;
  for (int part = 0; written < parts_bytes; ++part) {
    const unsigned members = sets[static_cast<size_t>(part / shape.holders) % sets.size()];
    bool first = true;
    for (int owner = 0; owner < shape.owners; ++owner) {
      if (!(members & (1u << owner))) continue;
      std::string naming = Naming(1 + owner, part);
      written += naming.size();
      if (shape.joining && !first) {
        before[draw.Below(static_cast<uint32_t>(links))] += naming;
      } else {
        start += naming;
      }
      first = false;
    }
    const int own = 1000 + part;
    start += Naming(own, part);
    written += Naming(own, part).size();
    for (int i = 0; i < shape.own_links; ++i) {
      // Right after chain link `after`, reading the name it left.
      const size_t after = draw.Below(static_cast<uint32_t>(links - 1));
      const std::string link = Link(own, static_cast<int>((after + 1) % static_cast<size_t>(shape.names)), shape.names);
      before[after + 1] += link;
      written += link.size();
    }
  }
  for (int owner = 1; owner <= shape.owners; ++owner)
    start += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==N0\r\n", owner);
  // Owner k drawn with weight skew^k.
  std::vector<uint64_t> weights;  // by owner, the weights up to its own
  uint64_t total = 0;
  for (uint64_t weight = 1; weights.size() < static_cast<size_t>(shape.owners);
       weight *= static_cast<uint64_t>(shape.skew))
    weights.push_back(total += weight);
  std::string sheet = start;
  for (size_t i = 0; i < links; ++i) {
    sheet += before[i];
    const uint64_t at = draw.Below(static_cast<uint32_t>(total));
    int owner = 0;
    while (weights[static_cast<size_t>(owner)] <= at) ++owner;
    sheet += Link(1 + owner, static_cast<int>(i % static_cast<size_t>(shape.names)), shape.names);
  }
  for (int owner = 1; owner <= shape.owners; ++owner)
    sheet += Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT==N0\r\n", owner);
  return sheet;
}
