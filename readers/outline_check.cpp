// The outline check of a board whose file states an origin and draws its
// outline on the keep-out layer: fiducial correction only works when the
// two agree, so the user is told how far apart they are.
#include <cmath>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "readers/board_readers.h"

void CheckBoardOutline() {
  if (TrackList.empty()) {
    LogLine("We have no KeepOutLayer tracks so we cannot calculate the boardoutline");
    LogLine("Also we cannot calculate the board size, this will have to be hand entered!");
  }
  const float corner_x = PanelSettings.BoardBottomLeftX;
  const float corner_y = PanelSettings.BoardBottomLeftY;
  LogLine(Format("Board Keepout layer Bottom left hand corner:( %5.2f, %5.2f )", corner_x, corner_y));
  LogLine(Format("Board Origin                              :( %5.2f, %5.2f )", BoardInfo.OriginX, BoardInfo.OriginY));
  const double dx = static_cast<double>(corner_x) - BoardInfo.OriginX;
  const double dy = static_cast<double>(corner_y) - BoardInfo.OriginY;
  const double distance = std::sqrt(dx * dx + dy * dy);
  BoardInfo.OriginOffsetError = static_cast<float>(distance);
  LogLine(Format("Board Origin Offset Error: %5.2f mm", distance));
  if (distance < 0.5) {
    LogLine("Board Keepout layer Bottom left hand corner is within 0.5 mm of the Board Origin");
    LogLine("This is a good thing, as fiducial correction can work");
  } else {
    LogLine("Board Keepout layer Bottom left hand corner is outside 0.5 mm of the Board Origin,");
    LogLine("this can lead to alignment problems");
  }
  if (!TrackList.empty()) {
    BoardInfo.OriginX = corner_x;
    BoardInfo.OriginY = corner_y;
    PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
  }
  TrackList.clear();
}
