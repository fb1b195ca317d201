// LINE, ARC, BOARD, NET and VIA records: board graphics in the file's own
// frame (the assembly moves them to the board origin), and the board
// rectangle. Nets and vias are checked and dropped.
#include <cstdint>

#include "app/board_text_log.h"
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "model/text_helpers.h"
#include "readers/finite_numbers.h"
#include "readers/scan_tango/tango_read.h"

namespace tango {
namespace {

struct TangoLayer {
  const char* name;
  bool is_top;
};

TangoLayer LayerOf(int number) {
  switch (number) {
    case 0: return {"TOP", true};
    case 1: return {"BOTTOM", false};
    case 8:
    case 10:
    case 12: return {"TOPOVERLAY", true};
    case 9:
    case 11:
    case 13: return {"BOTTOMOVERLAY", false};
    default: return {"DIRO", false};
  }
}

bool ReadLine(TangoFields& fields) {
  T_Track track;
  track.Width = fields.Mm();
  const TangoLayer layer = LayerOf(fields.Int());
  track.X1 = fields.Mm();
  track.Y1 = fields.Mm();
  track.X2 = fields.Mm();
  track.Y2 = fields.Mm();
  fields.Mm();
  fields.Int();
  track.ComponentIndex = fields.WholeMm();
  track.Layer = layer.name;
  track.is_top = layer.is_top;
  TrackList.push_back(std::move(track));
  return fields.Complete();
}

bool ReadArc(TangoFields& fields) {
  T_Arc arc;
  arc.Radius = fields.Mm();
  const int start = fields.Int();
  const int sweep = fields.Int();
  arc.Width = fields.Mm();
  const TangoLayer layer = LayerOf(fields.Int());
  arc.X = fields.Mm();
  arc.Y = fields.Mm();
  fields.Mm();
  fields.Int();
  arc.ComponentIndex = fields.WholeMm();
  arc.StartAngle = static_cast<float>(start);
  // In 64 bits: two numbers near the 32-bit limit must not overflow.
  arc.EndAngle = static_cast<float>(static_cast<int64_t>(start) + sweep);
  arc.Layer = layer.name;
  arc.is_top = layer.is_top;
  ArcList.push_back(std::move(arc));
  return fields.Complete();
}

void AddKeepout(float x1, float y1, float x2, float y2) {
  T_Track track;
  track.Layer = "KEEPOUT";
  track.ComponentIndex = 1;
  track.X1 = x1, track.Y1 = y1, track.X2 = x2, track.Y2 = y2;
  // The record gives neither: the outline is no copper and has no side.
  track.Width = 0;
  track.is_top = false;
  TrackList.push_back(std::move(track));
}

}  // namespace

bool ReadTangoLineArc(TangoRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  const std::string word = SplitFirstWord(rest);
  if (word != "LINE" && word != "ARC") {
    LogBoardText(Format("Error in LINE Line %i Unexpected input ", read.LineNumber) + rest);
    return true;
  }
  TangoFields fields(std::move(rest));
  return word == "LINE" ? ReadLine(fields) : ReadArc(fields);
}

bool ReadTangoBoard(TangoRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  if (SplitFirstWord(rest) != "BOARD") {
    LogBoardText(Format("Error in $DIMENSION Line %i Unexpected attribute ", read.LineNumber) + line);
    return true;
  }
  TangoFields fields(std::move(rest));
  const float x1 = fields.Mm(), y1 = fields.Mm();
  const float x2 = fields.Mm(), y2 = fields.Mm();
  fields.Mm();
  fields.Mm();
  TraceLine(trace, "");
  // A corner that is no number leaves the record out, with the line every
  // reader gives such outline points: the board reads as one without it.
  // Before, a BOARD X of "nan" read as 0 and moved every part.
  OutlineExtent corners;
  corners.Add(x1, y1);
  corners.Add(x2, y2);
  if (!IsFiniteSingle(x1) || !IsFiniteSingle(y1) || !IsFiniteSingle(x2) || !IsFiniteSingle(y2)) {
    corners.ReportLeftOut();
    return fields.Complete();
  }

  PanelSettings.BoardBottomLeftX = x1;
  PanelSettings.BoardBottomLeftY = y1;
  PanelSettings.BoardSizeX = x2;
  PanelSettings.BoardSizeY = y2;
  BoardInfo.OriginX = x1;
  BoardInfo.OriginY = y1;
  CornerList.push_back(T_Corner{0, 0});
  CornerList.push_back(T_Corner{x2 - x1, y2 - y1});
  AddKeepout(x1, y1, x1, y2);
  AddKeepout(x1, y2, x2, y2);
  AddKeepout(x2, y2, x2, y1);
  AddKeepout(x2, y1, x1, y1);
  LogLine(Format("Keepout Tracks: %6.2f, %6.2f, %6.2f, %6.2f", x1, y1, x2, y2));
  return fields.Complete();
}

bool ReadTangoNet(TangoRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  if (SplitFirstWord(rest) != "NET") {
    ReportUnexpectedLine("$NET", read, trace, line);
    return true;
  }
  TangoFields fields(std::move(rest));
  fields.Quoted();
  for (int number = 0; number < 4; ++number) fields.Int();
  fields.Word();
  TraceLine(trace, "");
  return fields.Complete();
}

bool ReadTangoVia(TangoRead& read, OutputFile& trace, const std::string& line) {
  std::string rest = line;
  if (SplitFirstWord(rest) != "VIA") {
    ReportUnexpectedLine("$VIA", read, trace, line);
    return true;
  }
  TangoFields fields(std::move(rest));
  fields.Word(), fields.Word();
  fields.Mm(), fields.Mm();
  fields.Word(), fields.Word();
  fields.Mm(), fields.Mm(), fields.Mm();
  fields.Int(), fields.Int();
  TraceLine(trace, "");
  return fields.Complete();
}

}  // namespace tango
