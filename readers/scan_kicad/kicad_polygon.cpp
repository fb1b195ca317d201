/*
 * Reads one polygon group of a .kicad_pcb word by word over as many lines as it spans.
 * StartsPolygon recognizes the opening line and its owner, and Start clears the state. ReadLine
 * feeds each line through OpenGroup, NameGroup, Atom and CloseGroup, which keep a stack of open
 * group kinds and turn each closed point or complete arc into an element. Finish comes last: once
 * the layer is known, it sends the elements to the board outline or to tracks.
 */
#include "readers/scan_kicad/kicad_polygon.h"

#include <algorithm>
#include <array>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_kicad/kicad_footprint_geometry.h"
#include "readers/scan_kicad/kicad_outline.h"
#include "readers/scan_kicad/kicad_registers.h"

namespace {

// A polygon nests four groups deep at most ((arc (start ...))); deeper
// groups of a damaged file are only counted.
constexpr size_t kKeptDepth = 16;

// Bytes 0 to 32 all count as blanks, so tabs, line ends and other control codes separate words as
// a space does.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The bytes that end a number or name: blanks and codes up to 32,
// parentheses and quotes. One look-up per byte of the point lists.
constexpr std::array<bool, 256> kEndsAtom = [] {
  std::array<bool, 256> ends{};
  for (int c = 0; c <= 32; ++c) ends[static_cast<size_t>(c)] = true;
  for (unsigned char c : {'(', ')', '"'}) ends[c] = true;
  return ends;
}();

// A word matches only whole, followed by a blank, a parenthesis or the text's end, so a longer
// keyword sharing the prefix is not taken.
bool BeginsWithWord(std::string_view text, std::string_view word) {
  if (text.substr(0, word.size()) != word) return false;
  return text.size() == word.size() || IsBlank(text[word.size()]) || text[word.size()] == '(' ||
         text[word.size()] == ')';
}

float Length(std::string_view text) { return LengthToMmKicad(text, kicad::LengthUnit); }

}  // namespace

bool KicadPolygonReader::StartsPolygon(std::string_view line, bool in_footprint, Owner& owner) {
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  line.remove_prefix(start);
  // Inside a footprint a "(gr_poly" is one of a custom pad's primitives.
  if (BeginsWithWord(line, "(gr_poly")) {
    owner = in_footprint ? Owner::PadPrimitive : Owner::Board;
    return true;
  }
  if (in_footprint && BeginsWithWord(line, "(fp_poly")) {
    owner = Owner::Footprint;
    return true;
  }
  return false;
}

void KicadPolygonReader::Start(Owner owner, int first_line) {
  owner_ = owner;
  open_ = true;
  started_ = false;
  first_line_ = first_line;
  stack_.clear();
  deeper_ = 0;
  name_pending_ = false;
  numbers_ = 0;
  for (bool& has : arc_has_) has = false;
  layer_.clear();
  layer_seen_ = false;
  width_ = 0;
  elements_.clear();
}

