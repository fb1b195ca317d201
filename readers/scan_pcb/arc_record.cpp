#include "model/globals.h"
#include "readers/scan_pcb/protel_steps.h"

// Only overlay arcs are kept; polygon outlines ("POLYGON=0") and copper
// arcs are not part of what the program shows or places.
void ReadArcRecord(const RecordFields& fields) {
  if (fields.Get("RECORD") != "Arc" || fields.Get("POLYGON") == "0") return;
  const std::string_view layer = fields.Get("LAYER");
  if (layer != "TOPOVERLAY" && layer != "BOTTOMOVERLAY") return;
  T_Arc& arc = ArcList.emplace_back();
  arc.ComponentIndex = fields.Integer("COMPONENT");
  arc.Layer = std::string(layer);
  arc.Width = fields.Number("WIDTH");  // mil, as for tracks
  arc.X = fields.MilLength("LOCATION.X");
  arc.Y = fields.MilLength("LOCATION.Y");
  arc.Radius = fields.MilLength("RADIUS");
  arc.StartAngle = fields.Number("STARTANGLE");
  arc.EndAngle = fields.Number("ENDANGLE");
  arc.is_top = layer == "TOPOVERLAY";
}
