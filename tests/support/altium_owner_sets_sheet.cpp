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

// How the sheet's lines and names are written.
class Writing {
 public:
  explicit Writing(const OwnerSetsShape& shape) : tight_(shape.tight), names_(shape.names) {}
  const char* End() const { return tight_ ? "\n" : "\r\n"; }
  // Name `name` of the cycle.
  std::string Name(int name) const {
    return tight_ ? std::string(1, static_cast<char>('a' + name % names_)) : Format("n%d", name % names_);
  }
  std::string Naming(int owner, int part) const {
    return Format("|RECORD=34|OWNERINDEX=%d|NAME=Designator|TEXT=R%d%s", owner, part, End());
  }
  std::string Comment(int owner, const std::string& text) const {
    return Format("|RECORD=41|OWNERINDEX=%d|NAME=Comment|TEXT=%s%s", owner, text.c_str(), End());
  }
  // Link `name` of the cycle: its comment and the owner's parameter naming
  // the next name.
  std::string Link(int owner, int name) const {
    return Comment(owner, "=" + Name(name)) +
           Format("|RECORD=41|OWNERINDEX=%d|NAME=%s|TEXT==%s%s", owner, Name(name).c_str(), Name(name + 1).c_str(),
                  End());
  }

 private:
  bool tight_;
  int names_;
};

}  // namespace

std::string OwnerSetsStart(const OwnerSetsShape& shape) { return shape.tight ? "=A" : "=N0"; }

std::string OwnerSetsCycle(const OwnerSetsShape& shape) { return shape.tight ? "=" : "=n"; }

std::string AltiumOwnerSetsSheet(const OwnerSetsShape& shape, size_t bytes) {
  const Writing writing(shape);
  const std::string header =
      std::string("|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=1") + writing.End();
  Draw draw;
  // The chain's length, from the bytes a link takes, and what goes before
  // each of its links: the parts named partway and the parts' own links.
  const size_t link_bytes = writing.Link(shape.owners, 0).size();
  const auto parts_bytes = static_cast<size_t>(static_cast<double>(bytes) * shape.parts_share);
  const auto padding_bytes = static_cast<size_t>(static_cast<double>(bytes) * shape.padding_share);
  const size_t links = (bytes > parts_bytes + padding_bytes ? bytes - parts_bytes - padding_bytes : 0) / link_bytes + 1;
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
      std::string naming = writing.Naming(1 + owner, part);
      written += naming.size();
      if (shape.joining && !first) {
        before[draw.Below(static_cast<uint32_t>(links))] += naming;
      } else {
        start += naming;
      }
      first = false;
    }
    const int own = 1000 + part;
    start += writing.Naming(own, part);
    written += writing.Naming(own, part).size();
    for (int i = 0; i < shape.own_links; ++i) {
      // Right after chain link `after`, reading the name it left.
      const size_t after = draw.Below(static_cast<uint32_t>(links - 1));
      const std::string link = writing.Link(own, static_cast<int>((after + 1) % static_cast<size_t>(shape.names)));
      before[after + 1] += link;
      written += link.size();
    }
  }
  for (int owner = 1; owner <= shape.owners; ++owner) start += writing.Comment(owner, OwnerSetsStart(shape));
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
    sheet += writing.Link(1 + owner, static_cast<int>(i % static_cast<size_t>(shape.names)));
  }
  for (int owner = 1; owner <= shape.owners; ++owner) sheet += writing.Comment(owner, OwnerSetsStart(shape));
  if (padding_bytes > 0) {
    const std::string end = writing.End();
    sheet += "|RECORD=34|NAME=Designator|TEXT=P0" + end;
    const std::string line = "|RECORD=41|NAME=Comment|TEXT=x" + end;
    for (size_t padded = 0; padded < padding_bytes; padded += line.size()) sheet += line;
  }
  return sheet;
}
