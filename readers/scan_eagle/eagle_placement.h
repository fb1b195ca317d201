// Placing Eagle package geometry on the board. A board file stores each
// footprint once, in package coordinates; every component refers to its
// package by library and name and gives a position, an angle and a mirror
// flag. Placement copies the package's pads, lines, arcs and outline points
// onto the board for every component that uses it.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "model/shared_text.h"
#include "readers/item_budget.h"

// One end of an outline (dimension) wire drawn inside a package, in package
// coordinates; it joins the board outline wherever the package is placed.
struct T_E_PackageCorner {
  SharedText LibraryRef;
  SharedText Pattern;
  float X = 0, Y = 0;
};

// An outline (dimension) arc drawn inside a package, in package coordinates:
// from its first end to its second, turning Sweep degrees (counter-clockwise
// when positive). Its ends are corners of their own; where it bulges beyond
// them is found once it is placed, turned and mirrored with its part.
struct T_E_PackageArc {
  SharedText LibraryRef;
  SharedText Pattern;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double Sweep = 0;
};

// A package's outline as a reader collects it for placement.
struct T_E_PackageOutline {
  std::vector<T_E_PackageCorner> corners;
  std::vector<T_E_PackageArc> arcs;
};

// Package records (PackagePadList, PackageTrackList, PackageArcList) belong
// to a component when their LibraryRef and Pattern equal the component's
// PackageRef (its library key) and Pattern; a component whose library holds
// no such package takes the first package of that name in any library.
// Fills PadList, TrackList, ArcList and CornerList (the packages' outline
// corners), `bulges` (where their outline arcs bulge, eagle_outline_arcs.h),
// and each component's is_throughhole, PadX and PadY.
//
// Parts take their geometry from `limits.budget` (readers/
// item_budget.h), in the list's order: a pad counts its designator and
// name, which it holds as copies, and `limits.listed_bytes_per_pad` more
// bytes for each pad that the reader lists with its part afterwards. The
// parts from the first one that does not fit on, or from `limits.first_cut`
// on, keep their place but get no geometry. Returns how many parts, from
// the first, took theirs.
inline constexpr size_t kEagleNoCut = static_cast<size_t>(-1);
struct EaglePlacementLimits {
  PlacedItemBudget budget;
  size_t first_cut = kEagleNoCut;  // a part the reader cut before placement
  size_t (*listed_bytes_per_pad)(const T_Component&) = nullptr;
};
size_t PlaceEaglePackages(const T_E_PackageOutline& package_outline, std::vector<T_Corner>& bulges,
                          EaglePlacementLimits& limits);

// The board size from the outline corners (CornerList), shown in the
// Origin Calculator; no corner gives 0 by 0.
void ReportEagleBoardSize();
