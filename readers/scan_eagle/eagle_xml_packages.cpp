// The packages of an Eagle XML board: pads, lines, arcs and circles of every
// footprint, in package coordinates (millimetres, as Eagle XML stores them).
#include <cctype>
#include <cmath>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/globals.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "readers/scan_eagle/eagle_xml_attributes.h"
#include "readers/scan_eagle/eagle_xml_handlers.h"

namespace {

constexpr int kDimensionLayer = 20;

struct LayerWords {
  int layer;
  const char* wire;
  const char* smd;
  bool smd_top;
  const char* circle;
  bool circle_top;
};

// Eagle's layer numbers: 1 Top, 16 Bottom, 20 Dimension, 21/22 tPlace and
// bPlace (silkscreen), 51/52 tDocu and bDocu. Copper lines in a package are
// not kept as copper.
constexpr LayerWords kLayerWords[] = {
    {1, "DIRO", "TOP", true, "TOP", true},
    {16, "DIRO", "BOTTOM", false, "BOTTOM", false},
    {kDimensionLayer, "DIMENSION", "DIRO", true, "DIRO", true},
    {21, "TOPOVERLAY", "TOPOVERLAY", true, "TOPOVERLAY", true},
    {22, "BOTTOMOVERLAY", "BOTTOMOVERLAY", false, "BOTTOMOVERLAY", false},
    {51, "TOPOVERLAY", "DIRO", true, "TOPOVERLAY", true},
    {52, "BOTTOMOVERLAY", "DIRO", true, "BOTTOMOVERLAY", false},
};
constexpr LayerWords kOtherLayer = {0, "DIRO", "DIRO", true, "DIRO", true};

const LayerWords& WordsForLayer(int layer) {
  for (const LayerWords& words : kLayerWords)
    if (words.layer == layer) return words;
  return kOtherLayer;
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

T_Pad& AppendPackagePad(const EagleXmlRead& read, const EagleAttributes& tag) {
  T_Pad& pad = PackagePadList.emplace_back();
  pad.Pattern = read.PackageName;
  pad.LibraryRef = read.Library;
  pad.Name = tag.Text("name");
  pad.X = tag.Float("x");
  pad.Y = tag.Float("y");
  pad.Rotation = ParseEagleRotation(tag.Text("rot")).Angle;
  return pad;
}

void ReadWire(EagleXmlRead& read, const EagleAttributes& tag) {
  const float x1 = tag.Float("x1"), y1 = tag.Float("y1"), x2 = tag.Float("x2"), y2 = tag.Float("y2");
  const float width = tag.Float("width");
  const int layer = tag.Int("layer");
  // A wire with a curve attribute is an arc, whatever its value ("0"
  // included). Most wires of a package are straight, so the curve is read
  // on curved wires only, and once: the package's outline takes it in
  // double precision, as the board's own outline does; the arc drawn below
  // takes it narrowed to a float as TextToFloat narrows it.
  const bool curved = tag.Has("curve");
  double curve = 0;
  float arc_curve = 0;
  if (curved) {
    const std::string curve_text = tag.Text("curve");
    curve = TextToDouble(curve_text);
    arc_curve = StoreAsFloat(curve, curve_text);
  }
  if (layer == kDimensionLayer) {
    read.PackageOutline.corners.push_back({read.Library, read.PackageName, x1, y1});
    read.PackageOutline.corners.push_back({read.Library, read.PackageName, x2, y2});
    if (curved) read.PackageOutline.arcs.push_back({read.Library, read.PackageName, x1, y1, x2, y2, curve});
  }
  const std::string word = WordsForLayer(layer).wire;
  const bool is_top = word != "BOTTOMOVERLAY";
  if (curved) {
    float px = 0, py = 0;
    ArcFromChord(x1, y1, x2, y2, px, py, arc_curve);
    const float start_angle = SegmentAngle(px, py, x1, y1);
    const double dx = static_cast<double>(px) - x1, dy = static_cast<double>(py) - y1;
    const float radius = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    LogLine(Format("A2R %0.3f %0.3f", static_cast<double>(start_angle), static_cast<double>(radius)));
    T_Arc& arc = PackageArcList.emplace_back();
    arc.Pattern = read.PackageName;
    arc.LibraryRef = read.Library;
    arc.X = px;
    arc.Y = py;
    arc.Radius = radius;
    arc.StartAngle = start_angle;
    arc.EndAngle = 2 * arc_curve;
    arc.Width = width;
    arc.Layer = word;
    arc.is_top = is_top;
    return;
  }
  T_Track& track = PackageTrackList.emplace_back();
  track.Pattern = read.PackageName;
  track.LibraryRef = read.Library;
  track.X1 = x1;
  track.Y1 = y1;
  track.X2 = x2;
  track.Y2 = y2;
  track.Width = width;
  track.Layer = word;
  track.is_top = is_top;
}

void ReadSmd(const EagleXmlRead& read, const EagleAttributes& tag) {
  const LayerWords& words = WordsForLayer(tag.Int("layer"));
  T_Pad& pad = AppendPackagePad(read, tag);
  pad.SizeX = tag.Float("dx");
  pad.SizeY = tag.Float("dy");
  pad.Shape = "RECTANGLE";
  pad.Layer = words.smd;
  pad.is_top = words.smd_top;
}

void ReadCircle(const EagleXmlRead& read, const EagleAttributes& tag) {
  const LayerWords& words = WordsForLayer(tag.Int("layer"));
  T_Arc& arc = PackageArcList.emplace_back();
  arc.Pattern = read.PackageName;
  arc.LibraryRef = read.Library;
  arc.X = tag.Float("x");
  arc.Y = tag.Float("y");
  arc.Radius = tag.Float("radius");
  arc.Width = tag.Float("width");
  arc.Layer = words.circle;
  arc.is_top = words.circle_top;
}

// A through-hole pad: the land on all layers, then the hole. Without a
// diameter (or with 0, Eagle's "auto") the land is 1.6 times the drill.
void ReadThroughHolePad(const EagleXmlRead& read, const EagleAttributes& tag) {
  const float drill = tag.Float("drill");
  float diameter = tag.Float("diameter");
  if (diameter == 0) diameter = static_cast<float>(1.6 * static_cast<double>(drill));
  const std::string shape = UpperCase(tag.Text("shape"));
  const float length = shape == "LONG" ? 2 * diameter : diameter;

  T_Pad& land = AppendPackagePad(read, tag);
  land.SizeX = length;
  land.SizeY = diameter;
  land.Holesize = 0.4f;
  land.Shape = shape == "SQUARE" ? "RECTANGLE" : "ROUND";
  land.Layer = "MULTILAYER";
  land.is_top = true;

  T_Pad& hole = AppendPackagePad(read, tag);
  hole.SizeX = hole.SizeY = hole.Holesize = drill;
  hole.Shape = "ROUND";
  hole.Layer = "HOLE";
  hole.is_throughhole = true;
  hole.is_top = true;
}

}  // namespace

void ReadEaglePackageLine(EagleXmlRead& read, const EagleXmlPiece& piece) {
  const std::string_view word = piece.word;
  if (word == "<packages>" || word == "</package>") return;
  const EagleAttributes tag(piece.rest);
  if (word == "<package") read.PackageName = tag.Text("name");
  else if (word == "<wire") ReadWire(read, tag);
  else if (word == "<smd") ReadSmd(read, tag);
  else if (word == "<circle") ReadCircle(read, tag);
  else if (word == "<pad") ReadThroughHolePad(read, tag);
  // Texts, rectangles and holes of a package are not kept.
  else if (word == "<text" || word == "<rectangle" || word == "<hole") return;
  else
    TraceLine(read.trace,
              Format("Error in Pattern Line %i Unexpected input ", read.LineNumber) + std::string(piece.line));
}
