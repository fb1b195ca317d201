// Board graphics (layerContents). Only layer 3, the board outline, is read:
// its lines become keepout tracks and outline corners, its arcs keepout
// arcs with their ends and extremes as corners. Pours, polygons, cut-outs
// and texts end the outline.
#include <array>
#include <cmath>
#include <string_view>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/geometry.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/scan_pcad/pcad_read.h"

namespace pcad {

namespace {
constexpr int kOutlineLayer = 3;

constexpr std::array<std::string_view, 8> kOutlineEnds = {
    "(pcbPoly", "(text", "(thermal", "((cutoutOutline", "(cutoutOutline", "(cutout", "((island", "triplePointArc"};

bool EndsOutline(const std::string& word) {
  if (word.empty() || word == ")") return true;
  for (std::string_view end : kOutlineEnds)
    if (word == end) return true;
  return false;
}

// "(line (pt 0.0 0.0) (pt 4000.0 0.0) (width 10.0) )": the file's width is
// not used, an outline is drawn 0.1 mm wide.
void AddOutlineLine(PcadRead& read, const std::vector<std::string>& words) {
  T_Track track = PcadLine(words, read.LengthUnit);
  track.Width = 0.1f;
  track.Layer = "KEEPOUT";
  TrackList.push_back(track);
  CornerList.push_back({track.X1, track.Y1});
  CornerList.push_back({track.X2, track.Y2});
  const std::string message =
      Format("Keepout Tracks: %6.2f, %6.2f, %6.2f, %6.2f", track.X1, track.Y1, track.X2, track.Y2);
  LogLine(message);
  TraceLine(read.Trace, message);
  BoardInfo.Version = "5.00TRUE";
}

// "(arc (pt 2000.0 0.0) (radius 500.0) (startAngle 0.0) (sweepAngle 180.0)
// (width 10.0) )": counter-clockwise from the start angle. Its two ends and
// the points where it reaches furthest out are outline corners: before, an
// arc added none, and a board whose edge bulges outwards (a round board,
// rounded ends) was measured without its bulge.
void AddOutlineArc(PcadRead& read, const std::vector<std::string>& words) {
  T_Arc arc = PcadArc(words, read.LengthUnit);
  arc.Layer = "KEEPOUT";
  ArcList.push_back(arc);
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  const double sweep = static_cast<double>(arc.EndAngle) - arc.StartAngle;
  for (const double angle : {static_cast<double>(arc.StartAngle), static_cast<double>(arc.EndAngle)}) {
    CornerList.push_back({arc.X + arc.Radius * static_cast<float>(std::cos(angle * kRadiansPerDegree)),
                          arc.Y + arc.Radius * static_cast<float>(std::sin(angle * kRadiansPerDegree))});
  }
  for (const T_Corner& point : ArcQuarterPoints(arc.X, arc.Y, arc.Radius, arc.StartAngle, sweep))
    CornerList.push_back(point);
}
}  // namespace

void ReadPcadLayerContents(PcadRead& read, const std::string& line) {
  const std::vector<std::string> words = PcadWords(line, read.Escapes);
  if (WordAt(words, 0) != "layerContents" || WordAt(words, 1) != "layerNumRef" ||
      WordAt(words, 2) != std::to_string(kOutlineLayer))
    return;
  std::string next;
  while (read.Lines.Next(next)) {
    std::string rest = next;
    const std::string first = SplitFirstWord(rest);
    if (EndsOutline(first)) return;
    if (first == "(line" || first == "line") {
      AddOutlineLine(read, PcadWords(next, read.Escapes));
    } else if (first == "(arc" || first == "arc") {
      AddOutlineArc(read, PcadWords(next, read.Escapes));
    }
  }
}

}  // namespace pcad
