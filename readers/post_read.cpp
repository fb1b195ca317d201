// The board steps around a Protel-family read: clearing the board of a file
// that cannot be read, and finishing a board once it has been read.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/form1.h"
#include "model/ascii_text.h"
#include "model/c_format.h"
#include "model/component_extent.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/finite_numbers.h"
#include "readers/side_file.h"

namespace {
// A box shows the board size as the file gave it, but never "inf", "nan"
// or a number no board has (a broken outline, a wrong unit): more than ten
// digits. Such a size becomes 0, as if the file had named none.
std::string BoardSizeText(float& size, const char* box) {
  const std::string text = Format("%6.2f", static_cast<double>(size));
  if (std::isfinite(size) && std::count_if(text.begin(), text.end(), IsDigit) <= 10) return text;
  LogLine(Format("the board size read for %s is not a usable number (%g mm): it shows 0.00", box,
                 static_cast<double>(size)));
  size = 0;
  return Format("%6.2f", 0.0);
}
}  // namespace

void ShowBoardSize() {
  Form1->Edit30->SetText(BoardSizeText(PanelSettings.BoardSizeX, "PCB Board Size X"));
  Form1->Edit37->SetText(BoardSizeText(PanelSettings.BoardSizeY, "PCB Board Size Y"));
}

void MoveBoard(float dx, float dy) {
  for (T_Component& c : ComponentList) {
    c.RefX -= dx, c.RefY -= dy;
    c.PadX -= dx, c.PadY -= dy;
    c.MidX -= dx, c.MidY -= dy;
    c.MinX -= dx, c.MinY -= dy;
    c.MaxX -= dx, c.MaxY -= dy;
  }
  for (T_Pad& pad : PadList) pad.X -= dx, pad.Y -= dy;
  for (T_Track& track : TrackList) {
    track.X1 -= dx, track.Y1 -= dy;
    track.X2 -= dx, track.Y2 -= dy;
  }
  for (T_Arc& arc : ArcList) arc.X -= dx, arc.Y -= dy;
}

void MoveBoardAndOutline(float dx, float dy) {
  MoveBoard(dx, dy);
  for (T_Corner& corner : CornerList) corner.X -= dx, corner.Y -= dy;
}

bool OutlineCornerBox(OutlineBox& box) {
  DropNonFiniteOutlinePoints();
  if (CornerList.empty()) return false;
  box.low_x = box.high_x = CornerList.front().X;
  box.low_y = box.high_y = CornerList.front().Y;
  for (const T_Corner& corner : CornerList) {
    box.low_x = std::min(box.low_x, corner.X), box.high_x = std::max(box.high_x, corner.X);
    box.low_y = std::min(box.low_y, corner.Y), box.high_y = std::max(box.high_y, corner.Y);
  }
  return true;
}

void MoveBoardToOutlineExtent(const OutlineExtent& extent, OutlineCorners corners) {
  extent.ReportLeftOut();
  PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX = PanelSettings.BoardSizeY = 0;
  if (extent.seen) {
    if (corners == OutlineCorners::kMove)
      MoveBoardAndOutline(extent.min_x, extent.min_y);
    else
      MoveBoard(extent.min_x, extent.min_y);
    PanelSettings.BoardSizeX = extent.max_x - extent.min_x;
    PanelSettings.BoardSizeY = extent.max_y - extent.min_y;
  }
  ShowBoardSize();
}

void ResetBoardData() {
  FirstFiducialPending = true;
  SecondFiducialPending = true;
  Fiducial1X = Fiducial1Y = Fiducial2X = Fiducial2Y = Fiducial3X = Fiducial3Y = 0;
  BoardInfo.OriginX = BoardInfo.OriginY = 0;
  BoardInfo.VPLX = BoardInfo.VPLY = BoardInfo.VPHX = BoardInfo.VPHY = 0;
  BoardInfo.Date.clear();
  BoardInfo.Time.clear();
  PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX = PanelSettings.BoardSizeY = 0;
  ComponentList.clear();
  FeederList.clear();
  CornerList.clear();
  TrackList.clear();
  PadList.clear();
  ArcList.clear();
}


namespace {
void StampReadingTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[100];
  CLocaleScope c_locale;  // English day and month names whatever the desktop
  BoardInfo.Date = std::strftime(text, sizeof text, "%a %d/%b/%Y", &local) ? text : "";
  BoardInfo.Time = std::strftime(text, sizeof text, "%X", &local) ? text : "";
}

// The board box becomes a size measured from the origin (dx, dy).
void MeasureBoardFrom(float dx, float dy) {
  PanelSettings.BoardBottomLeftX = 0;
  PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX -= dx;
  PanelSettings.BoardSizeY -= dy;
  ShowBoardSize();
}

// Protel 99 boards ("3.00TRUE") state their origin; Altium boards with a
// view ("5.00TRUE") are moved so the outline's lower-left corner becomes it.
void ApplyOriginRule() {
  if (BoardInfo.Version == "3.00TRUE") {
    MeasureBoardFrom(BoardInfo.OriginX, BoardInfo.OriginY);
  } else if (BoardInfo.Version == "5.00TRUE") {
    const float dx = PanelSettings.BoardBottomLeftX;
    const float dy = PanelSettings.BoardBottomLeftY;
    MeasureBoardFrom(dx, dy);
    MoveBoard(dx, dy);
  }
}
}  // namespace

void ComputeExtentFromPads(T_Component& component) {
  // A component without pads has no pad box: it keeps the position the
  // reader gave it (it used to jump to 0,0) and gets no size.
  if (component.Firstpad) {
    component.MinX = component.MaxX = component.MidX;
    component.MinY = component.MaxY = component.MidY;
    component.PadSizeX = component.PadSizeY = 0;
  }
  ComputeComponentExtent(component);
}

void FinishBoardRead() {
  const std::string input_path = Form1->ComboBox5->Text();
  SplitFilePath(input_path, BasePath);
  // The reader's trace is emptied here; the processing run writes its
  // component dump under the same name afterwards.
  OutputFile trace;
  OpenSideFile(trace, input_path, BasePath + ".TST");
  LogLine(Format("%s %5.2f %s %5.2f ", "Xorigin : ", BoardInfo.OriginX, "Yorigin : ", BoardInfo.OriginY));
  StampReadingTime();
  ApplyOriginRule();
  for (T_Component& component : ComponentList) ComputeExtentFromPads(component);
  CloseOutputOrLog(trace);
}
