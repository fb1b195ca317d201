#include "readers/scan_eagle/eagle_placement.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/globals.h"
#include "model/keyed_hash.h"
#include "readers/board_readers.h"
#include "readers/finite_numbers.h"
#include "readers/item_budget.h"
#include "readers/scan_eagle/eagle_outline_arcs.h"

namespace {

struct PackageGeometry {
  std::vector<const T_Pad*> pads;
  std::vector<const T_Track*> tracks;
  std::vector<const T_Arc*> arcs;
  std::vector<const T_E_PackageCorner*> corners;
  std::vector<const T_E_PackageArc*> outline_arcs;
  size_t pad_name_items = 0;  // each placed pad holds a copy of its name

  // What one placement adds to the board; an outline arc bulges at up to
  // four points.
  size_t Items() const { return pads.size() + tracks.size() + arcs.size() + corners.size() + 4 * outline_arcs.size(); }
};

// Every package's records, found by library and name in two look-ups, so
// placement takes time in proportion to what it places.
class PackageIndex {
 public:
  explicit PackageIndex(const T_E_PackageOutline& outline) {
    for (const T_Pad& pad : PackagePadList) {
      PackageGeometry& geometry = Add(pad.LibraryRef, pad.Pattern);
      geometry.pads.push_back(&pad);
      geometry.pad_name_items += PlacedItemBudget::CopyItems(pad.Name.size());
    }
    for (const T_Track& track : PackageTrackList) Add(track.LibraryRef, track.Pattern).tracks.push_back(&track);
    for (const T_Arc& arc : PackageArcList) Add(arc.LibraryRef, arc.Pattern).arcs.push_back(&arc);
    for (const T_E_PackageCorner& corner : outline.corners)
      Add(corner.LibraryRef, corner.Pattern).corners.push_back(&corner);
    for (const T_E_PackageArc& arc : outline.arcs) Add(arc.LibraryRef, arc.Pattern).outline_arcs.push_back(&arc);
  }

  const PackageGeometry* Find(const std::string& library, const std::string& package) const {
    if (const auto in_library = by_library_.find(library); in_library != by_library_.end()) {
      const auto found = in_library->second.find(package);
      if (found != in_library->second.end()) return &found->second;
    }
    auto by_name = first_by_name_.find(package);
    return by_name == first_by_name_.end() ? nullptr : by_name->second;
  }

 private:
  // Node-based maps: the geometry's address stays put as packages are added.
  // Library and package names are the file's own, so they hash under the
  // process's secret: names chosen to share a bucket cannot slow a look-up.
  using Packages = KeyedTextMap<PackageGeometry>;

  // A package's records follow each other in every list, and a library's
  // packages each other: a record of the package before takes it, and one
  // of the library before its packages, without hashing the names again,
  // however long they are.
  PackageGeometry& Add(const SharedText& library, const SharedText& package) {
    if (last_ && library == last_library_ && package == last_package_) return *last_;
    if (!packages_ || library != last_library_) {
      packages_ = &by_library_[library];
      last_library_ = library;
    }
    auto [it, added] = packages_->try_emplace(package);
    // Elements without a library (or of a library the board does not
    // hold) fall back to the first package of their name.
    if (added) first_by_name_.try_emplace(package, &it->second);
    last_package_ = package;
    last_ = &it->second;
    return it->second;
  }

  // Each library's name is kept once, however many packages it holds.
  KeyedTextMap<Packages> by_library_;
  KeyedTextMap<const PackageGeometry*> first_by_name_;
  SharedText last_library_, last_package_;
  Packages* packages_ = nullptr;
  PackageGeometry* last_ = nullptr;
};

// Eagle turns a package counter-clockwise by the element's angle and then,
// for a mirrored element, mirrors it across the element's vertical axis
// (the view from below). A pad at (-0.9, 0) of a part at MR270 thus lands
// at (0, 0.9), where the board's wires meet it.
class Placement {
 public:
  explicit Placement(const T_Component& c) : c_(c), swap_sizes_(SwapsSizes(c.Rotation)) {}

  void Offset(float& x, float& y) const {
    RotateCounterClockwise(x, y, c_.Rotation);
    if (c_.Mirrored) x = -x;
  }
  void Place(float x, float y, float& board_x, float& board_y) const {
    Offset(x, y);
    board_x = c_.MidX + x;
    board_y = c_.MidY + y;
  }
  // Sizes are lengths along the pad's sides: a part standing nearer upright
  // than level (between 45 and 135 degrees, or 225 and 315) swaps them; a
  // mirror leaves them as they are.
  void Size(float size_x, float size_y, float& out_x, float& out_y) const {
    out_x = std::fabs(swap_sizes_ ? size_y : size_x);
    out_y = std::fabs(swap_sizes_ ? size_x : size_y);
  }
  // The top copper and silkscreen of a mirrored part are on the bottom.
  // The layer stays shared: a pad takes it without hashing its name.
  SharedText Layer(const SharedText& layer, bool is_top) const {
    if (!c_.Mirrored || !is_top) return layer;
    static const SharedText kTop("TOP"), kBottom("BOTTOM"), kTopOverlay("TOPOVERLAY"), kBottomOverlay("BOTTOMOVERLAY");
    if (layer == kTop) return kBottom;
    if (layer == kTopOverlay) return kBottomOverlay;
    return layer;
  }

 private:
  static bool SwapsSizes(float rotation) {
    const double half_turn = std::isfinite(rotation) ? std::fmod(std::fabs(rotation), 180.0) : 0.0;
    return half_turn > 45.0 && half_turn < 135.0;
  }

