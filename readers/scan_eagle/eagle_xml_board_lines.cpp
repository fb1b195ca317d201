// The elements (placed parts), the board drawing and the signals of an
// Eagle XML board.
#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_helpers.h"
#include "readers/scan_eagle/eagle_xml_attributes.h"
#include "readers/scan_eagle/eagle_outline_arcs.h"
#include "readers/scan_eagle/eagle_xml_handlers.h"

namespace {

constexpr int kDimensionLayer = 20;

void ReadElement(EagleXmlRead& read, const EagleAttributes& tag, std::string_view line) {
  const T_E_Rotation rotation = ParseEagleRotation(tag.Text("rot"));
  T_Component& c = ComponentList.emplace_back();
  c.ID = 1;
  c.Designator = tag.Text("name");
  c.Pattern = tag.Text("package");
  c.Comment = tag.Text("value");
  c.PackageRef = EagleLibraryKey(tag.Text("library"), tag.Text("library_urn"));
  c.MidX = c.MinX = c.MaxX = tag.Float("x");
  c.MidY = c.MinY = c.MaxY = tag.Float("y");
  c.Rotation = rotation.Angle;
  c.Mirrored = rotation.Mirror;
  // A mirrored element sits on the bottom. Its side is the component's
  // layer, whatever its package's pads are called.
  c.is_top = !rotation.Mirror;
  c.Layer = c.is_top ? "TOP" : "BOTTOM";
  LogBoardText(Format("Component:  %s  %s  %s ", c.Designator.c_str(), c.Pattern.c_str(), c.Comment.c_str()));
  TraceLine(read.trace, line);
}

void ReadOutlineWire(EagleXmlRead& read, const EagleAttributes& tag) {
  if (tag.Int("layer") != kDimensionLayer) return;
  T_Track& track = TrackList.emplace_back();
  track.ComponentIndex = 1;
  track.X1 = tag.Float("x1");
  track.Y1 = tag.Float("y1");
  track.X2 = tag.Float("x2");
  track.Y2 = tag.Float("y2");
  track.Width = 1.0f;
  track.Layer = "DIMENSION";
  track.is_top = true;
  CornerList.push_back({track.X1, track.Y1});
  CornerList.push_back({track.X2, track.Y2});
  // A curved edge bulges beyond its ends (its ends alone would cut the
  // bulge off: a board whose bottom edge curves outwards would read short
  // and place every part that much too low). The line stays its chord. The
  // curve is read in double precision: near a whole turn the circle's size
  // hangs on the few hundredths of a degree left of it, and the curve as a
  // float (359.7 reads as 359.70001) would draw a circle 572.982 mm across
  // where the arc's is 572.958.
  if (tag.Has("curve"))
    AddEagleArcBulges(track.X1, track.Y1, track.X2, track.Y2, tag.Double("curve"), read.OutlineBulges);
}

void ReadBoardCircle(const EagleAttributes& tag) {
  T_Arc& arc = ArcList.emplace_back();
  arc.ComponentIndex = 1;
  arc.X = tag.Float("x");
  arc.Y = tag.Float("y");
  arc.Radius = tag.Float("radius");
  arc.Width = tag.Float("width");
  arc.StartAngle = 0;
  arc.EndAngle = 360;
  arc.Layer = "TOPOVERLAY";
  arc.is_top = true;
}

void ReadBoardHole(const EagleAttributes& tag) {
  T_Pad& pad = PadList.emplace_back();
  pad.ComponentIndex = 1;
  pad.X = tag.Float("x");
  pad.Y = tag.Float("y");
  pad.SizeX = pad.SizeY = pad.Holesize = tag.Float("drill");
  pad.Shape = "ROUND";
  pad.Layer = "HOLE";
  pad.Pattern = "Board";
  pad.is_throughhole = true;
  pad.is_top = true;
}

}  // namespace

std::string EagleLibraryKey(const std::string& name, const std::string& urn) {
  return urn.empty() ? name : name + '\n' + urn;
}

void ReadEagleElementLine(EagleXmlRead& read, const EagleXmlPiece& piece) {
  const std::string_view word = piece.word;
  if (word == "<elements>") return;
  if (word == "<element") {
    ReadElement(read, EagleAttributes(piece.rest), piece.line);
  } else if (word == "<attribute") {
    // The attribute's name, place and size say nothing about the part.
    TraceLine(read.trace, EagleAttributes(piece.rest).RestAfter(6));
  } else {
    const std::string message =
        Format("Error in CompInst Line %i Unexpected input ", read.LineNumber) + std::string(piece.line);
    LogBoardText(message);
    TraceLine(read.trace, message);
  }
}

void ReadEaglePlainLine(EagleXmlRead& read, const EagleXmlPiece& piece) {
  const std::string_view word = piece.word;
  if (word == "<packages>" || word == "<board>" || word == "<plain>" || word == "<description>") return;
  if (word == "<wire") ReadOutlineWire(read, EagleAttributes(piece.rest));
  else if (word == "<circle") ReadBoardCircle(EagleAttributes(piece.rest));
  else if (word == "<hole") ReadBoardHole(EagleAttributes(piece.rest));
  else if (word == "<text") TraceLine(read.trace, TrimLeftText(std::string(piece.rest)));
  // Rectangles and pads of the board drawing are not kept.
  else if (word == "<rectangle" || word == "<pad") return;
  else
    TraceLine(read.trace,
              Format("Error in Board Outline %i Unexpected input ", read.LineNumber) + std::string(piece.line));
}

void ReadEagleSignalLine(EagleXmlRead& read, const EagleXmlPiece& piece) {
  // A signal's wires, vias and holes are copper of no part: nothing is kept.
  for (std::string_view known : {"<signal>", "<signal", "<contactref", "<wire", "<hole", "<via"})
    if (piece.word == known) return;
  TraceLine(read.trace, Format("Error in Signal Line %i Unexpected input ", read.LineNumber) + std::string(piece.line));
}
