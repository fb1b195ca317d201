// The board assembly after the last line of a CADSTAR archive. The file
// names each component's footprint (symbol definition) and part only by
// reference: here they give the component its pattern and value, and the
// definition's pads, with their pad codes' shapes, sizes and drills, and
// its outline are placed at the component. Then the board is moved to its
// outline.
#include <cmath>
#include <map>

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

void NameFromLibrary(CadstarRead& read) {
  std::map<std::string, std::string> pattern_of, value_of;  // the last definition of a name wins
  for (const T_SymDef& definition : read.SymDefList) pattern_of[definition.LibraryRef] = definition.Pattern;
  for (const T_Part& part : read.PartList) value_of[part.PartName] = part.Description;
  for (T_Component& c : ComponentList) {
    if (auto found = pattern_of.find(c.PackageRef); found != pattern_of.end()) c.Pattern = found->second;
    if (auto found = value_of.find(c.PartRef); found != value_of.end()) c.Comment = found->second;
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

std::string LayerOnSide(const std::string& layer, bool top) {
  if (top) return layer;
  if (layer == "TOP") return "BOTTOM";
  if (layer == "TOPOVERLAY") return "BOTTOMOVERLAY";
  return layer;
}

void PlaceDefinition(T_Component& c, const std::vector<const T_Pad*>& pads,
                     const std::vector<const T_Track*>& tracks) {
  for (const T_Pad* library_pad : pads) {
    T_Pad pad = *library_pad;
    pad.Designator = c.Designator;
    pad.Pattern = c.Pattern;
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
  for (const T_Track* library_track : tracks) {
    T_Track track = *library_track;
    track.Designator = c.Designator;
    track.Pattern = c.Pattern;
    Place(c, track.X1, track.Y1);
    Place(c, track.X2, track.Y2);
    track.Layer = LayerOnSide(track.Layer, c.is_top);
    track.is_top = c.is_top;
    TrackList.push_back(track);
  }
}

void PlaceDefinitions(CadstarRead& read) {
  std::map<std::string, std::vector<const T_Pad*>> pads_of;
  std::map<std::string, std::vector<const T_Track*>> tracks_of;
  for (const T_Pad& pad : read.LibraryPads) pads_of[pad.LibraryRef].push_back(&pad);
  for (const T_Track& track : read.LibraryTracks) tracks_of[track.LibraryRef].push_back(&track);
  static const std::vector<const T_Pad*> kNoPads;
  static const std::vector<const T_Track*> kNoTracks;
  // Every placement copies its definition's pads and outline, so a short
  // file of many placements of a huge definition could ask for more memory
  // than there is.
  PlacedItemBudget budget;
  for (T_Component& c : ComponentList) {
    const auto pads = pads_of.find(c.PackageRef);
    const auto tracks = tracks_of.find(c.PackageRef);
    const auto& pad_list = pads == pads_of.end() ? kNoPads : pads->second;
    const auto& track_list = tracks == tracks_of.end() ? kNoTracks : tracks->second;
    if (!budget.Take(pad_list.size() + track_list.size(), c.Designator)) return;
    PlaceDefinition(c, pad_list, track_list);
  }
}

}  // namespace

void AssembleCadstarBoard(CadstarRead& read) {
  ApplyPadCodes(read);
  NameFromLibrary(read);
  PlaceDefinitions(read);
  FinishCadstarBoard(read.Extent, read.Trace);
}

}  // namespace cadstar