  const T_Component& c_;
  const bool swap_sizes_;  // the part's turn, taken once for all its pads
};

void PlacePad(T_Component& c, const Placement& placement, const T_Pad& package_pad) {
  c.is_throughhole = package_pad.is_throughhole;
  T_Pad& pad = PadList.emplace_back(package_pad);
  pad.ComponentIndex = 1;
  pad.Designator = c.Designator;
  pad.LibraryRef.clear();
  pad.Layer = placement.Layer(package_pad.Layer, package_pad.is_top);
  placement.Place(package_pad.X, package_pad.Y, pad.X, pad.Y);
  placement.Size(package_pad.SizeX, package_pad.SizeY, pad.SizeX, pad.SizeY);
  if (pad.Name == "1") {
    c.PadX = pad.X;
    c.PadY = pad.Y;
  }
}

void PlaceTrack(const T_Component& c, const Placement& placement, const T_Track& package_track) {
  T_Track& track = TrackList.emplace_back();
  track.ComponentIndex = 1;
  track.Pattern = package_track.Pattern;
  track.Layer = placement.Layer(package_track.Layer, package_track.is_top);
  track.Width = 0;
  placement.Place(package_track.X1, package_track.Y1, track.X1, track.Y1);
  placement.Place(package_track.X2, package_track.Y2, track.X2, track.Y2);
  track.is_top = c.is_top;
}

void PlaceArc(const SharedText& designator, const Placement& placement, const T_Arc& package_arc) {
  T_Arc& arc = ArcList.emplace_back();
  arc.ComponentIndex = 1;
  arc.Designator = designator;
  arc.Pattern = package_arc.Pattern;
  placement.Place(package_arc.X, package_arc.Y, arc.X, arc.Y);
  arc.Radius = package_arc.Radius;
  arc.StartAngle = package_arc.StartAngle;
  arc.EndAngle = package_arc.EndAngle;
  arc.Layer = package_arc.Layer;
  arc.is_top = package_arc.is_top;
  arc.Width = 0;
}

// The arc's ends are placed like any point; a mirror turns it the other way.
void PlaceOutlineArc(const T_Component& c, const Placement& placement, const T_E_PackageArc& package_arc,
                     std::vector<T_Corner>& bulges) {
  float x1, y1, x2, y2;
  placement.Place(package_arc.X1, package_arc.Y1, x1, y1);
  placement.Place(package_arc.X2, package_arc.Y2, x2, y2);
  AddEagleArcBulges(x1, y1, x2, y2, c.Mirrored ? -package_arc.Sweep : package_arc.Sweep, bulges);
}

void PlacePackage(T_Component& c, const PackageGeometry& geometry, std::vector<T_Corner>& bulges) {
  const Placement placement(c);
  for (const T_Pad* pad : geometry.pads) PlacePad(c, placement, *pad);
  for (const T_Track* track : geometry.tracks) PlaceTrack(c, placement, *track);
  if (!geometry.arcs.empty()) {
    // Shared once for all the part's arcs, however long the designator.
    const SharedText designator(c.Designator);
    for (const T_Arc* arc : geometry.arcs) PlaceArc(designator, placement, *arc);
  }
  for (const T_E_PackageCorner* corner : geometry.corners) {
    T_Corner& board_corner = CornerList.emplace_back();
    placement.Place(corner->X, corner->Y, board_corner.X, board_corner.Y);
  }
  for (const T_E_PackageArc* arc : geometry.outline_arcs) PlaceOutlineArc(c, placement, *arc, bulges);
}

}  // namespace

size_t PlaceEaglePackages(const T_E_PackageOutline& package_outline, std::vector<T_Corner>& bulges,
                          EaglePlacementLimits& limits) {
  const PackageIndex index(package_outline);
  PlacedItemBudget& budget = limits.budget;
  size_t placed_parts = 0;
  size_t at = 0;
  for (T_Component& c : ComponentList) {
    if (at++ == limits.first_cut) budget.Refuse(c.Designator);
    // A part that names no package places nothing.
    const PackageGeometry* geometry = c.Pattern.empty() ? nullptr : index.Find(c.PackageRef, c.Pattern);
    if (geometry) {
      const size_t listed = limits.listed_bytes_per_pad ? limits.listed_bytes_per_pad(c) : 0;
      const size_t copies =
          geometry->pads.size() * PlacedItemBudget::CopyItems(c.Designator.size() + listed) + geometry->pad_name_items;
      if (budget.Take(geometry->Items() + copies, c.Designator)) {
        PlacePackage(c, *geometry, bulges);
      } else if (!geometry->pads.empty()) {
        // Left without geometry, the part is still mounted as its pads
        // would have mounted it.
        c.is_throughhole = geometry->pads.back()->is_throughhole;
      }
    }
    if (!budget.Spent()) ++placed_parts;
  }
  return placed_parts;
}

void ReportEagleBoardSize() {
  DropNonFiniteOutlinePoints();
  float x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  bool first = true;
  for (const T_Corner& corner : CornerList) {
    if (first) {
      x_min = x_max = corner.X;
      y_min = y_max = corner.Y;
      first = false;
      continue;
    }
    if (corner.X < x_min) x_min = corner.X;
    if (corner.Y < y_min) y_min = corner.Y;
    if (corner.X > x_max) x_max = corner.X;
    if (corner.Y > y_max) y_max = corner.Y;
  }
  PanelSettings.BoardBottomLeftX = 0;
  PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX = x_max - x_min;
  PanelSettings.BoardSizeY = y_max - y_min;
  ShowBoardSize();
}
