// The board assembly after the last line. The file gives placements apart
// from their library: pad styles, pattern definitions in their own
// coordinates and netlist values. Here every placed pattern takes its
// pattern name and value, its centre and its definition's pads, lines and
// arcs placed around it; then the board is moved to its outline.
#include <cmath>
#include <map>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/item_budget.h"
#include "readers/scan_pcad/pcad_read.h"

namespace pcad {

namespace {
using DefinitionIndex = std::map<std::string, const Definition*>;

// A flipped part's copper and overlay are on the other side: its
// definition is drawn from the top.
std::string LayerOnSide(const std::string& layer, bool mirrored) {
  if (!mirrored) return layer;
  if (layer == "TOP") return "BOTTOM";
  if (layer == "BOTTOM") return "TOP";
  if (layer == "TOPOVERLAY") return "BOTTOMOVERLAY";
  if (layer == "BOTTOMOVERLAY") return "TOPOVERLAY";
  return layer;
}

// How a definition's pads mount its part: as the last of them, on all
// layers when any is through-hole.
struct Mounting {
  bool any = false;
  bool through_hole = false;
  bool on_all_layers = false;
  void Add(const T_Pad& pad) {
    any = true;
    through_hole = pad.is_throughhole;
    on_all_layers = on_all_layers || pad.is_throughhole;
  }
};

// Library pads take their style's size, shape, layer and drill. A bare
// hole (mounting, locating) mounts nothing: an SMD connector with a
// locating hole last was read as through-hole and left out of the
// program. A definition of bare holes alone is mounted by them, as before.
void ApplyPadStyles(PcadRead& read) {
  for (Definition& definition : read.Definitions) {
    Mounting by_pads, by_bare_holes;
    for (T_Pad& pad : definition.Pads) {
      const auto found = read.PadStyles.find(pad.LibraryRef);
      if (found == read.PadStyles.end()) {
        by_pads.Add(pad);  // keeps its placeholders
        continue;
      }
      const T_SymDef& style = found->second.Record;
      pad.Holesize = style.Holesize;
      pad.SizeX = style.SizeX;
      pad.SizeY = style.SizeY;
      pad.Shape = style.Shape;
      pad.Layer = style.Layer;
      pad.is_throughhole = style.is_throughhole;
      (found->second.BareHole ? by_bare_holes : by_pads).Add(pad);
    }
    const Mounting& mounting = by_pads.any ? by_pads : by_bare_holes;
    definition.ThroughHole = mounting.through_hole;
    definition.OnAllLayers = mounting.on_all_layers;
  }
}

// What a placement takes from the library: the value and pattern name it
// copies, and the definition whose geometry it places.
struct LibraryShare {
  const std::string* comment = nullptr;
  const std::string* pattern = nullptr;
  const Definition* definition = nullptr;

