// Placing Eagle package geometry on the board. A board file stores each
// footprint once, in package coordinates; every component refers to its
// package by library and name and gives a position, an angle and a mirror
// flag. Placement copies the package's pads, lines, arcs and outline points
// onto the board for every component that uses it.
#pragma once

#include <string>
#include <vector>

// One end of an outline (dimension) wire drawn inside a package, in package
// coordinates; it joins the board outline wherever the package is placed.
struct T_E_PackageCorner {
  std::string LibraryRef;
  std::string Pattern;
  float X = 0, Y = 0;
};

// Package records (PackagePadList, PackageTrackList, PackageArcList) belong
// to a component when their LibraryRef and Pattern equal the component's
// PackageRef (its library key) and Pattern; a component whose library holds
// no such package takes the first package of that name in any library.
// Fills PadList, TrackList, ArcList and CornerList, and each component's
// is_throughhole, PadX and PadY.
void PlaceEaglePackages(const std::vector<T_E_PackageCorner>& package_corners);

// The board size from the outline corners (CornerList), shown in the
// Origin Calculator; no corner gives 0 by 0.
void ReportEagleBoardSize();
