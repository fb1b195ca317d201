// The Autotrax board reader ("PCB FILE 4" and "PCB FILE 5"): components
// with their pads, in mils, and the fiducials among the free pads. The
// format stores no rotation and no side; the side comes from the copper
// layer of the pads.
#include <string>

#include "app/form1.h"
#include "model/globals.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/placement_rows.h"
#include "readers/board_readers.h"
#include "readers/scan_pcb/early_protel_lines.h"
#include "readers/scan_pcb/pad_step.h"

namespace {

using Scan = EarlyProtelLines::Scan;

constexpr int kBottomCopper = 6;

float Mm(double mils) { return StoreAsFloat(MilsToMm(static_cast<int32_t>(mils))); }

// A pad line: centre X and Y, size X and Y, shape, hole, a number the
// reader has no use for, copper layer; the pad's name on the next line.
constexpr const char* kPadNumbers = "iiiiiiii";
constexpr int kPadLayer = 7;

struct Pad {
  PadGeometry geometry{};
  int layer = 0;
  std::string name;
};

// False at the end of the file; `pad` is filled only when its numbers scan.
bool ReadPad(EarlyProtelLines& lines, const char* record, Pad& pad, bool& scanned) {
  double n[8];
  const Scan scan = lines.Numbers(kPadNumbers, n, record);
  if (scan == Scan::End || !lines.Next(pad.name)) return false;
  scanned = scan == Scan::Read;
  if (!scanned) return true;
  pad.name = TrimText(pad.name);
  pad.geometry = {Mm(n[0]), Mm(n[1]), Mm(n[2]), Mm(n[3]), Mm(n[5]), 0};
  pad.geometry.area = pad.geometry.size_x * pad.geometry.size_y;
  pad.layer = static_cast<int>(n[kPadLayer]);
  return true;
}

bool ReadFreePad(EarlyProtelLines& lines) {
  Pad pad;
  bool scanned = false;
  if (!ReadPad(lines, "FP", pad, scanned)) return false;
  if (scanned && NameHoldsFid(pad.name)) TakeFiducialPosition(pad.geometry.x, pad.geometry.y);
  return true;
}

// The side of a component: bottom when every pad lies on the bottom copper
// (surface-mount parts placed underneath); a part with a top or
// through-hole pad, or with none, stays on top.
struct Side {
  bool any_pad = false;
  bool all_bottom = true;
  void Add(int layer) {
    any_pad = true;
    if (layer != kBottomCopper) all_bottom = false;
  }
  void Apply(T_Component& component) const {
    const bool bottom = any_pad && all_bottom;
    component.Layer = bottom ? "BOTTOM" : "TOP";
    component.is_top = !bottom;
  }
};

// The block's primitives up to "ENDCOMP". `component` is none when the
// block's numbers did not scan.
bool ReadPrimitives(EarlyProtelLines& lines, T_Component* component) {
  Side side;
  std::string line;
  bool more = true;
  bool ended = false;
  while (more && !ended && lines.Next(line)) {
    if (HasKeyword(line, "ENDCOMP")) {
      ended = true;
    } else if (HasKeyword(line, "CA") || HasKeyword(line, "CV") || HasKeyword(line, "CT") || HasKeyword(line, "CF")) {
      more = lines.Skip(1);
    } else if (HasKeyword(line, "CS")) {
      more = lines.Skip(2);
    } else if (HasKeyword(line, "CP")) {
      Pad pad;
      bool scanned = false;
      more = ReadPad(lines, "CP", pad, scanned);
      if (scanned && component) {
        AddPadToComponent(*component, pad.geometry, pad.name);
        side.Add(pad.layer);
      }
    }
  }
  if (component) side.Apply(*component);
  return ended;
}

// A component block, after its "COMP" line.
bool ReadComponentBlock(EarlyProtelLines& lines, int& component_number) {
  std::string designator, pattern, comment;
  if (!lines.Next(designator) || !lines.Next(pattern) || !lines.Next(comment) || !lines.Skip(2)) return false;
  double n[5];
  const Scan scan = lines.Numbers("iiiii", n, "COMP");
  if (scan == Scan::End) return false;
  T_Component* component = nullptr;
  if (scan == Scan::Read) {
    component = &ComponentList.emplace_back();
    component->ID = ++component_number;
    component->Designator = designator;
    component->Pattern = pattern;
    component->Comment = comment;
    component->RefX = component->MidX = Mm(n[0]);
    component->RefY = component->MidY = Mm(n[1]);
  }
  return ReadPrimitives(lines, component);
}
}  // namespace

void ReadAutotraxPCB(std::string_view bytes) {
  ResetBoardData();
  BoardInfo.Version.clear();
  bool end_reported = false;
  EarlyProtelLines lines(bytes, end_reported);
  int component_number = 0;
  std::string line;
  bool more = lines.Skip(1);
  while (more && lines.Next(line)) {
    if (HasKeyword(line, "ENDPCB") || HasKeyword(line, "NETDEF")) break;
    if (HasKeyword(line, "COMP")) {
      more = ReadComponentBlock(lines, component_number);
    } else if (HasKeyword(line, "FA") || HasKeyword(line, "FV") || HasKeyword(line, "FT") || HasKeyword(line, "FF")) {
      more = lines.Skip(1);
    } else if (HasKeyword(line, "FP")) {
      more = ReadFreePad(lines);
    } else if (HasKeyword(line, "FS")) {
      more = lines.Skip(2);
    }
  }
  for (T_Component& component : ComponentList) ComputeExtentFromPads(component);
}
