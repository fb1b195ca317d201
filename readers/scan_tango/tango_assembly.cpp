// After the last line of a Tango file: each component takes its side, pad
// data, extents and centre from the pads of its number, the board moves so
// that the lower-left corner of its BOARD rectangle is the origin, and the
// copper tracks go (only outline, overlay and keep-out lines are kept).
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "readers/board_readers.h"
#include "readers/item_budget.h"
#include "readers/scan_tango/tango_read.h"

namespace tango {
namespace {

// A pad more than this many times the area of the component's first pad
// is the big pad a DPAK-like part is centred on.
constexpr float kBigPadAreaRatio = 3.0f;

// Component numbers are the file's own: keyed, so that no file can choose
// numbers that share one bucket.
using PadsByNumber = KeyedNumberMap<int, std::vector<T_Pad*>>;

size_t pads_walked = 0;

PadsByNumber PadsOfEachComponent() {
  PadsByNumber pads;
  for (T_Pad& pad : PadList) pads[pad.ComponentIndex].push_back(&pad);
  return pads;
}

// The last pad in the list decides the component's side and pad size.
void JoinPads(T_Component& component, const std::vector<T_Pad*>& pads) {
  const T_Pad& last = *pads.back();
  component.Layer = last.Layer;
  component.is_throughhole = last.is_throughhole;
  component.is_top = last.is_top;
  component.PadSizeX = last.SizeX;
  component.PadSizeY = last.SizeY;
}

// A pad that is no number makes the centre none either, so that the part
// is left out with the line that names it: std::min and std::max would pass
// a NaN over, and the part was centred on its other pads (or at 0).
void Widen(T_Component& component, float x, float y) {
  if (std::isnan(x) || std::isnan(y)) {
    component.MinX = component.MaxX = x;
    component.MinY = component.MaxY = y;
    return;
  }
  component.MinX = std::min(component.MinX, x);
  component.MaxX = std::max(component.MaxX, x);
  component.MinY = std::min(component.MinY, y);
  component.MaxY = std::max(component.MaxY, y);
}

void TakeExtents(T_Component& component, const std::vector<T_Pad*>& pads, bool centre_on_big_pad) {
  pads_walked += pads.size();
  for (const T_Pad* pad : pads) {
    const float x = pad->X, y = pad->Y;
    const float area = pad->SizeX * pad->SizeY;
    if (component.Firstpad) {
      component.PadX = component.MinX = component.MaxX = x;
      component.PadY = component.MinY = component.MaxY = y;
      component.PadArea = area;
      component.Holesize = 0;
      component.BigPad = false;
      component.Firstpad = false;
    }
    component.PadX = x;
    component.PadY = y;
    component.Holesize = std::max(component.Holesize, pad->Holesize);
    if (centre_on_big_pad && area > kBigPadAreaRatio * component.PadArea) {
      component.MinX = component.MaxX = x;
      component.MinY = component.MaxY = y;
      component.BigPad = true;
    } else if (!component.BigPad) {
      Widen(component, x, y);
    }
  }
}

// A component that has taken no pad yet takes from the pads of its number
// exactly what the first component of that number took from them: copied,
// so that thousands of components sharing one number do not each walk its
// pads.
void TakeJoinOf(const T_Component& first, T_Component& component) {
  component.Layer = first.Layer;
  component.is_throughhole = first.is_throughhole;
  component.is_top = first.is_top;
  component.PadSizeX = first.PadSizeX, component.PadSizeY = first.PadSizeY;
  component.PadX = first.PadX, component.PadY = first.PadY;
  component.MinX = first.MinX, component.MaxX = first.MaxX;
  component.MinY = first.MinY, component.MaxY = first.MaxY;
  component.PadArea = first.PadArea;
  component.Holesize = first.Holesize;
  component.BigPad = first.BigPad;
  component.Firstpad = first.Firstpad;
}

// Every pad takes the designator of the last component of its number. Each
// pad holds its own copy, so a long designator counts against the budget;
// past it, the pads of the part named in the budget's line and of the parts
// after it keep none.
void NamePads(const PadsByNumber& pads, const KeyedNumberMap<int, const T_Component*>& last) {
  PlacedItemBudget budget;
  for (const T_Component& component : ComponentList) {
    const auto named = last.find(component.ID);
    if (named == last.end() || named->second != &component) continue;
    const std::vector<T_Pad*>& own = pads.find(component.ID)->second;
    if (!budget.Take(own.size() * PlacedItemBudget::CopyCost(component.Designator), component.Designator)) return;
    pads_walked += own.size();
    for (T_Pad* pad : own) pad->Designator = component.Designator;
  }
}

bool IsCopperOrUnmapped(const T_Track& track) {
  return track.Layer == "TOP" || track.Layer == "BOTTOM" || track.Layer == "DIRO";
}

}  // namespace

size_t PadsWalkedByLastAssembly() { return pads_walked; }

void AssembleTangoBoard() {
  pads_walked = 0;
  const PadsByNumber pads = PadsOfEachComponent();
  const bool centre_on_big_pad = Form1->CheckBox10->Checked();
  // The first component of each number that joined its pads afresh, and
  // the last component of each number.
  KeyedNumberMap<int, const T_Component*> first, last;
  for (T_Component& component : ComponentList) {
    const auto found = pads.find(component.ID);
    if (found == pads.end()) continue;
    last[component.ID] = &component;
    const auto joined = first.find(component.ID);
    if (component.Firstpad && joined != first.end()) {
      TakeJoinOf(*joined->second, component);
      continue;
    }
    const bool afresh = component.Firstpad;
    JoinPads(component, found->second);
    TakeExtents(component, found->second, centre_on_big_pad);
    if (afresh) first.emplace(component.ID, &component);
  }
  NamePads(pads, last);

  const float ox = PanelSettings.BoardBottomLeftX, oy = PanelSettings.BoardBottomLeftY;
  PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX -= ox;
  PanelSettings.BoardSizeY -= oy;
  ShowBoardSize();

  // The outline corners were stored relative to the board's corner already.
  MoveBoard(ox, oy);
  for (T_Component& component : ComponentList) {
    component.MidX = (component.MinX + component.MaxX) * 0.5f;
    component.MidY = (component.MinY + component.MaxY) * 0.5f;
  }
  std::erase_if(TrackList, IsCopperOrUnmapped);
}

}  // namespace tango
