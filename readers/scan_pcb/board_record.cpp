#include "model/globals.h"
#include "readers/scan_pcb/protel_steps.h"

// Protel 99 (version 3.00) states its origin; Altium Designer (5.00) gives
// only the view limits, in 1/10000 mil. The version text left here picks the
// origin rule applied after the read.
void ReadBoardRecord(const RecordFields& fields) {
  if (fields.Get("RECORD") != "Board") return;
  const std::string_view version = fields.Get("VERSION");
  if (version == "3.00") {
    BoardInfo.OriginX = fields.MilLength("ORIGINX");
    BoardInfo.OriginY = fields.MilLength("ORIGINY");
    BoardInfo.Version = "3.00TRUE";
  }
  if (version == "5.00") BoardInfo.Version = "5.00";
  if (BoardInfo.Version == "5.00") {
    BoardInfo.VPLX = static_cast<float>(fields.MilLength("VP.LX") * 0.0001);
    BoardInfo.VPLY = static_cast<float>(fields.MilLength("VP.LY") * 0.0001);
    BoardInfo.VPHX = static_cast<float>(fields.MilLength("VP.HX") * 0.0001);
    BoardInfo.VPHY = static_cast<float>(fields.MilLength("VP.HY") * 0.0001);
    if (BoardInfo.VPLX > 0.0f) BoardInfo.Version = "5.00TRUE";
  }
  BoardInfo.Date = fields.Text("DATE");
  BoardInfo.Time = fields.Text("TIME");
}
