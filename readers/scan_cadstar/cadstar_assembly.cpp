// The board assembly after the last line of a CADSTAR archive. The file
// names each component's footprint (symbol definition) and part only by
// reference: here they give the component its pattern and value, and the
// definition's pads, with their pad codes' shapes, sizes and drills, and
// its outline are placed at the component. Then the board is moved to its
// outline.
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/globals.h"
#include "readers/item_budget.h"
#include "readers/scan_cadstar/cadstar_archive.h"

namespace cadstar {

namespace {

void ApplyPadCodes(CadstarRead& read) {
  std::map<std::string, const T_PadStack*> by_code;
  for (const T_PadStack& stack : read.PadStackList) by_code[stack.CodeId] = &stack;  // the last one wins
  if (by_code.empty()) return;
  for (T_Pad& pad : read.LibraryPads) {
    const auto found = by_code.find(pad.PadCode);
    if (found == by_code.end()) continue;
    const T_PadStack& stack = *found->second;
    LogLine(Format("%i %5.2f %5.2f %5.2f %5.2f", pad.PinNumber, pad.X, pad.Y, stack.SizeX, stack.SizeY));
    pad.Rotation = DegreesInTurn(static_cast<double>(pad.Rotation) + stack.Rotation);
    pad.Layer = stack.Layer;
    pad.Shape = stack.Shape;
    // A pad code too small to give a size keeps the placeholder size.
    if (stack.SizeX > 0 && stack.SizeY > 0) pad.SizeX = stack.SizeX, pad.SizeY = stack.SizeY;
    pad.is_throughhole = stack.is_throughhole;
    pad.Holesize = stack.Holesize;
  }
}

// A definition offset at the component: mirrored parts are seen from below
// (X negated), then the offset turns counter-clockwise with the part.
void Place(const T_Component& c, float& x, float& y) {
  if (c.Mirrored) x = -x;
  RotateCounterClockwise(x, y, c.Rotation);
  x += c.MidX;
  y += c.MidY;
}

// A part on the bottom has its copper and overlay there.
SharedText LayerOnSide(const SharedText& layer, bool top) {
  static const SharedText kTop("TOP"), kTopOverlay("TOPOVERLAY"), kBottom("BOTTOM"), kBottomOverlay("BOTTOMOVERLAY");
  if (top) return layer;
  if (layer == kTop) return kBottom;
  if (layer == kTopOverlay) return kBottomOverlay;
  return layer;
}

// A footprint's pattern name as its definition gives it, and shared once
// for every pad and outline line placed from it.
struct Footprint {
  const std::string* name;
  SharedText shared;
};

// What the components' references find in the library; the last
// definition of a name wins. Keys view the library's own texts.
struct LibraryIndex {
  std::map<std::string_view, Footprint> footprints;
  std::map<std::string_view, const std::string*> values;
  std::map<std::string_view, std::vector<const T_Pad*>> pads;
  std::map<std::string_view, std::vector<const T_Track*>> tracks;
};

// The pads or outline lines of each definition, in file order. They name
// it by a shared text, so they are gathered by its one copy first: the
// name is compared once per definition, not once per pad or corner.
template <typename Item>
std::map<std::string_view, std::vector<const Item*>> ByDefinition(const std::vector<Item>& items) {
  std::map<const std::string*, std::vector<const Item*>> by_copy;
  for (const Item& item : items) by_copy[&item.LibraryRef.str()].push_back(&item);
  std::map<std::string_view, std::vector<const Item*>> by_name;
  for (auto& [name, list] : by_copy) by_name.emplace(*name, std::move(list));
  return by_name;
}

LibraryIndex IndexLibrary(const CadstarRead& read) {
  LibraryIndex index;
  for (const T_SymDef& definition : read.SymDefList)
    index.footprints.insert_or_assign(definition.LibraryRef, Footprint{&definition.Pattern, definition.Pattern});
  for (const T_Part& part : read.PartList) index.values[part.PartName] = &part.Description;
  index.pads = ByDefinition(read.LibraryPads);
  index.tracks = ByDefinition(read.LibraryTracks);
  return index;
}

template <typename Value>
const Value* Find(const std::map<std::string_view, Value>& map, const std::string& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

template <typename Item>
const std::vector<const Item*>& ListOf(const std::map<std::string_view, std::vector<const Item*>>& map,
                                       const std::string& key) {
  static const std::vector<const Item*> kNone;
  const auto* list = Find(map, key);
  return list ? *list : kNone;
}

void PlaceDefinition(T_Component& c, const SharedText& pattern, const std::vector<const T_Pad*>& pads,
                     const std::vector<const T_Track*>& tracks) {
  for (const T_Pad* library_pad : pads) {
    T_Pad pad = *library_pad;
    pad.Designator = c.Designator;
    pad.Pattern = pattern;
    Place(c, pad.X, pad.Y);
    // Sizes stay positive; they change places when the part's angle and
    // the pad's own (its record's and its pad code's ORIENT) come to a
    // right angle. The part's angle alone once left a pad code turned by
    // 90 degrees lying the way it was drawn.
    const double turn = static_cast<double>(c.Rotation) + library_pad->Rotation;
    if (IsOddQuarterTurn(turn)) std::swap(pad.SizeX, pad.SizeY);
    pad.Rotation = DegreesInTurn(turn);
    pad.Layer = LayerOnSide(pad.Layer, c.is_top);
    pad.is_top = c.is_top;
    if (pad.is_throughhole) {
      c.is_throughhole = true;
      c.Holesize = std::fmax(c.Holesize, pad.Holesize);
    }
    PadList.push_back(pad);
  }
  if (tracks.empty()) return;
  const SharedText designator = c.Designator;
  for (const T_Track* library_track : tracks) {
    T_Track track = *library_track;
    track.Designator = designator;
    track.Pattern = pattern;
    Place(c, track.X1, track.Y1);
    Place(c, track.X2, track.Y2);
    track.Layer = LayerOnSide(track.Layer, c.is_top);
    track.is_top = c.is_top;
    TrackList.push_back(track);
  }
}

// Each component takes its footprint's name and its part's value, and its
// footprint's pads and outline, against one budget. A designator copied
// into each pad counts its bytes there; the outline lines share it. Past
// the budget the parts keep their short names and get nothing placed.
void NameAndPlaceComponents(const CadstarRead& read) {
  const LibraryIndex index = IndexLibrary(read);
  PlacedItemBudget budget;
  for (T_Component& c : ComponentList) {
    const Footprint* footprint = Find(index.footprints, c.PackageRef);
    const std::string* const* value = Find(index.values, c.PartRef);
    const auto& pads = ListOf(index.pads, c.PackageRef);
    const auto& tracks = ListOf(index.tracks, c.PackageRef);
    const size_t names = (footprint ? PlacedItemBudget::CopyCost(*footprint->name) : 0) +
                         (value ? PlacedItemBudget::CopyCost(**value) : 0);
    const size_t items = pads.size() * (1 + PlacedItemBudget::CopyCost(c.Designator)) + tracks.size();
    const bool fits = budget.Take(names + items, c.Designator);
    if (fits || names == 0) {
      if (footprint) c.Pattern = *footprint->name;
      if (value) c.Comment = **value;
    }
    if (!fits || (pads.empty() && tracks.empty())) continue;
    PlaceDefinition(c, footprint ? footprint->shared : SharedText(c.Pattern), pads, tracks);
  }
}

}  // namespace

void AssembleCadstarBoard(CadstarRead& read) {
  ApplyPadCodes(read);
  NameAndPlaceComponents(read);
  FinishCadstarBoard(read.Extent, read.Trace);
}

}  // namespace cadstar