  // What the part's own copies of the value and pattern name count.
  size_t NameItems() const {
    return (comment ? PlacedItemBudget::CopyCost(*comment) : 0) + (pattern ? PlacedItemBudget::CopyCost(*pattern) : 0);
  }
};

// Pattern name, value and the definition each placement shows. A netlist
// instance names the part's pattern and value; without one the pattern is
// the original name of the definition placed. The geometry comes from the
// definition the placement refers to, or else from one of the pattern's
// name.
LibraryShare FindInLibrary(const PcadRead& read, const T_Component& c, const DefinitionIndex& by_ref,
                           const DefinitionIndex& by_name) {
  LibraryShare share;
  const auto placed = by_ref.find(c.PatternRef);
  share.definition = placed == by_ref.end() ? nullptr : placed->second;
  const auto instance = read.Instances.find(c.Designator);
  const bool named = instance != read.Instances.end();
  if (named) share.comment = &instance->second.Comment;
  if (named && !instance->second.PatternName.empty()) {
    share.pattern = &instance->second.PatternName;
  } else if (share.definition) {
    share.pattern = &share.definition->Pattern.str();
  }
  if (!share.definition) {
    const auto by_pattern = by_name.find(share.pattern ? *share.pattern : c.Pattern);
    if (by_pattern != by_name.end()) share.definition = by_pattern->second;
  }
  return share;
}

// What placing `definition` once adds to the board: its lines and arcs,
// which share the designator, and its pads, each holding its own copy of
// the designator and of its number.
size_t PlacedItems(const Definition& definition, const std::string& designator) {
  return definition.Tracks.size() + definition.Arcs.size() +
         definition.Pads.size() * (1 + PlacedItemBudget::CopyCost(designator)) + definition.PadNameItems;
}

// The centre is the middle of the definition's pads, once.
void CentreOnPads(T_Component& c, const Definition& definition) {
  const T_Part& part = definition.Part;
  c.MinX = part.MinX, c.MinY = part.MinY;
  c.MaxX = part.MaxX, c.MaxY = part.MaxY;
  float x = (part.MaxX + part.MinX) * 0.5f;
  float y = (part.MaxY + part.MinY) * 0.5f;
  PlacePcadOffset(c.Mirrored, c.Rotation, x, y);
  c.MidX += x;
  c.MidY += y;
  c.is_throughhole = c.Holesize > 0.3f;
  LogBoardText(Format("ComponentXY's  %s  %5.2f   %5.2f  %5.2f  %5.2f  %5.2f ", c.Designator.c_str(), c.Holesize,
                      c.MidX, c.MidY, (c.MaxX + c.MinX) * 0.5f, (c.MaxY + c.MinY) * 0.5f));
}

// The definition's lines, arcs and pads around the placement
// point, on the part's side.
void PlaceGeometry(T_Component& c, const Definition& definition) {
  auto place = [&c](float& x, float& y) {
    PlacePcadOffset(c.Mirrored, c.Rotation, x, y);
    x += c.PadX;
    y += c.PadY;
  };
  // Shared once for the part rather than once for each of its lines and arcs:
  // a designator may be long.
  const SharedText designator = c.Designator;
  for (const T_Track& line : definition.Tracks) {
    T_Track track;
    track.Designator = designator;
    track.X1 = line.X1, track.Y1 = line.Y1, track.X2 = line.X2, track.Y2 = line.Y2;
    place(track.X1, track.Y1);
    place(track.X2, track.Y2);
    track.Width = line.Width;
    track.Layer = LayerOnSide(line.Layer, c.Mirrored);
    TrackList.push_back(track);
  }
  for (const T_Arc& library_arc : definition.Arcs) {
    T_Arc arc;
    arc.Designator = designator;
    arc.X = library_arc.X, arc.Y = library_arc.Y;
    place(arc.X, arc.Y);
    arc.Radius = library_arc.Radius;
    arc.StartAngle = library_arc.StartAngle;
    arc.EndAngle = library_arc.EndAngle;
    arc.Width = library_arc.Width;
    arc.Layer = LayerOnSide(library_arc.Layer, c.Mirrored);
    ArcList.push_back(arc);
  }
  if (!definition.Pads.empty()) {
    c.is_throughhole = definition.ThroughHole;
    if (definition.OnAllLayers) c.Layer = "MUL";
  }
  for (const T_Pad& library_pad : definition.Pads) {
    T_Pad pad;
    pad.Designator = c.Designator;
    pad.Pattern = definition.Pattern;
    pad.Name = library_pad.Name;
    pad.Shape = library_pad.Shape;
    pad.Holesize = library_pad.Holesize;
    pad.is_throughhole = library_pad.is_throughhole;
    pad.is_top = c.is_top;
    pad.X = library_pad.X, pad.Y = library_pad.Y;
    place(pad.X, pad.Y);
    // Sizes stay positive; they change places at right angles.
    const bool swap = IsOddQuarterTurn(static_cast<double>(c.Rotation) + library_pad.Rotation);
    pad.SizeX = swap ? library_pad.SizeY : library_pad.SizeX;
    pad.SizeY = swap ? library_pad.SizeX : library_pad.SizeY;
    pad.Rotation = 0;
    pad.Layer = library_pad.is_throughhole ? "MUL" : LayerOnSide(library_pad.Layer, c.Mirrored);
    PadList.push_back(pad);
  }
}

// The outline's lower-left corner becomes 0,0. The outline points
// themselves keep their coordinates.
void MoveBoardToOutline() {
  OutlineBox box;
  if (!OutlineCornerBox(box)) {
    // There is no board to measure; no size is made up for it.
    LogLine("No board outline (layer 3) in this file: board size 0.00 x 0.00");
    PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
    PanelSettings.BoardSizeX = PanelSettings.BoardSizeY = 0;
    return;
  }
  MoveBoard(box.low_x, box.low_y);
  PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX = box.high_x - box.low_x;
  PanelSettings.BoardSizeY = box.high_y - box.low_y;
}

}  // namespace

// A flipped pattern is turned first and mirrored after: boards written by
// other tools' exporters put a flipped part's pads on its tracks this way
// only. Mirroring first put a flipped part at 90 or 270 degrees on the
// wrong side of its origin (at 0 and 180 degrees the two orders agree).
void PlacePcadOffset(bool mirrored, float rotation, float& x, float& y) {
  RotateCounterClockwise(x, y, rotation);
  if (mirrored) x = -x;
}

void AssemblePcadBoard(PcadRead& read) {
  ApplyPadStyles(read);
  DefinitionIndex by_ref, by_name;
  for (Definition& definition : read.Definitions) {
    by_ref[definition.Part.PackageName] = &definition;  // the last of one name wins
    by_name[definition.Pattern] = &definition;
    for (const T_Pad& pad : definition.Pads) definition.PadNameItems += PlacedItemBudget::CopyCost(pad.Name);
  }
  PlacedItemBudget& budget = read.Budget;
  for (T_Component& c : ComponentList) {
    if (c.ID == read.FirstUncopied) budget.Refuse(c.Designator);
    const LibraryShare share = FindInLibrary(read, c, by_ref, by_name);
    const Definition* definition = share.definition;
    // One definition's original name, one pad's number or one instance's
    // value, given once, may be taken by thousands of placements, and each
    // copy counts. A part refused keeps none of the long texts.
    const size_t names = share.NameItems();
    const size_t items = definition ? PlacedItems(*definition, c.Designator) : 0;
    if (definition && definition->HasPads) CentreOnPads(c, *definition);
    const bool fits = budget.Take(names + items, c.Designator);
    if (fits || names == 0) {
      if (share.comment) c.Comment = *share.comment;
      if (share.pattern) c.Pattern = *share.pattern;
    }
    if (definition && fits) PlaceGeometry(c, *definition);
  }
  MoveBoardToOutline();
  // A designator holding a '#' is no part to place.
  ComponentList.remove_if([](const T_Component& c) { return c.Designator.find('#') != std::string::npos; });
  ShowBoardSize();
}

}  // namespace pcad