void KicadPolygonReader::ReadLine(OutputFile& trace, std::string_view line) {
  if (!open_) return;
  if (owner_ == Owner::Footprint) TraceLine(trace, line);
  size_t i = 0;
  // Reading stops once the polygon's own closing parenthesis empties the stack, so later words on
  // the line are left unread.
  while (i < line.size() && !Complete()) {
    char c = line[i];
    if (IsBlank(c)) {
      ++i;
    } else if (c == '(') {
      OpenGroup();
      ++i;
    } else if (c == ')') {
      CloseGroup();
      ++i;
    } else if (c == '"') {
      // KiCad 6 on escapes a quote inside a text with a backslash; a text
      // left open ends with its line.
      const size_t end = std::min(SexprClosingQuote(line, i), line.size());
      Atom(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = i;
      while (end < line.size() && !kEndsAtom[static_cast<unsigned char>(line[end])]) ++end;
      Atom(line.substr(i, end - i));
      i = end;
    }
  }
}

KicadPolygonReader::Group KicadPolygonReader::Parent() const {
  return stack_.size() >= 2 ? stack_[stack_.size() - 2] : Group::Other;
}

void KicadPolygonReader::OpenGroup() {
  started_ = true;
  name_pending_ = false;
  // Beyond kKeptDepth levels, or inside a group already only counted, a group just raises deeper_,
  // and its words are dropped until the matching closings bring deeper_ back to 0.
  if (deeper_ > 0 || stack_.size() >= kKeptDepth) {
    ++deeper_;
    return;
  }
  // The first group is the polygon itself, whose keyword needs no naming; each group inside starts
  // as Other and takes its kind from its first word.
  stack_.push_back(stack_.empty() ? Group::Polygon : Group::Other);
  name_pending_ = stack_.size() > 1;
}

void KicadPolygonReader::NameGroup(std::string_view name) {
  Group parent = Parent();
  Group& group = stack_.back();
  // A layer or width among the points is that of a point list left open.
  bool at_top = parent == Group::Polygon || parent == Group::Points;
  // A kind depends on the parent: "xy" makes a point only directly inside "pts", and "start" makes
  // an arc point only inside "arc"; any other name leaves the group Other, whose words are
  // ignored.
  if (parent == Group::Polygon && name == "pts") group = Group::Points;
  else if (at_top && name == "layer") group = Group::Layer;
  else if (name == "width") group = Group::Width;  // also inside "(stroke"
  else if (parent == Group::Points && name == "xy") group = Group::Point;
  else if (parent == Group::Points && name == "arc") group = Group::Arc;
  else if (parent == Group::Arc && name == "start") group = Group::ArcStart;
  else if (parent == Group::Arc && name == "mid") group = Group::ArcMid;
  else if (parent == Group::Arc && name == "end") group = Group::ArcEnd;
  // A new arc forgets which of its points were read, so the points left in arc_ by an earlier arc
  // cannot complete it.
  if (group == Group::Arc) {
    for (bool& has : arc_has_) has = false;
  }
  numbers_ = 0;
}

void KicadPolygonReader::Atom(std::string_view atom) {
  if (name_pending_) {
    name_pending_ = false;
    NameGroup(atom);
    return;
  }
  if (deeper_ > 0 || stack_.empty()) return;
  switch (stack_.back()) {
    case Group::Point:
    case Group::ArcStart:
    case Group::ArcMid:
    case Group::ArcEnd:
      // Only the first two numbers count; for (xy 1 2 3) the 3 is dropped, and the point still
      // closes with two.
      if (numbers_ < 2) number_[numbers_++] = Length(atom);
      break;
    case Group::Layer:
      if (!layer_seen_) {
        layer_.assign(atom);
        layer_seen_ = true;
      }
      break;
    case Group::Width: width_ = Length(atom); break;
    default: break;
  }
}

void KicadPolygonReader::CloseGroup() {
  name_pending_ = false;
  if (deeper_ > 0) {
    --deeper_;
    return;
  }
  if (stack_.empty()) return;
  Group group = stack_.back();
  // The count is taken before numbers_ is reset; a point with fewer than two numbers gives no
  // element.
  bool two_numbers = numbers_ == 2;
  stack_.pop_back();
  numbers_ = 0;
  if (group == Group::Point && two_numbers) {
    Element& point = elements_.emplace_back();
    point.x = number_[0];
    point.y = number_[1];
  } else if (group == Group::ArcStart && two_numbers) {
    arc_.x = number_[0];
    arc_.y = number_[1];
    arc_has_[0] = true;
  } else if (group == Group::ArcMid && two_numbers) {
    arc_.mid_x = number_[0];
    arc_.mid_y = number_[1];
    arc_has_[1] = true;
  } else if (group == Group::ArcEnd && two_numbers) {
    arc_.end_x = number_[0];
    arc_.end_y = number_[1];
    arc_has_[2] = true;
  } else if (group == Group::Arc && arc_has_[0] && arc_has_[1] && arc_has_[2]) {
    Element& arc = elements_.emplace_back(arc_);
    arc.arc = true;
  }
}

namespace {

// Walks the polygon's edges: a straight edge between consecutive points
// (and from the last point back to the first, as KiCad closes every
// polygon), an arc edge for each arc. Edges of no length are left out.
template <class Element, class SegmentFn, class ArcFn>
void WalkEdges(const std::vector<Element>& elements, SegmentFn segment, ArcFn arc) {
  if (elements.empty()) return;
  const Element& first = elements.front();
  float x = first.x, y = first.y;
  for (const Element& e : elements) {
    // For the points (0,0), (10,0) and (10,5), the first pass draws nothing, the next two draw
    // (0,0)-(10,0) and (10,0)-(10,5), and the closing edge (10,5)-(0,0) follows the loop.
    if (x != e.x || y != e.y) segment(x, y, e.x, e.y);
    if (e.arc) {
      arc(e);
      x = e.end_x;
      y = e.end_y;
    } else {
      x = e.x;
      y = e.y;
    }
  }
  if (x != first.x || y != first.y) segment(x, y, first.x, first.y);
}

}  // namespace

void KicadPolygonReader::FinishOutline() {
  // Only plain points become corners here; each arc adds its own ends and extremes as it is drawn.
  for (const Element& e : elements_)
    if (!e.arc) AddKicadOutlineCorner(e.x, e.y);
  float width = width_;
  WalkEdges(
      elements_, [width](float x1, float y1, float x2, float y2) { AddKicadOutlineTrack(x1, y1, x2, y2, width); },
      [width](const Element& a) {
        AddKicadOutlineArcThroughPoints(a.x, a.y, a.mid_x, a.mid_y, a.end_x, a.end_y, width);
      });
  LogLine(Format("Keepout Polygon: %i points", static_cast<int>(elements_.size())));
}

// Off the outline a polygon is drawing only: its arcs are kept as two
// straight edges through their mid point.
void KicadPolygonReader::FinishTracks() {
  // A footprint's points are relative to the footprint: each start, mid and end point is turned by
  // the footprint's orientation, then moved by its position.
  if (owner_ == Owner::Footprint) {
    for (Element& e : elements_) {
      RotateFootprintOffset(e.x, e.y, kicad::CurrentOrientation);
      RotateFootprintOffset(e.mid_x, e.mid_y, kicad::CurrentOrientation);
      RotateFootprintOffset(e.end_x, e.end_y, kicad::CurrentOrientation);
      e.x += kicad::CurrentPosX;
      e.y += kicad::CurrentPosY;
      e.mid_x += kicad::CurrentPosX;
      e.mid_y += kicad::CurrentPosY;
      e.end_x += kicad::CurrentPosX;
      e.end_y += kicad::CurrentPosY;
    }
  }
  const SharedText& layer = KicadGraphicLayer(layer_);
  float width = width_;
  auto segment = [&layer, width](float x1, float y1, float x2, float y2) {
    AddKicadTrack(x1, y1, x2, y2, width, layer);
  };
  WalkEdges(elements_, segment, [&segment](const Element& a) {
    segment(a.x, a.y, a.mid_x, a.mid_y);
    segment(a.mid_x, a.mid_y, a.end_x, a.end_y);
  });
}

void KicadPolygonReader::Finish(OutputFile& trace) {
  if (!open_) return;
  if (!Complete()) {
    std::string message = Format("Error in $POLYGON Line %i Polygon not closed", first_line_);
    LogLine(message);
    TraceLine(trace, message);
  }
  // A pad primitive's polygon, or one without a layer or without points, gives nothing; a
  // footprint polygon on Edge.Cuts becomes tracks, not outline.
  if (owner_ != Owner::PadPrimitive && layer_seen_ && !elements_.empty()) {
    if (owner_ == Owner::Board && layer_ == "Edge.Cuts") FinishOutline();
    else FinishTracks();
  }
  if (owner_ == Owner::Board) TraceLine(trace, "");
  open_ = false;
  stack_.clear();
  elements_.clear();
}
