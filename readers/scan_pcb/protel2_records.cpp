// The records of a Protel 2.x board: a keyword line, then lines of numbers
// in millionths of an inch and lines of text. Keywords are found anywhere
// in their line.
#include <string>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/units.h"
#include "readers/placement_rows.h"
#include "readers/scan_pcb/pad_step.h"
#include "readers/scan_pcb/protel2_read.h"

namespace {

using Scan = EarlyProtelLines::Scan;

float Mm(double microinch) { return StoreAsFloat(MicroinchToMm(static_cast<float>(microinch))); }

// What a pad's layer code makes of the pad and of its component.
struct PadLayer {
  int code;
  const char* pad_layer;
  const char* component_layer;
  bool is_top, is_throughhole;
};
constexpr PadLayer kPadLayers[] = {
    {1, "TOP", "TOP", true, false},
    {16, "BOT", "BOTTOM", false, false},
    {34, "MUL", "MUL", false, true},
};

const PadLayer* PadLayerOf(int code) {
  for (const PadLayer& layer : kPadLayers)
    if (layer.code == code) return &layer;
  return nullptr;
}

const char* OverlayLayerOf(int code) {
  if (code == 17) return "TOPOVERLAY";
  if (code == 18) return "BOTTOMOVERLAY";
  return nullptr;
}

const char* ShapeOf(int code) {
  if (code == 2) return "RECTANGLE";
  if (code == 6) return "TERMINATOR";
  return "ROUND";
}

constexpr int kKeepOutCode = 28;

// The numbers of a record the outline pass has no use for are passed over
// unread (Bad: nothing is taken from them).
Scan NumbersUnlessOutlinePass(EarlyProtelLines& lines, const Protel2Read& read, std::string_view kinds, double* out,
                      const char* record) {
  if (read.outline_only) return lines.Skip(1) ? Scan::Bad : Scan::End;
  return lines.Numbers(kinds, out, record);
}

// The board box: smallest and largest end-point coordinates of the pass's
// keep-out tracks.
void WidenOutlineBox(const T_Track& track, Protel2Read& read) {
  if (read.first_outline) {
    read.first_outline = false;
    PanelSettings.BoardBottomLeftX = PanelSettings.BoardSizeX = track.X1;
    PanelSettings.BoardBottomLeftY = PanelSettings.BoardSizeY = track.Y1;
  }
  for (const float x : {track.X1, track.X2}) {
    if (x < PanelSettings.BoardBottomLeftX) PanelSettings.BoardBottomLeftX = x;
    if (x > PanelSettings.BoardSizeX) PanelSettings.BoardSizeX = x;
  }
  for (const float y : {track.Y1, track.Y2}) {
    if (y < PanelSettings.BoardBottomLeftY) PanelSettings.BoardBottomLeftY = y;
    if (y > PanelSettings.BoardSizeY) PanelSettings.BoardSizeY = y;
  }
}

// Numbers 3 to 6 of a track record are its end points, 7 its width.
void SetTrackGeometry(T_Track& track, const double* n, const Protel2Read& read) {
  track.X1 = Mm(n[2]) - read.origin_x;
  track.Y1 = Mm(n[3]) - read.origin_y;
  track.X2 = Mm(n[4]) - read.origin_x;
  track.Y2 = Mm(n[5]) - read.origin_y;
  track.Width = Mm(n[6]);
}

bool ReadFreeTrack(EarlyProtelLines& lines, Protel2Read& read) {
  double n[8];
  const Scan scan = lines.Numbers("iifffffi", n, "FT");
  if (scan == Scan::End) return false;
  if (scan == Scan::Read && static_cast<int>(n[7]) == kKeepOutCode) {
    T_Track& track = TrackList.emplace_back();
    track.Layer = "KEEPOUT";
    track.is_top = true;
    SetTrackGeometry(track, n, read);
    if (read.outline_only)
      LogLine(Format("Keepout Tracks: %6.2f, %6.2f, %6.2f, %6.2f", track.X1, track.Y1, track.X2, track.Y2));
    WidenOutlineBox(track, read);
  }
  return lines.Skip(1);
}

// A pad of a component block (CP) or a free pad (FP): the numbers that
// both records give at the same places.
void SetPadGeometry(T_Pad& pad, const double* n, int layer_index, const Protel2Read& read) {
  pad.X = Mm(n[2]) - read.origin_x;
  pad.Y = Mm(n[3]) - read.origin_y;
  pad.SizeX = Mm(n[4]);
  pad.SizeY = Mm(n[5]);
  pad.Shape = ShapeOf(static_cast<int>(n[6]));
  pad.Holesize = Mm(n[13]);
  if (const PadLayer* layer = PadLayerOf(static_cast<int>(n[layer_index]))) {
    pad.Layer = layer->pad_layer;
    pad.is_top = layer->is_top;
    pad.is_throughhole = layer->is_throughhole;
  }
}

bool ReadFreePad(EarlyProtelLines& lines, Protel2Read& read) {
  double n[16];
  const Scan scan = NumbersUnlessOutlinePass(lines, read, "iiffffiiiiffffii", n, "FP");
  if (scan == Scan::End) return false;
  std::string name;
  if (!lines.Next(name)) return false;
  if (scan != Scan::Read || read.outline_only || !NameHoldsFid(name)) return true;
  T_Pad& pad = PadList.emplace_back();
  pad.ComponentIndex = read.component_number;
  pad.Designator = name;
  pad.Name = name;
  SetPadGeometry(pad, n, 15, read);
  TakeFiducialPosition(pad.X, pad.Y);
  return true;
}

// A pad of the block's component (none when the block's numbers did not
// scan, and in the outline pass).
bool ReadComponentPad(EarlyProtelLines& lines, T_Component* component, Protel2Read& read) {
  double n[19];
  const Scan scan = NumbersUnlessOutlinePass(lines, read, "iiffffiffiffffiiiif", n, "CP");
  if (scan == Scan::End) return false;
  std::string name;
  if (!lines.Next(name)) return false;
  if (scan != Scan::Read || !component) return true;
  if (!read.budget.Take(1 + PlacedItemBudget::CopyCost(component->Designator), component->Designator)) return true;
  T_Pad& pad = PadList.emplace_back();
  pad.ComponentIndex = component->ID;
  pad.Designator = component->Designator;
  pad.Name = name;
  pad.Rotation = static_cast<float>(n[18]);
  SetPadGeometry(pad, n, 15, read);
  if (const PadLayer* layer = PadLayerOf(static_cast<int>(n[15]))) {
    component->Layer = layer->component_layer;
    component->is_top = layer->is_top;
    component->is_throughhole = layer->is_throughhole;
  }
  const PadGeometry geometry{pad.X, pad.Y, pad.SizeX, pad.SizeY, pad.Holesize, pad.SizeX * pad.SizeY};
  AddPadToComponent(*component, geometry, name);
  if (NameHoldsFid(name)) TakeFiducialPosition(pad.X, pad.Y);
  return true;
}

// An overlay track (CT) or arc (CA) of the block's component.
bool ReadComponentTrack(EarlyProtelLines& lines, const T_Component* component, const Protel2Read& read) {
  double n[8];
  const Scan scan = NumbersUnlessOutlinePass(lines, read, "iifffffi", n, "CT");
  if (scan == Scan::End) return false;
  const char* layer = OverlayLayerOf(static_cast<int>(n[7]));
  if (scan == Scan::Read && component && layer) {
    T_Track& track = TrackList.emplace_back();
    track.ComponentIndex = component->ID;
    track.Layer = layer;
    track.is_top = n[7] == 17;
    SetTrackGeometry(track, n, read);
  }
  return lines.Skip(1);
}

bool ReadComponentArc(EarlyProtelLines& lines, const T_Component* component, const Protel2Read& read) {
  double n[9];
  const Scan scan = NumbersUnlessOutlinePass(lines, read, "iiffffffi", n, "CA");
  if (scan == Scan::End) return false;
  const char* layer = OverlayLayerOf(static_cast<int>(n[8]));
  if (scan == Scan::Read && component && layer) {
    T_Arc& arc = ArcList.emplace_back();
    arc.ComponentIndex = component->ID;
    arc.Layer = layer;
    arc.is_top = n[8] == 17;
    arc.X = Mm(n[2]) - read.origin_x;
    arc.Y = Mm(n[3]) - read.origin_y;
    arc.Radius = Mm(n[4]);
    arc.StartAngle = static_cast<float>(n[5]);
    arc.EndAngle = static_cast<float>(n[6]);
    arc.Width = Mm(n[7]);
  }
  return lines.Skip(2);
}

// The block's head: pattern, number line, designator and comment. The
// component is kept only in the component pass and when its numbers scan.
bool ReadComponentHead(EarlyProtelLines& lines, Protel2Read& read, T_Component*& component) {
  std::string pattern, designator, comment;
  double n[12];
  if (!lines.Next(pattern)) return false;
  const Scan scan = NumbersUnlessOutlinePass(lines, read, "iiffiiifffff", n, "COMP");
  if (scan == Scan::End || !lines.Skip(2) || !lines.Next(designator) || !lines.Skip(2) || !lines.Next(comment))
    return false;
  if (scan != Scan::Read || read.outline_only) return true;
  component = &ComponentList.emplace_back();
  component->ID = ++read.component_number;
  component->Firstpad = true;
  component->Pattern = pattern;
  component->Designator = designator;
  component->Comment = comment;
  component->RefX = component->MidX = Mm(n[2]) - read.origin_x;
  component->RefY = component->MidY = Mm(n[3]) - read.origin_y;
  component->Rotation = static_cast<float>(n[11]);
  return true;
}

// A component block, after its "COMP" line, up to "ENDCOMP".
bool ReadComponentBlock(EarlyProtelLines& lines, Protel2Read& read) {
  T_Component* component = nullptr;
  bool more = ReadComponentHead(lines, read, component);
  std::string line;
  while (more && lines.Next(line)) {
    if (HasKeyword(line, "ENDCOMP")) return true;
    if (HasKeyword(line, "CT")) {
      more = ReadComponentTrack(lines, component, read);
    } else if (HasKeyword(line, "CA")) {
      more = ReadComponentArc(lines, component, read);
    } else if (HasKeyword(line, "CV") || HasKeyword(line, "CF") || HasKeyword(line, "CS")) {
      more = lines.Skip(2);
    } else if (HasKeyword(line, "CP")) {
      more = ReadComponentPad(lines, component, read);
    }
  }
  return false;
}

// A polygon: five lines, a count line of n, n + 1 lines and one more.
bool SkipPolygon(EarlyProtelLines& lines) {
  if (!lines.Skip(5)) return false;
  double count = 0;
  const Scan scan = lines.Numbers("i", &count, "PG");
  if (scan == Scan::End) return false;
  // A count that does not scan or is negative leaves the polygon's lines to
  // the keyword test, which passes over lines it does not know.
  if (scan != Scan::Read || count < 0) return true;
  return lines.Skip(static_cast<long long>(count) + 2);
}
}  // namespace

void ReadProtel2Records(EarlyProtelLines& lines, Protel2Read& read) {
  std::string line;
  bool more = true;
  while (more && lines.Next(line)) {
    if (HasKeyword(line, "ENDPCB") || HasKeyword(line, "NETDEF")) return;
    if (HasKeyword(line, "PG")) {
      more = SkipPolygon(lines);
    } else if (HasKeyword(line, "COMP")) {
      more = ReadComponentBlock(lines, read);
    } else if (HasKeyword(line, "FT")) {
      more = ReadFreeTrack(lines, read);
    } else if (HasKeyword(line, "FP")) {
      more = ReadFreePad(lines, read);
    } else if (HasKeyword(line, "FS")) {
      more = lines.Skip(2);
    } else if (HasKeyword(line, "FA") || HasKeyword(line, "FV") || HasKeyword(line, "FF")) {
      more = lines.Skip(1);
    }
  }
}
