// After the last line the board is in pieces: components with a position,
// rotation and mirror flag but no footprint; symbols, whose pins are pads
// around the symbol's origin; padstacks; outline tracks. Here vias and
// board features go, every pad takes its padstack's geometry, each symbol's
// pads are centred on their extent and every component takes its symbol
// and places its pads and outline; last, the board moves to its outline's
// lower-left corner. Joins go by number through maps, so a
// large board stays linear; where numbers repeat, the later record wins,
// as it always did.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "model/text_helpers.h"
#include "readers/board_readers.h"
#include "readers/item_budget.h"
#include "readers/scan_orcad/orcad_min_read.h"
#include "readers/scan_orcad/orcad_record_text.h"

namespace orcad {
namespace {

// The numbers are the file's own, so they hash under the process's secret:
// a file of numbers that share one bucket would make every join a walk.
template <typename T>
using ByNumber = KeyedNumberMap<int, std::vector<T*>>;

// A symbol number is meant to belong to one component, whose pads and
// outline move with it; a file where thousands share one would move the
// same pads millions of times. One PlacedItemBudget holds for all the
// steps that move them.

ByNumber<T_Pad> PadsBySymbol() {
  ByNumber<T_Pad> pads;
  for (T_Pad& pad : PadList) pads[pad.SymbolNumber].push_back(&pad);
  return pads;
}

template <typename T>
const std::vector<T*>& Find(const ByNumber<T>& map, int number) {
  static const std::vector<T*> none;
  const auto found = map.find(number);
  return found == map.end() ? none : found->second;
}

void EraseViaComponents() {
  ComponentList.remove_if([](const T_Component& c) { return Contains(c.Comment, "VIA"); });
}

// The board size is the extent of the outline corners, wherever the
// outline starts.
void ShowOutlineSize() {
  OutlineBox box;
  if (OutlineCornerBox(box)) {
    PanelSettings.BoardSizeX = box.high_x - box.low_x;
    PanelSettings.BoardSizeY = box.high_y - box.low_y;
  }
  ShowBoardSize();
}

// Layout measures from a datum of the designer's choosing, often the
// board's centre; positions left there were negative and the run erased
// those parts. Everything moves so that the outline's lower-left corner
// is 0,0. A file without an outline keeps its own frame.
void MoveBoardToOutline() {
  OutlineBox box;
  if (OutlineCornerBox(box)) MoveBoardAndOutline(box.low_x, box.low_y);
}

// Symbols of vias, fiducial-vias, corner marks, breakaway tabs, holes and
// the board itself carry no parts.
bool IsBoardFeature(const std::string& pattern) {
  for (const char* word : {"FV", "VIA", "CORNER", "BREAKAWAY", "HOLE", "PCB"})
    if (Contains(pattern, word)) return true;
  return false;
}

void EraseBoardFeaturePads() {
  int erased = 0;
  // A symbol's pins stand together and share its name: a long name is
  // searched once for all of them, not once for each pin.
  SharedText looked_at;
  bool feature = false;
  for (auto pad = PadList.begin(); pad != PadList.end();) {
    if (!(pad->Pattern == looked_at)) {
      looked_at = pad->Pattern;
      feature = IsBoardFeature(looked_at);
    }
    if (feature) {
      pad = PadList.erase(pad);
      ++erased;
      continue;
    }
    LogLine(Format("%i %5.2f %5.2f %i", pad->PinNumber, pad->X, pad->Y, pad->SymbolNumber));
    ++pad;
  }
  LogLine(Format("No of pads erased: %i", erased));
}

void EraseViaPadStacks(OrcadMinRead& read) {
  const auto via = [](const T_PadStack& stack) { return Contains(stack.PadName, "VIA"); };
  const auto erased = std::count_if(read.PadStackList.begin(), read.PadStackList.end(), via);
  for (auto i = 0; i < erased; ++i) LogLine("padstack VIA erased");
  std::erase_if(read.PadStackList, via);
  LogLine(Format("No of padstacks erased: %i", static_cast<int>(erased)));
}

// Every pad takes the geometry of its padstack; of two stacks with one
// number the later decides.
void ApplyPadStacks(const OrcadMinRead& read) {
  ByNumber<T_Pad> pads;
  for (T_Pad& pad : PadList) pads[pad.PadStackNumber].push_back(&pad);
  KeyedNumberMap<int, size_t> deciding;
  for (size_t i = 0; i < read.PadStackList.size(); ++i) deciding[read.PadStackList[i].Number] = i;
  for (size_t i = 0; i < read.PadStackList.size(); ++i) {
    const T_PadStack& stack = read.PadStackList[i];
    if (deciding[stack.Number] != i) continue;
    for (T_Pad* pad : Find(pads, stack.Number)) {
      LogLine(Format("Padstack %i %5.2f %5.2f %5.2f %5.2f", pad->PinNumber, pad->X, pad->Y, stack.SizeX, stack.SizeY));
      pad->Rotation = stack.Rotation;
      pad->Layer = stack.Layer;
      pad->Shape = stack.Shape;
      pad->SizeX = stack.SizeX;
      pad->SizeY = stack.SizeY;
      pad->Holesize = stack.Holesize;
      pad->is_throughhole = stack.is_throughhole;
    }
  }
}

// From here on each pad holds its offset from the centre of its symbol's
// pads.
void CentreSymbols(OrcadMinRead& read, PlacedItemBudget& budget) {
  const ByNumber<T_Pad> pads = PadsBySymbol();
  for (T_SymDef& definition : read.SymDefList) {
    const std::vector<T_Pad*>& own = Find(pads, definition.SymbolNumber);
    if (own.empty()) continue;  // keeps the centre of its record
    float min_x = own.front()->X, max_x = min_x, min_y = own.front()->Y, max_y = min_y;
    for (const T_Pad* pad : own) {
      min_x = std::min(min_x, pad->X), max_x = std::max(max_x, pad->X);
      min_y = std::min(min_y, pad->Y), max_y = std::max(max_y, pad->Y);
    }
    definition.X = static_cast<float>((static_cast<double>(min_x) + max_x) * 0.5);
    definition.Y = static_cast<float>((static_cast<double>(min_y) + max_y) * 0.5);
  }
  for (const T_SymDef& definition : read.SymDefList) {
    const std::vector<T_Pad*>& own = Find(pads, definition.SymbolNumber);
    // The symbol refused is named by its number and name, as its SYM line
    // gives them; the name is made only for it.
    if (!budget.Hold(own.size())) {
      budget.Refuse(Format("symbol %i \"%s\"", definition.SymbolNumber, definition.Pattern.c_str()));
      break;
    }
    for (T_Pad* pad : own) pad->X -= definition.X, pad->Y -= definition.Y;
  }
}

void ErasePadsWithoutStack(const OrcadMinRead& read) {
  KeyedNumberSet<int> numbers;
  for (const T_PadStack& stack : read.PadStackList) numbers.insert(stack.Number);
  for (T_Pad& pad : PadList) pad.Matched = numbers.count(pad.PadStackNumber) > 0;
  PadList.remove_if([](const T_Pad& pad) { return !pad.Matched; });
  LogLine(Format("No of pads in list: %i", static_cast<int>(PadList.size())));
}

// A symbol's offsets on the board: mirrored (X negated) for a part on the
// other side, then turned counter-clockwise by the part's rotation.
void Turn(const T_Component& c, float& x, float& y) {
  if (c.Mirrored) x = -x;
  RotateCounterClockwise(x, y, c.Rotation);
}

std::string OtherSide(const std::string& layer) {
  if (layer == "TOP") return "BOTTOM";
  if (layer == "BOTTOM") return "TOP";
  if (layer == "TOPOVERLAY") return "BOTTOMOVERLAY";
  return layer;
}

void TakeSymbols(const OrcadMinRead& read, PlacedItemBudget& budget) {
  ByNumber<const T_SymDef> definitions;
  for (const T_SymDef& definition : read.SymDefList) definitions[definition.SymbolNumber].push_back(&definition);
  for (T_Component& c : ComponentList) {
    for (const T_SymDef* definition : Find(definitions, c.SymbolNumber)) {
      // The part holds a copy of the pattern, and its log line the
      // symbol's names and the part's value and designator: one part may
      // match thousands of symbols of its number.
      const size_t cost = 1 + PlacedItemBudget::CopyCost(definition->Pattern) * 2 +
                          PlacedItemBudget::CopyCost(definition->LibraryRef) +
                          PlacedItemBudget::CopyCost(c.Comment) + PlacedItemBudget::CopyCost(c.Designator);
      if (!budget.Take(cost, c.Designator)) return;
      std::string pattern = RemoveBrackets(definition->Pattern);
      CutAtLastUnderscore(pattern);
      c.Pattern = pattern;
      c.is_throughhole = definition->is_throughhole;
      c.Holesize = definition->Holesize;
      float dx = definition->X, dy = definition->Y;
      Turn(c, dx, dy);
      c.PadX = c.RefX = c.MidX;
      c.PadY = c.RefY = c.MidY;
      c.MidX += dx;
      c.MidY += dy;
      c.MinX = c.MaxX = c.MidX;
      c.MinY = c.MaxY = c.MidY;
      LogBoardText(Format("SYMDEF:%s %s %s %s", definition->LibraryRef.c_str(), definition->Pattern.c_str(),
                          c.Comment.c_str(), c.Designator.c_str()));
    }
  }
}

void PlaceOutlines(const OrcadMinRead& read, PlacedItemBudget& budget) {
  ByNumber<T_Track> tracks;
  for (T_Track* track : read.OverlayTracks) tracks[track->SymbolNumber].push_back(track);
  for (T_Component& c : ComponentList) {
    const std::vector<T_Track*>& own = Find(tracks, c.SymbolNumber);
    if (!budget.Take(own.size(), c.Designator)) return;
    for (T_Track* track : own) {
      Turn(c, track->X1, track->Y1);
      Turn(c, track->X2, track->Y2);
      track->X1 += c.MidX, track->Y1 += c.MidY;
      track->X2 += c.MidX, track->Y2 += c.MidY;
      if (c.Mirrored) track->Layer = OtherSide(track->Layer);
      c.Layer = track->Layer;
      c.is_throughhole = false;
    }
  }
}

void PlacePads(PlacedItemBudget& budget) {
  const ByNumber<T_Pad> pads = PadsBySymbol();
  for (T_Component& c : ComponentList) {
    const std::vector<T_Pad*>& own = Find(pads, c.SymbolNumber);
    if (!budget.Take(own.size(), c.Designator)) return;
    // Sizes stay positive; a quarter turn swaps them.
    const bool swap_sides = c.Rotation == 90 || c.Rotation == 270;
    for (T_Pad* pad : own) {
      Turn(c, pad->X, pad->Y);
      pad->X += c.MidX, pad->Y += c.MidY;
      c.PadX = pad->X, c.PadY = pad->Y;
      if (swap_sides) std::swap(pad->SizeX, pad->SizeY);
      pad->Matched = true;
      pad->Rotation = DegreesInTurn(static_cast<double>(pad->Rotation) + c.Rotation);
      if (c.Mirrored) pad->Layer = OtherSide(pad->Layer);
      pad->is_top = pad->Layer != "BOTTOM";
      c.Layer = pad->Layer;
      c.is_throughhole = pad->is_throughhole;
    }
  }
}

// A mirrored part stands on the bottom; its surface-mount kind says so in
// its layer too.
void SetSides() {
  for (T_Component& c : ComponentList) {
    c.is_top = !c.Mirrored;
    if (c.Mirrored && !c.is_throughhole) c.Layer = "BOTTOM";
  }
}

}  // namespace

void AssembleOrcadBoard(OrcadMinRead& read) {
  PlacedItemBudget budget;
  EraseViaComponents();
  ShowOutlineSize();
  EraseBoardFeaturePads();
  EraseViaPadStacks(read);
  ApplyPadStacks(read);
  CentreSymbols(read, budget);
  ErasePadsWithoutStack(read);
  TakeSymbols(read, budget);
  PlaceOutlines(read, budget);
  PlacePads(budget);
  SetSides();
  MoveBoardToOutline();
}

}  // namespace orcad
