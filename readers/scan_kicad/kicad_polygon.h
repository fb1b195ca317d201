// Polygons of a .kicad_pcb: "(gr_poly" on the board, "(fp_poly" in a
// footprint and "(gr_poly" among a custom pad's primitives. KiCad 5 writes
// four points a line, KiCad 6 and 7 one point a line, KiCad 8 as many as
// fit before column 99, and logos or outlines run to thousands of points.
// So the polygon is read word by word over as many lines as it spans, and
// its layer, written after the points, decides at the end what it becomes:
// on Edge.Cuts the board's outline, elsewhere tracks on the mapped layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class OutputFile;

class KicadPolygonReader {
 public:
  enum class Owner { Board, Footprint, PadPrimitive };

  // True when the line begins a polygon group; `owner` tells whose.
  static bool StartsPolygon(std::string_view line, bool in_footprint, Owner& owner);

  void Start(Owner owner, int first_line);
  // Reads one line of the polygon (the first one with its keyword). Words
  // after the polygon's closing parenthesis are not read.
  void ReadLine(OutputFile& trace, std::string_view line);
  bool Open() const { return open_; }
  bool Complete() const { return open_ && stack_.empty() && started_; }
  // Turns what was read into corners, tracks and arcs. A polygon that never
  // closed still gives its points when its layer was read.
  void Finish(OutputFile& trace);

 private:
  enum class Group { Polygon, Points, Point, Arc, ArcStart, ArcMid, ArcEnd, Layer, Width, Other };
  struct Element {
    float x = 0, y = 0;  // the point, or where the arc begins
    bool arc = false;
    float mid_x = 0, mid_y = 0, end_x = 0, end_y = 0;
  };

  void OpenGroup();
  void NameGroup(std::string_view name);
  void CloseGroup();
  void Atom(std::string_view atom);
  Group Parent() const;

  void FinishOutline();
  void FinishTracks();

  Owner owner_ = Owner::Board;
  bool open_ = false;
  bool started_ = false;
  int first_line_ = 0;
  // Groups open inside the polygon; nesting beyond the few levels a polygon
  // has is only counted.
  std::vector<Group> stack_;
  int deeper_ = 0;
  bool name_pending_ = false;
  int numbers_ = 0;  // of the point or arc point in hand
  float number_[2] = {0, 0};
  Element arc_;
  bool arc_has_[3] = {false, false, false};
  std::string layer_;
  bool layer_seen_ = false;
  float width_ = 0;
  std::vector<Element> elements_;
};
